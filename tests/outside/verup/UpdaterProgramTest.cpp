// Verup.exe as Mendor starts it: a child program given the length of the
// description that waits in the block VERUP_XML_SHARE.

#include "outside/verup/HandOffReader.h"
#include "outside/verup/Updater.h"

#include "platform/base/CodePage.h"
#include "platform/registry/Profile.h"
#include "platform/system/SharedMemory.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/upgrade/UpgradeFixture.h"

#include <cstring>
#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Tests run the updater as a child program: HandOver puts an upgrade description into a named
// shared-memory block, and RunUpdater starts the program with the description's length as its
// argument and collects its tab-separated report lines and exit code. The fixture keeps the
// mapping handle in m_mapping until the test ends, so the block still exists while the child reads
// it. The tests expect exit code 2 when the hand-off fails, 1 when an entry failed and 0 when
// every entry succeeded. A separate parameterized suite checks HasDisplay against combinations of
// display-related environment variables.
struct ProgramRun {
    int exitCode;
    std::vector<std::string> lines;
};

class UpdaterProgramTest : public test::UpgradeFixture {
protected:
    // Skips the close when HandOver was never called or the handle was already taken back with
    // std::exchange, so no handle is closed twice.
    ~UpdaterProgramTest() override
    {
        if (m_mapping)
            CloseHandle(m_mapping);
    }

    // Leaves the bytes in the block as Mendor does, held by this test.
    void HandOver(const std::string& bytes)
    {
        // INVALID_HANDLE_VALUE gives a block backed by the paging file rather than a disk file,
        // sized to exactly bytes.size(); a length argument larger than that is what the truncation
        // test relies on.
        m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
            static_cast<DWORD>(bytes.size()), verup::HandOffBlockName);
        ASSERT_NE(m_mapping, nullptr);
        // A view length of 0 maps the whole block; unmapping right away is fine because the bytes
        // stay in the mapping object while m_mapping is held.
        auto* view = static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, 0));
        std::memcpy(view, bytes.data(), bytes.size());
        UnmapViewOfFile(view);
    }

    // Reads every output line until the child's output ends and only then waits, so the exit code
    // is taken after all reports are collected.
    static ProgramRun RunUpdater(const std::vector<std::string>& arguments)
    {
        test::ChildProgram updater(PLINTH_VERUP_PROGRAM, arguments);
        ProgramRun run {};
        std::string line;
        while (updater.ReadLine(line))
            run.lines.push_back(line);
        run.exitCode = updater.Wait();
        return run;
    }

    HANDLE m_mapping = nullptr;
};

TEST_F(UpdaterProgramTest, WithoutADescriptionThereIsNothingToWork)
{
    EXPECT_EQ(RunUpdater({}).lines,
        (std::vector<std::string> { "failed\thand-off\tusage: Verup.exe <length of the description> [--no-window]" }));
    // The second argument here is not --no-window, so the call is refused as wrong usage with exit
    // code 2.
    EXPECT_EQ(RunUpdater({ "12", "34" }).exitCode, 2);
    const ProgramRun noBlock = RunUpdater({ "12" });
    EXPECT_EQ(noBlock.exitCode, 2);
    EXPECT_EQ(noBlock.lines,
        (std::vector<std::string> {
            "failed\thand-off\tthere is no upgrade description to read (no block VERUP_XML_SHARE)" }));
}

TEST_F(UpdaterProgramTest, TruncatedOrBrokenDescriptionsAreRefused)
{
    // The text is 24 bytes long and has no closing tag, so the block itself is 24 bytes.
    HandOver("<Verup><COM ProgID='x'/>");
    // Asking for 99 bytes from the 24-byte block is reported as "24 bytes of 99".
    EXPECT_EQ(RunUpdater({ "99" }).lines,
        (std::vector<std::string> { "failed\thand-off\tthe upgrade description is truncated: 24 bytes of 99" }));
    // With the exact length of 24 the whole text is read, but because the closing tag is missing
    // it is refused as having no Verup root.
    const ProgramRun broken = RunUpdater({ "24" });
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(broken.lines,
        (std::vector<std::string> { "failed\thand-off\tthe upgrade description has no Verup root "
                                    "(Element tag not found)" }));
}

