/*
 * Checks that a download file keeps its bytes away from the target until Commit, then puts them at
 * the target. The commit replaces any earlier file, keeps its ordinary permission bits and follows
 * a symbolic link to the real file. A file dropped without Commit leaves the target and the folder
 * as they were.
 */
#include "common/http/DownloadFile.h"

#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

// Counts only the direct entries of the folder, not those of subfolders; used to show that no
// staging file is left behind.
std::size_t EntriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class DownloadFileTest : public ::testing::Test {
protected:
    fs::path Local(const std::string& name) const { return m_root.Path() / name; }

    test::TempSuiteRoot m_root;
};

TEST_F(DownloadFileTest, TargetAppearsOnlyOnCommit)
{
    const fs::path target = Local("Mendor.dll");
    http::CDownloadFile file(target.string());
    EXPECT_EQ(EntriesIn(m_root.Path()), 0u) << "nothing is created before the first bytes";
    // The embedded NUL shows that bytes are written as given, not as C strings.
    ASSERT_TRUE(file.Write(std::string("ab\0c", 4)));
    ASSERT_TRUE(file.Write("def"));
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(target), std::string("ab\0cdef", 7));
    // One entry after Commit means the bytes were moved into place with nothing left beside the
    // target.
    EXPECT_EQ(EntriesIn(m_root.Path()), 1u);
}

TEST_F(DownloadFileTest, EmptyBodyCommitsAnEmptyFile)
{
    const fs::path target = Local("empty.bin");
    WriteFile(target, "earlier");
    http::CDownloadFile file(target.string());
    // Committing with no Write still replaces the earlier content, here with an empty file.
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(target), "");
}

TEST_F(DownloadFileTest, UncommittedDownloadLeavesEarlierFileAlone)
{
    const fs::path target = Local("Verup.exe");
    WriteFile(target, "earlier program");
    {
        http::CDownloadFile file(target.string());
        ASSERT_TRUE(file.Write("half a prog"));
    }
    EXPECT_EQ(ReadFile(target), "earlier program");
    // Destruction without Commit discards the half-written bytes: the earlier file stays and no
    // other entry appears.
    EXPECT_EQ(EntriesIn(m_root.Path()), 1u);
}

TEST_F(DownloadFileTest, ReplacementKeepsPermissions)
{
    const fs::path target = Local("Verup.exe");
    WriteFile(target, "earlier program, longer than the new one");
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    http::CDownloadFile file(target.string());
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // Special bits stay with the old content.
    fs::permissions(target, fs::perms::owner_all | fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit);
    http::CDownloadFile again(target.string());
    ASSERT_TRUE(again.Write("newer"));
    ASSERT_TRUE(again.Commit());
    // Only the owner bits survive, so set-user-ID, set-group-ID and sticky are dropped when the
    // content is replaced.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
}

TEST_F(DownloadFileTest, LinkKeepsPointingAtTheFileThatGetsTheContent)
{
    fs::create_directory(Local("real"));
    const fs::path real = Local("real/Kaldra.dll");
    const fs::path link = Local("Kaldra.dll");
    WriteFile(real, "earlier");
    fs::create_symlink(real, link);
    http::CDownloadFile file(link.string());
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Commit());
    // The link itself stays a link; Commit writes through it to the file it names.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "new");
}

} // namespace
