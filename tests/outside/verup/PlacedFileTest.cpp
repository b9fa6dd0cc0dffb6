/*
 * Tests CPlacedFile, which holds new content for an install place apart from the target and puts
 * it in the target's place on Commit. Calls go Open, then Write as often as needed, optionally
 * ReadBack, then Commit with a flag for runnable files. An object dropped without Commit leaves
 * the old target and no part file behind. The tests check that nothing appears at the target
 * before Commit, and that links, pipes and folders are refused at Open or replaced at Commit
 * rather than written through. They also check that RemoveStaleParts removes only part files of
 * ended processes, and which permission bits a committed file gets.
 */
#include "outside/verup/PlacedFile.h"

#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PlacedFileTest : public testing::Test {
protected:
    // The place is the root plus a path below it, written with forward slashes.
    verup::InstallPlace Place(const std::string& rest) const { return { m_root.String(), rest }; }

    // lstat reads a link's own mode rather than its target's. The 07777 mask drops the file type
    // but keeps the set-user-ID, set-group-ID and sticky bits, so a kept 04755 would show.
    static unsigned Mode(const fs::path& path)
    {
        struct stat status { };
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }

    // Sorted, because directory_iterator gives no fixed order; names starting with a dot are
    // listed too.
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempSuiteRoot m_root;
};

TEST_F(PlacedFileTest, NewContentTakesThePlaceOnlyOnCommit)
{
    const fs::path target = m_root.Path() / "system" / "sub" / "Kaldra.dll";
    verup::CPlacedFile file;
    std::string error;
    // The test does not create system/sub; the place's folders are made by the file itself.
    ASSERT_TRUE(file.Open(Place("system/sub/Kaldra.dll"), error)) << error;
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("bytes"));
    EXPECT_FALSE(fs::exists(target));
    std::string back;
    // ReadBack returns what was written so far, up to a limit: the nine bytes of "new bytes" fit
    // in 100 but not in 8.
    EXPECT_TRUE(file.ReadBack(back, 100));
    EXPECT_EQ(back, "new bytes");
    EXPECT_FALSE(file.ReadBack(back, 8)) << "longer than the limit";
    ASSERT_TRUE(file.Commit(false, error)) << error;
    EXPECT_EQ(test::ReadFile(target), "new bytes");
    // A new file that is not runnable gets 0644.
    EXPECT_EQ(Mode(target), 0644u);
    // Only the target is left, so no part file outlives Commit.
    EXPECT_EQ(Names(target.parent_path()), std::vector<std::string> { "Kaldra.dll" });
}