TEST_F(UpdaterProgramTest, WorksEveryEntryAndSaysHowEachWent)
{
    // The first entry asks for DllRegisterServer, so the folder named by PLINTH_REGSVR is put on
    // the path before the run.
    PutFolderOnPath(PLINTH_REGSVR);
    // Only Probe.dll is served; Missing.dll is not, so its download fails with Not found.
    m_site.SetSignedFile("/download/Probe.dll", PLINTH_MENDOR_NEW_PROBE, "Probe.dll");
    const std::string description = "<Verup StopVerup='yes'>"
                                    "<COM SoftName='探针' ProgID='Probe.Widget' NewVersion='1.0.0.4' DownloadURL='"
        + m_site.Url("/download/Probe.dll")
        + "' InstallDir='GetSystemDirectory()\\Probe.dll' DllRegisterServer='yes'/>"
          "<COM SoftName='Missing' DownloadURL='"
        + m_site.Url("/download/Missing.dll") + "' InstallDir='GetSystemDirectory()\\Missing.dll'/>" + "</Verup>";
    HandOver(description);
    const ProgramRun run = RunUpdater({ std::to_string(description.size()), "--no-window" });
    EXPECT_EQ(run.exitCode, 1);
    // Reports keep the order of the entries; GetSystemDirectory() in InstallDir resolves to
    // SystemDirectory() with '/' separators, and the expected soft name goes through
    // base::AnsiToUtf8 so it is compared in UTF-8.
    EXPECT_EQ(run.lines,
        (std::vector<std::string> {
            base::AnsiToUtf8("ok\tCOM 探针\tinstalled and registered ") + SystemDirectory() + "/Probe.dll",
            "failed\tCOM Missing\tdownload of " + m_site.Url("/download/Missing.dll") + " failed: Not found; "
                + SystemDirectory() + "/Missing.dll is unchanged" }));
}

TEST_F(UpdaterProgramTest, TrustsTheCallerItIsToldOfAndUnsignedFilesOnlyWhereThisMachineSaysSo)
{
    // Mendor names the program that asked in the updater's environment; that
    // program may be replaced although it lies outside the suite root.
    const fs::path app = m_root.String() + "-app";
    fs::create_directories(app);
    const std::string caller = (app / "Plinth").string();
    m_environment.Set("PLINTH_VERUP_CALLER", caller);
    // The program file is served but its .sig statement is not, so the first run fails at the URL
    // with ".sig" appended.
    m_site.SetPage("/download/Plinth", "#!/bin/sh\n");
    const std::string description = "<Verup><EXE SoftName='Plinth' FileName='" + caller + "' DownloadURL='"
        + m_site.Url("/download/Plinth") + "'/></Verup>";
    HandOver(description);
    ProgramRun run = RunUpdater({ std::to_string(description.size()), "--no-window" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines,
        (std::vector<std::string> { "failed\tEXE Plinth\tthe vendor's statement " + m_site.Url("/download/Plinth.sig")
            + " cannot be fetched (Not found); " + caller + " is unchanged" }));
    // The failed install writes nothing: the caller's file did not exist before and still does
    // not.
    EXPECT_FALSE(fs::exists(caller));
    // Closing and clearing the first handle lets the second HandOver create a fresh block of its
    // own.
    CloseHandle(std::exchange(m_mapping, nullptr));

    // Setting AcceptUnsigned to 1 in the Upgrade section of the profile makes the same unsigned
    // description install, with exit code 0.
    ASSERT_TRUE(registry::Profile::ForComponent("Mendor").WriteInt("Upgrade", "AcceptUnsigned", 1));
    HandOver(description);
    run = RunUpdater({ std::to_string(description.size()), "--no-window" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string> { "ok\tEXE Plinth\tinstalled " + caller }));
    EXPECT_EQ(test::ReadFile(caller), "#!/bin/sh\n");
    // The app folder lies outside the temporary suite root, so the test removes it itself.
    fs::remove_all(app);
}

// Each case gives the values of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM and whether a window
// is expected; e.g. ":0" with "offscreen" expects no window, while ":0" with "xcb" expects one.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* platform;
    bool shown;
};

const DisplayCase DisplayCases[] = {
    { "NoDisplay", nullptr, nullptr, nullptr, false },
    { "X11", ":0", nullptr, nullptr, true },
    { "Wayland", nullptr, "wayland-0", nullptr, true },
    { "EmptyDisplay", "", nullptr, nullptr, false },
    { "Offscreen", ":0", nullptr, "offscreen", false },
    { "Minimal", ":0", nullptr, "minimal", false },
    { "ExplicitX11", ":0", nullptr, "xcb", true },
};

// Each case gets its own ScopedEnvironment, so the variables it sets do not leak into the next
// case.
class HasDisplayTest : public testing::TestWithParam<DisplayCase> {
protected:
    test::ScopedEnvironment m_environment;
};

TEST_P(HasDisplayTest, ShowsTheWindowOnlyWithADisplay)
{
    m_environment.Set("DISPLAY", GetParam().display);
    m_environment.Set("WAYLAND_DISPLAY", GetParam().wayland);
    m_environment.Set("QT_QPA_PLATFORM", GetParam().platform);
    EXPECT_EQ(verup::HasDisplay(), GetParam().shown);
}

// The name lambda gives each case a readable test name such as Environments/HasDisplayTest.X11.
INSTANTIATE_TEST_SUITE_P(Environments, HasDisplayTest, testing::ValuesIn(DisplayCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
