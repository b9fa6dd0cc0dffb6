/*
 * Tests the page writer directly, without registration or the dialog. PageText must equal eighteen
 * CRLF-terminated lines, with the code base built from PLINTH_SITE_URL, dropping a trailing slash,
 * or from a built-in URL when the variable is unset. WriteWholeFile must replace a file whole,
 * keep the old file's mode, write through a symbolic link, and accept paths in code page 936. When
 * it fails, it must return false and leave the folder as it was. Each test works in its own
 * temporary suite root.
 */
#include "components/pressel/Page.h"

#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The page as a browser receives it, line by line; the title is in code page 936.
std::string ExpectedPage(const std::string& baseUrl)
{
    const std::string lines[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
        "<title>Tessel\xD7\xD4\xB6\xAF\xB2\xFA\xC9\xFAHTML\xCE\xC4\xB5\xB5</title>",
        "</head>",
        "<body>",
        "<p align=\"center\">",
        "<object classid='clsid:5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6071' id=\"Tessel1\" width='400' height='400' "
        "CODEBASE='"
            + baseUrl + "/Tessel/Tessel.cab#version=1,0,2,5'>",
        "<param name=\"BackColor\" value=\"#ffe7dd\">",
        "<param name=\"DataSource\" value=\"MultiCol_GetDB.asp\">",
        "<param name=\"Border3D\" value=\"TRUE\">",
        "<param name=\"ScrollV\" value=\"TRUE\">",
        "<param name=\"ScrollH\" value=\"TRUE\">",
        "<param name=\"Ruler\" value=\"TRUE\">",
        "</object>",
        "</p>",
        "</body>",
        "</html>",
    };
    std::string page;
    for (const std::string& line : lines)
        page += line + "\r\n";
    return page;
}

TEST(PageTextTest, IsTheEighteenLinesWithTheSiteBaseUrl)
{
    const struct {
        const char* setting; // PLINTH_SITE_URL, null for none
        std::string baseUrl;
    } cases[] = {
        { nullptr, "http://update.plinth.example" },
        { "http://127.0.0.1:8080", "http://127.0.0.1:8080" },
        { "http://127.0.0.1:8080/", "http://127.0.0.1:8080" },
    };
    // Each case uses its own ScopedEnvironment, so the setting is restored before the next case
    // runs.
    for (const auto& entry : cases) {
        test::ScopedEnvironment environment;
        environment.Set("PLINTH_SITE_URL", entry.setting);
        const std::string page = pressel::PageText();
        EXPECT_EQ(page, ExpectedPage(entry.baseUrl)) << entry.baseUrl;
        EXPECT_EQ(page.find('\0'), std::string::npos);
        // The page must start directly with its markup: no UTF-8 byte order mark and no NUL bytes
        // anywhere.
        EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF");
    }
}

class WriteWholeFileTest : public testing::Test {
protected:
    fs::path Dir() const { return m_root.Path(); }
    std::string At(const std::string& name) const { return (Dir() / name).string(); }

    // The folder's entries, so that a left-over temporary file shows.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempSuiteRoot m_root;
};

TEST_F(WriteWholeFileTest, CreatesOrReplacesTheFileWhole)
{
    EXPECT_TRUE(pressel::WriteWholeFile(At("page.htm"), "first, and longer\r\n"));
    // The shorter second write must not leave the first write's tail behind, and Entries proves no
    // temporary file remains.
    EXPECT_TRUE(pressel::WriteWholeFile(At("page.htm"), "second\r\n"));
    EXPECT_EQ(test::ReadFile(At("page.htm")), "second\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string> { "page.htm" });
}

TEST_F(WriteWholeFileTest, KeepsTheModeOfTheFileItReplaces)
{
    test::WriteFile(At("page.htm"), "old");
    // A mode that differs from the usual default shows whether the replacement kept the old file's
    // mode.
    ASSERT_EQ(::chmod(At("page.htm").c_str(), 0640), 0);
    ASSERT_TRUE(pressel::WriteWholeFile(At("page.htm"), "new"));
    struct stat status { };
    ASSERT_EQ(::stat(At("page.htm").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(WriteWholeFileTest, WritesThroughALinkAndKeepsTheLink)
{
    test::WriteFile(At("target.htm"), "old");
    fs::create_symlink(At("target.htm"), At("link.htm"));
    ASSERT_TRUE(pressel::WriteWholeFile(At("link.htm"), "new"));
    // The link itself must survive, so the write goes through to its target rather than replacing
    // the link with a plain file.
    EXPECT_TRUE(fs::is_symlink(At("link.htm")));
    EXPECT_EQ(test::ReadFile(At("target.htm")), "new");
}

TEST_F(WriteWholeFileTest, TakesAPathInTheSuitesCodePage)
{
    const std::string name = "\xCA\xE4\xB3\xF6.htm"; // 输出.htm in code page 936
    ASSERT_TRUE(pressel::WriteWholeFile((Dir() / "").string() + name, "page"));
    // The file must end up under the UTF-8 form of the same name, so the code page 936 bytes are
    // converted rather than used raw.
    EXPECT_EQ(test::ReadFile(Dir() / fs::u8path("\xE8\xBE\x93\xE5\x87\xBA.htm")), "page");
}

TEST_F(WriteWholeFileTest, APathThatCannotBeWrittenChangesNothing)
{
    fs::create_directory(At("folder"));
    test::WriteFile(At("folder/inside.htm"), "kept");
    // Each case fails differently: an empty path, a missing parent folder, a folder in the page's
    // place, and a file used as a folder.
    const std::string cases[] = {
        "",
        At("missing/page.htm"),
        At("folder"), // a folder is not replaced by a page
        At("folder/inside.htm/page.htm"),
    };
    for (const std::string& path : cases) {
        EXPECT_FALSE(pressel::WriteWholeFile(path, "page")) << path;
        // No partial or temporary file may remain after a failed write.
        EXPECT_EQ(Entries(), std::vector<std::string> { "folder" }) << path;
        EXPECT_EQ(test::ReadFile(At("folder/inside.htm")), "kept") << path;
    }
}

TEST_F(WriteWholeFileTest, AFolderThatRefusesWritingKeepsTheOldPage)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    fs::create_directory(At("locked"));
    test::WriteFile(At("locked/page.htm"), "old");
    // The folder is made read-only, so replacing the file inside it must fail; write permission is
    // given back at the end so the suite root can be removed.
    ASSERT_EQ(::chmod(At("locked").c_str(), 0555), 0);
    EXPECT_FALSE(pressel::WriteWholeFile(At("locked/page.htm"), "new"));
    EXPECT_EQ(test::ReadFile(At("locked/page.htm")), "old");
    ::chmod(At("locked").c_str(), 0755);
}

} // namespace