TEST_F(PlacedFileTest, AbandonedPartFilesAreRemoved)
{
    fs::create_directories(m_root.Path() / "system");
    test::WriteFile(m_root.Path() / "system" / "Kaldra.dll", "old");
    {
        verup::CPlacedFile file;
        std::string error;
        ASSERT_TRUE(file.Open(Place("system/Kaldra.dll"), error)) << error;
        // The file is destroyed here without Commit.
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(Names(m_root.Path() / "system"), std::vector<std::string> { "Kaldra.dll" });
    EXPECT_EQ(test::ReadFile(m_root.Path() / "system" / "Kaldra.dll"), "old");

    // A killed updater leaves its part file; the next one removes it, but
    // not a part file of an updater that still runs, nor other files.
    const pid_t gone = fork();
    // The child exits at once and is reaped below, giving a process ID that no longer runs, to
    // name an ended updater's part file.
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path folder = m_root.Path() / "system";
    test::WriteFile(folder / (".Kaldra.dll." + std::to_string(gone) + ".verup.part"), std::string(1000, 'x'));
    test::WriteFile(folder / (".Tessel.dll." + std::to_string(getpid()) + ".verup.part"), "mine");
    // This name has no process ID and no .verup.part ending, so it is not an updater's part file.
    test::WriteFile(folder / ".Kaldra.dll.1a2b3c4d.part", "not the updater's");
    verup::CPlacedFile::RemoveStaleParts(folder.string());
    // Only the ended child's part file is gone; this process's own part file and the unrelated
    // file remain.
    EXPECT_EQ(Names(folder),
        (std::vector<std::string> {
            ".Kaldra.dll.1a2b3c4d.part", ".Tessel.dll." + std::to_string(getpid()) + ".verup.part", "Kaldra.dll" }));
}

TEST_F(PlacedFileTest, LinksPipesAndFoldersAreNeverWrittenThrough)
{
    // A sibling of the root, outside every install place.
    const fs::path outside = m_root.Path().string() + "-outside";
    fs::create_directories(outside);
    test::WriteFile(outside / "victim", "precious");
    fs::create_directories(m_root.Path() / "system");
    fs::create_symlink(outside / "victim", m_root.Path() / "system" / "Link.dll");
    fs::create_directory_symlink(outside, m_root.Path() / "linked");
    ASSERT_EQ(mkfifo((m_root.Path() / "system" / "Pipe.dll").c_str(), 0600), 0);
    fs::create_directories(m_root.Path() / "system" / "Folder.dll");

    // Each target is one of these: a link to a file outside, a path through a linked folder (to an
    // existing file and to a new one), a named pipe, or a folder.
    for (const char* rest :
        { "system/Link.dll", "linked/victim", "linked/new.dll", "system/Pipe.dll", "system/Folder.dll" }) {
        verup::CPlacedFile file;
        std::string error;
        EXPECT_FALSE(file.Open(Place(rest), error)) << rest;
        // The refusal names the place, which lies under the root.
        EXPECT_NE(error.find(m_root.String()), std::string::npos) << error;
    }
    EXPECT_EQ(test::ReadFile(outside / "victim"), "precious");
    EXPECT_FALSE(fs::exists(outside / "new.dll"));
    fs::remove_all(outside);
}

TEST_F(PlacedFileTest, ALinkSwappedInWhileDownloadingIsReplacedNotFollowed)
{
    const fs::path outside = m_root.Path().string() + "-outside";
    fs::create_directories(outside);
    test::WriteFile(outside / "victim", "precious");
    fs::create_directories(m_root.Path() / "system");
    const fs::path target = m_root.Path() / "system" / "Kaldra.dll";
    test::WriteFile(target, "old");

    verup::CPlacedFile file;
    std::string error;
    ASSERT_TRUE(file.Open(Place("system/Kaldra.dll"), error)) << error;
    ASSERT_TRUE(file.Write("new"));
    // Between Open and Commit, the target is swapped for a link to the outside file.
    fs::remove(target);
    fs::create_symlink(outside / "victim", target);
    ASSERT_TRUE(file.Commit(false, error)) << error;
    EXPECT_EQ(test::ReadFile(outside / "victim"), "precious");
    // Commit replaced the link itself with a regular file holding the new bytes.
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(test::ReadFile(target), "new");
    fs::remove_all(outside);
}

TEST_F(PlacedFileTest, ModesKeepOnlyPermissionBits)
{
    fs::create_directories(m_root.Path() / "system");
    // existing 0 means no file beforehand, and runnable is passed to Commit. Set-ID bits are
    // dropped (04755 gives 0755, 02640 gives 0640), a kept 0600 made runnable becomes 0700, and
    // new files get 0644 or 0755.
    const struct {
        const char* name;
        unsigned existing; // 0: no file yet
        bool runnable;
        unsigned expected;
    } cases[] = {
        { "New.dll", 0, false, 0644 },
        { "NewProgram", 0, true, 0755 },
        { "SetUid", 04755, true, 0755 },
        { "SetGid", 02640, false, 0640 },
        { "Private", 0600, true, 0700 },
    };
    for (const auto& c : cases) {
        const fs::path target = m_root.Path() / "system" / c.name;
        if (c.existing) {
            test::WriteFile(target, "old");
            // chmod sets the exact bits, whatever mode WriteFile left.
            ASSERT_EQ(chmod(target.c_str(), c.existing), 0);
        }
        verup::CPlacedFile file;
        std::string error;
        ASSERT_TRUE(file.Open(Place(std::string("system/") + c.name), error)) << error;
        ASSERT_TRUE(file.Write("new"));
        ASSERT_TRUE(file.Commit(c.runnable, error)) << error;
        EXPECT_EQ(Mode(target), c.expected) << c.name;
    }
}

} // namespace
