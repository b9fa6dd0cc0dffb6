/*
 * Checks how the designer builds help-file paths, which help files a page may name, how it finds
 * the browser and how it opens links. HelpPath is checked by a table of cases, and
 * IsInProgramFolder by a list of names, each marked inside or outside the program folder. ShowHelp
 * opens a real help file and then closes every help window again. The browser folder is read from
 * values written into the machine registry. OpenLink is watched through a fake desktop handler
 * placed first on PATH, which writes each argument it gets into a file.
 */
#include "designer/help/HelpLinks.h"

#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/registry/Registry.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// One HelpPath case. The name becomes the test name's suffix, module is the program's own path,
// and path is the exact string HelpPath must return.
struct HelpPathCase {
    const char* name;
    const char* module;
    const char* file;
    const char* topic;
    const char* path;
};

// Runs JoinsFolderFileAndTopic once for each HelpPathCase given to INSTANTIATE_TEST_SUITE_P.
class HelpPathRules : public testing::TestWithParam<HelpPathCase> { };

TEST_P(HelpPathRules, JoinsFolderFileAndTopic)
{
    const HelpPathCase& c = GetParam();
    // The folder is the module path up to its last separator. For example, "/opt/plinth/" plus
    // "Tessel.chm" (its leading slash dropped) plus "::methods.html" gives the expected path, and
    // an empty topic adds no "::" at all.
    EXPECT_EQ(CHelpLinks::HelpPath(c.module, c.file, c.topic), c.path);
}

// ProgramWithoutFolder pins that a module with no separator is joined as it stands, so "Plinth"
// and "a.chm" give "Plintha.chm". Drive-letter and URL files pass through without the folder.
INSTANTIATE_TEST_SUITE_P(ShowHelp, HelpPathRules,
    testing::Values(
        HelpPathCase { "NameBesideProgram", "/opt/plinth/Plinth", "Plinth.chm", "", "/opt/plinth/Plinth.chm" },
        HelpPathCase { "LeadingSlashDropped", "/opt/plinth/Plinth", "/Tessel.chm", "methods.html",
            "/opt/plinth/Tessel.chm::methods.html" },
        HelpPathCase {
            "LeadingBackslashDropped", "C:\\Plinth\\Plinth.exe", "\\help\\a.chm", "", "C:\\Plinth\\help\\a.chm" },
        HelpPathCase {
            "DriveLetterUnchanged", "/opt/plinth/Plinth", "D:\\help\\a.chm", "t.html", "D:\\help\\a.chm::t.html" },
        HelpPathCase { "UrlUnchanged", "/opt/plinth/Plinth", "http://site/a.chm", "", "http://site/a.chm" },
        HelpPathCase { "ProgramWithoutFolder", "Plinth", "a.chm", "", "Plintha.chm" },
        HelpPathCase { "SubFolder", "/opt/plinth/Plinth", "help/x.chm", "", "/opt/plinth/help/x.chm" }),
    [](const testing::TestParamInfo<HelpPathCase>& info) { return std::string(info.param.name); });

// What a page may name in SHOWHELP: help files of the program's folder.
TEST(ShowHelp, PagesMayNameOnlyFilesInTheProgramsFolder)
{
    // A '/' or '\' before the name is allowed. A ".." inside a name such as "a..b.chm" is allowed,
    // but a ".." step that climbs out, with either separator, is refused. Drive letters, "file:"
    // and "http:" names are refused too.
    const struct {
        const char* file;
        bool inside;
    } cases[] = {
        { "Plinth.chm", true },
        { "/Tessel.chm", true },
        { "help/x.chm", true },
        { "a..b.chm", true },
        { "../secret.chm", false },
        { "help/../../etc/x.chm", false },
        { "help\\..\\..\\x.chm", false },
        { "..", false },
        { "/../x.chm", false },
        { "D:\\help\\a.chm", false },
        { "file:///etc/x.chm", false },
        { "http://site/a.chm", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHelpLinks::IsInProgramFolder(c.file), c.inside) << c.file;
}

TEST(ShowHelp, PathStopsAt259Characters)
{
    // The joined path would be "/p/" plus 404 characters, so this checks that the result is cut to
    // 259 characters rather than refused or left long.
    const std::string path = CHelpLinks::HelpPath("/p/Plinth", std::string(400, 'x') + ".chm", "");
    EXPECT_EQ(path.size(), 259u);
}

TEST(ShowHelp, OpensTheFileBesideTheProgramAtTheTopic)
{
    // Needs Plinth.chm beside the test program, and no Missing.chm there. With window 0, ShowHelp
    // returns whether the help window opened.
    EXPECT_TRUE(CHelpLinks::ShowHelp(0, "/Plinth.chm", "menu_file.html"));
    EXPECT_FALSE(CHelpLinks::ShowHelp(0, "Missing.chm", ""));
    // Closes every help window this test opened, so later tests start without one. The
    // processEvents call lets the close be handled before the test ends.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    QCoreApplication::processEvents();
}

// Writes a REG_SZ value under HKEY_LOCAL_MACHINE and creates the key if needed. The byte count
// includes the terminating NUL. The ASSERT ends only this helper, not the calling test.
void WriteMachineValue(const char* keyName, const char* valueName, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    RegSetValueExA(
        key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

TEST(OpenLink, BrowserCommandLineFromTheRegistry)
{
    test::TempSuiteRoot root;
    // With no value written yet, the default browser folder is used. The URL follows after one
    // space and is not quoted, ampersands included.
    EXPECT_EQ(CHelpLinks::BrowserCommandLine("http://site/?a=1&b=2"),
        "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE http://site/?a=1&b=2")
        << "without a registry entry";

    // The IE setup path holds the %ProgramFiles% placeholder, which the ProgramFilesDir value
    // replaces. The expected result shows that ProgramFilesPath, written with %SystemDrive%, plays
    // no part.
    WriteMachineValue("Software\\Microsoft\\IE Setup\\Setup", "Path", "%ProgramFiles%\\Internet Explorer");
    WriteMachineValue("Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesPath", "%SystemDrive%\\Apps");
    WriteMachineValue("Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "D:\\Apps");
    // The folder is lower-cased before the placeholder is replaced. That is why "D:\Apps" keeps
    // its case while "internet explorer" does not.
    EXPECT_EQ(CHelpLinks::GetBrowserDir(), "D:\\Apps\\internet explorer")
        << "the folder is lower-cased, then the program folder replaces its placeholder";
}

TEST(OpenLink, OpensThroughTheDesktopHandler)
{
    test::TempSuiteRoot root;
    const std::filesystem::path bin = root.Path() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path record = root.Path() / "opened.txt";
    // The fake handler appends each of its arguments, one per line, to opened.txt. It must be
    // executable (hence the chmod) and come first on PATH to be picked over the real one.
    test::WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.string() + "'\n");
    chmod((bin / "xdg-open").c_str(), 0755);
    // ScopedEnvironment puts PATH back when the test ends.
    test::ScopedEnvironment environment;
    environment.Set("PATH", bin.string() + ":" + std::getenv("PATH"));

    // An empty link returns 0 and starts no handler.
    EXPECT_EQ(CHelpLinks::OpenLink(""), 0);
    EXPECT_EQ(CHelpLinks::OpenLink("http://site/cgi-bin/?tid=2&from=PlinthA"), 1);
    // The handler runs on its own, so the test spins the event loop until the file shows the URL
    // as one argument.
    EXPECT_TRUE(test::ProcessEventsUntil([&] {
        return test::ReadFile(record) == "http://site/cgi-bin/?tid=2&from=PlinthA\n";
    })) << test::ReadFile(record);
    EXPECT_EQ(CHelpLinks::OpenLink(std::string("mailto:") + CHelpLinks::SupportMail), 1);
    EXPECT_TRUE(test::ProcessEventsUntil([&] {
        // find rather than equality is used, because the file still holds the earlier URL line.
        return test::ReadFile(record).find(std::string("mailto:") + CHelpLinks::SupportMail) != std::string::npos;
    }));
}

} // namespace
