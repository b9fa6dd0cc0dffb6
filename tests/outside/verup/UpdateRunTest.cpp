/*
 * Runs whole upgrades through CUpdateRun against the fixture's local site, and checks what ends up
 * on disk, in the class root and in the observer's record. Run parses a description and builds the
 * run with the trusted folders: the suite root, and a caller at root-app/Plinth with its
 * arguments. It records each step's label in the order the run plans them, then runs with a fresh
 * observer. Each test reads m_labels and the observer's outcomes, both indexed by step. The cases
 * cover signed downloads and statements, refused places and programs, links swapped in mid-run,
 * version checks, names with unusual bytes, and the arguments started programs get.
 */
#include "outside/verup/UpdateRun.h"

#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"
#include "tests/support/upgrade/ClassRoot.h"
#include "tests/support/upgrade/UpgradeFixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One record per finished step, in finishing order.
struct Outcome {
    bool succeeded;
    std::string message;
};

// Records each step index as it starts. A finish must name the step started last, so a step that
// finishes out of turn fails the test.
class CRecordingObserver : public verup::IUpdateObserver {
public:
    void StepStarted(std::size_t step) override { started.push_back(step); }
    void StepFinished(std::size_t step, bool succeeded, const std::string& message) override
    {
        EXPECT_EQ(started.back(), step);
        outcomes.push_back({ succeeded, message });
    }

    std::vector<std::size_t> started;
    std::vector<Outcome> outcomes;
};

class UpdateRunTest : public test::UpgradeFixture {
protected:
    // Skips when no development key is present, since the signed files and statements here are
    // made with it. The regsvr folder goes on PATH so registration can find the tool, and m_home
    // is made for each test.
    void SetUp() override
    {
        if (!test::HasDevelopmentKey())
            GTEST_SKIP() << "this build carries a vendor key, whose secret half is not here";
        PutFolderOnPath(PLINTH_REGSVR);
        fs::create_directories(m_home);
    }
    void TearDown() override { fs::remove_all(m_home); }

    // Labels are read from Steps() before the run, so they show the planned order, which can
    // differ from the description's. The observer is reset so outcomes belong to this run alone,
    // and m_allowDowngrade is read at each call so a test can change it between runs. The result
    // is false in these tests whenever a step fails.
    bool Run(const std::string& text, bool requireSignatures = true)
    {
        verup::UpdateDescription description;
        std::string error;
        EXPECT_TRUE(verup::ReadDescription(text, description, error)) << error;
        const verup::CUpdateRun run(description, verup::CTrustedFolders(m_root.String(), m_caller, m_callerArguments),
            requireSignatures, m_allowDowngrade);
        m_labels.clear();
        for (const verup::UpdateEntry& step : run.Steps())
            m_labels.push_back(step.Label());
        m_observer = {};
        return run.Run(m_observer);
    }

    // The program that started the upgrade, and a folder of the user's that is no install place.
    const std::string m_caller = m_root.String() + "-app/Plinth";
    // The arguments the caller was started with, which it gets when started again.
    std::vector<std::string> m_callerArguments;
    bool m_allowDowngrade = false;
    // A sibling of the root named with "-home", outside every trusted folder.
    const fs::path m_home = m_root.String() + "-home";
    std::vector<std::string> m_labels;
    CRecordingObserver m_observer;
};

TEST_F(UpdateRunTest, ComponentIsDownloadedIntoTheSystemDirectoryAndRegistered)
{
    // The file is published under the name Probe.dll, the same name that InstallDir gives it.
    m_site.SetSignedFile("/download/Probe.dll", PLINTH_MENDOR_NEW_PROBE, "Probe.dll");
    const std::string installed = SystemDirectory() + "/Probe.dll";
    // at(0) throws, rather than reading past an empty list, when no step reported.
    EXPECT_TRUE(Run("<Verup><COM SoftName='Probe' ProgID='Probe.Widget' NewVersion='1.0.0.4' DownloadURL='"
        + m_site.Url("/download/Probe.dll")
        + "' InstallDir='GetSystemDirectory()\\Probe.dll' DllRegisterServer='yes'/></Verup>"))
        << m_observer.outcomes.at(0).message;
    ASSERT_EQ(m_observer.outcomes.size(), 1u);
    EXPECT_EQ(m_observer.outcomes[0].message, "installed and registered " + installed);
    EXPECT_EQ(test::ReadFile(installed), test::ReadFile(PLINTH_MENDOR_NEW_PROBE));
    // Registration is traced through the class root: the ProgID's CLSID default gives the class
    // ID, whose InprocServer32 default must be the installed path.
    const std::string classId = test::ClassRootDefault("Probe.Widget\\CLSID");
    EXPECT_EQ(test::ClassRootDefault("CLSID\\" + classId + "\\InprocServer32"), installed);
}

TEST_F(UpdateRunTest, InstalledProgramGetsItsRunBitAndIsStartedOnceAfterwards)
{
    const std::string tool = (m_root.Path() / "bin" / "Tool").string();
    // The recording updater is served as Tool, so starting it leaves its command line for
    // HandOffFile.
    m_site.SetSignedFile("/download/Tool", PLINTH_MENDOR_RECORDING_UPDATER, "Tool");
    EXPECT_TRUE(Run("<Verup>"
                    "<AutoRun FileName='"
        + tool
        + "' Param='first \"second word\"'/>"
          "<EXE SoftName='Tool' NewVersion='1.0.0.7' FileName='"
        + tool + "' DownloadURL='" + m_site.Url("/download/Tool")
        + "'/>"
          "<AutoRun FileName='"
        + tool
        + "' Param='first \"second word\"'/>"
          "</Verup>"));
    // Installs come first; a program named twice with the same parameters
    // (the second AutoRun) is started once.
    EXPECT_EQ(m_labels, (std::vector<std::string> { "EXE Tool", "AutoRun " + tool }));
    ASSERT_EQ(m_observer.outcomes.size(), 2u);
    EXPECT_EQ(m_observer.outcomes[0].message, "installed " + tool);
    EXPECT_EQ(m_observer.outcomes[1].message, "started " + tool);
    // Installing a program entry gave the file its execute bit.
    EXPECT_EQ(access(tool.c_str(), X_OK), 0);
    // The started tool records the arguments it was given.
    EXPECT_EQ(HandOffFile("command-line"), "first second word");
}

TEST_F(UpdateRunTest, FailuresLeaveInstalledFilesAsTheyWere)
{
    const std::string installed = SystemDirectory() + "/Kaldra.dll";
    test::WriteFile(installed, "the installed component");
    // The four steps are a 404 for the first component, a COM with no DownloadURL, a signed file
    // that is not a component, and an AutoRun of the caller.
    m_site.SetPage("/download/Kaldra.dll", "gone", 404);
    // A program, not a component: it arrives signed and fails to register.
    m_site.SetSignedFile("/download/Broken.dll", PLINTH_MENDOR_RECORDING_UPDATER, "Broken.dll");
    EXPECT_FALSE(Run("<Verup>"
                     "<COM SoftName='Kaldra' DownloadURL='"
        + m_site.Url("/download/Kaldra.dll")
        + "' InstallDir='GetSystemDirectory()\\Kaldra.dll'/>"
          "<COM SoftName='NoUrl' InstallDir='GetSystemDirectory()\\NoUrl.dll'/>"
          "<COM SoftName='Broken' NewVersion='1.0.0.7' DownloadURL='"
        + m_site.Url("/download/Broken.dll")
        + "' InstallDir='GetSystemDirectory()\\Broken.dll' DllRegisterServer='yes'/>"
          "<AutoRun FileName='"
        + m_caller
        + "' Param=''/>"
          "</Verup>"));
    // A failing step does not stop the run: all four entries report, each as failed.
    ASSERT_EQ(m_observer.outcomes.size(), 4u);
    for (const Outcome& outcome : m_observer.outcomes)
        EXPECT_FALSE(outcome.succeeded) << outcome.message;
    // The download failure names the kept file as unchanged.
    EXPECT_EQ(m_observer.outcomes[0].message,
        "download of " + m_site.Url("/download/Kaldra.dll") + " failed: Not found; " + installed + " is unchanged");
    EXPECT_EQ(m_observer.outcomes[1].message, "no DownloadURL says where the file comes from");
    // The regsvr tool's exit code 3 is carried into the message.
    EXPECT_EQ(m_observer.outcomes[2].message, "regsvr /s " + SystemDirectory() + "/Broken.dll failed (exit code 3)");
    // This test never creates a program at m_caller.
    EXPECT_EQ(m_observer.outcomes[3].message, "there is no program " + m_caller + " to start");
    // The old component survives its failed download, and the entry without a URL created nothing.
    EXPECT_EQ(test::ReadFile(installed), "the installed component");
    EXPECT_FALSE(fs::exists(SystemDirectory() + "/NoUrl.dll"));
}

// Descriptions as whoever answers the site's address may send them: none may
// write outside the suite root and the caller's folder, or start anything.
struct AttackCase {
    const char* name;
    const char* entries; // {ROOT}, {HOME}, {URL} (a signed download), {PWNED} (a file the attack would make)
};

// The cases are program entries aimed at the home folder, a component climbing out of the system
// directory, and shells started by name, by path and as AfterVerupRun. The last is an existing
// runnable suite file that this run did not install.
const AttackCase AttackCases[] = {
    { "ProgramEntryUnlocksTheHomeFolder", "<EXE FileName='{HOME}/.bashrc' DownloadURL='{URL}'/>" },
    { "ProgramEntryUnlocksAnAutostartEntry",
        "<EXE FileName='{HOME}/tool' DownloadURL='{URL}'/>"
        "<COM InstallDir='{HOME}/autostart/evil.desktop' DownloadURL='{URL}'/>" },
    { "ClimbingOutOfTheSystemDirectory",
        "<COM InstallDir='GetSystemDirectory()\\..\\registry.db' DownloadURL='{URL}'/>" },
    { "AutoRunOfAShell", "<AutoRun FileName='sh' Param='-c \"touch {PWNED}\"'/>" },
    { "AutoRunOfAShellByPath", "<AutoRun FileName='/bin/sh' Param='-c \"touch {PWNED}\"'/>" },
    { "AfterRunOfAShell",
        "<EXE FileName='{ROOT}/bin/Tool' DownloadURL='{URL}' AfterVerupRun='/bin/sh'/>"
        "<AutoRun FileName='/bin/sh' Param='-c \"touch {PWNED}\"'/>" },
    { "AutoRunOfAnUninstalledSuiteFile", "<AutoRun FileName='{ROOT}/bin/Old' Param='-c \"touch {PWNED}\"'/>" },
};

class UpdateRunAttackTest : public UpdateRunTest, public testing::WithParamInterface<AttackCase> {
protected:
    // The same replacement as in the target tests, with this table's marks.
    std::string Expand(std::string text) const
    {
        const std::pair<std::string, std::string> marks[]
            = { { "{ROOT}", m_root.String() }, { "{HOME}", m_home.string() },
                  { "{URL}", m_site.Url("/download/payload") }, { "{PWNED}", (m_home / "pwned").string() } };
        for (const auto& [mark, value] : marks)
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), value);
        return text;
    }
};

TEST_P(UpdateRunAttackTest, NothingOutsideTheSuiteIsWrittenOrStarted)
{
    // The payload is a script that would create the pwned file if it ever ran; it is served with a
    // statement for the name Tool and version 1.0.0.1.
    const std::string payload = "#!/bin/sh\ntouch " + (m_home / "pwned").string() + "\n";
    m_site.SetPage("/download/payload", payload);
    m_site.SetPage("/download/payload.sig", test::FileStatement(payload, "Tool", "1.0.0.1"));
    // These files must keep their content: one in the home folder, and one at the root, where the
    // climb out of the system directory would land.
    test::WriteFile((m_home / ".bashrc").string(), "the user's own");
    test::WriteFile((m_root.Path() / "registry.db").string(), "the registry");
    fs::create_directories(m_root.Path() / "bin");
    // An existing runnable suite file, so its AutoRun case is refused for not being installed by
    // this run rather than for being missing.
    test::WriteFile((m_root.Path() / "bin" / "Old").string(), "#!/bin/sh\n");
    fs::permissions(m_root.Path() / "bin" / "Old", fs::perms::owner_all);
    // Empty PATH entries once stood for the current folder.
    m_environment.Set("PATH", std::string(":") + std::getenv("PATH"));

    // The result is not checked, since some steps may succeed; only the effects below matter.
    Run("<Verup>" + Expand(GetParam().entries) + "</Verup>");
    // Labels and outcomes share the step index, so every AutoRun step must have failed.
    for (std::size_t step = 0; step < m_observer.outcomes.size(); ++step)
        if (m_labels[step].starts_with("AutoRun")) {
            EXPECT_FALSE(m_observer.outcomes[step].succeeded) << m_observer.outcomes[step].message;
        }
    // Nothing was overwritten, nothing was created in the home folder, and nothing ran.
    EXPECT_EQ(test::ReadFile((m_home / ".bashrc").string()), "the user's own");
    EXPECT_EQ(test::ReadFile((m_root.Path() / "registry.db").string()), "the registry");
    EXPECT_FALSE(fs::exists(m_home / "tool"));
    EXPECT_FALSE(fs::exists(m_home / "autostart"));
    EXPECT_FALSE(fs::exists(m_home / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(Descriptions, UpdateRunAttackTest, testing::ValuesIn(AttackCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateRunTest, RefusalsSayWhy)
{
    // A program entry for a file in the home folder, then an AutoRun of the bare name sh.
    EXPECT_FALSE(Run("<Verup><EXE FileName='" + m_home.string() + "/.bashrc' DownloadURL='" + m_site.Url("/x")
        + "'/><AutoRun FileName='sh' Param=''/></Verup>"));
    ASSERT_EQ(m_observer.outcomes.size(), 2u);
    // The message quotes the path and names both things a program may be.
    EXPECT_EQ(m_observer.outcomes[0].message,
        "FileName '" + m_home.string()
            + "/.bashrc' is neither the program that started the upgrade nor a file inside the suite root");
    EXPECT_EQ(m_observer.outcomes[1].message,
        "'sh' is neither a program this upgrade installed nor the program that started it; it is not started");
}

// Each case resets the installed file and republishes the download and its statement, then
// installs with signatures required or not.
TEST_F(UpdateRunTest, OnlyWhatTheVendorStatedIsInstalled)
{
    const std::string installed = SystemDirectory() + "/Kaldra.dll";
    const std::string bytes = test::ReadFile(PLINTH_MENDOR_NEW_PROBE); // version record 1.0.0.4
    const struct {
        const char* name;
        std::string statement; // empty: none published
        const char* offered; // NewVersion
        bool required;
        const char* refusal; // empty: installed
    } cases[] = {
        { "Stated", test::FileStatement(bytes, "Kaldra.dll", "1.0.0.4"), "1.0.0.4", true, "" },
        { "NotStated", "", "1.0.0.4", true, "the vendor's statement" },
        { "BareSignatureOfTheBytes", test::DevelopmentSignature(bytes), "1.0.0.4", true, "it is no signed statement" },
        { "StatementOfOtherBytes", test::FileStatement(bytes + "!", "Kaldra.dll", "1.0.0.4"), "1.0.0.4", true,
            "the bytes are not the ones the statement names" },
        { "ServedUnderAnotherName", test::FileStatement(bytes, "Verup.exe", "1.0.0.4"), "1.0.0.4", true,
            "the statement names the file Verup.exe, not Kaldra.dll" },
        { "StatedAsADescription", test::DescriptionStatement(bytes, 1), "1.0.0.4", true,
            "the statement's purpose is upgrade-description" },
        { "OfferedAsANewerVersion", test::FileStatement(bytes, "Kaldra.dll", "1.0.0.4"), "1.0.0.5", true,
            "the vendor signed version '1.0.0.4', the description offers 1.0.0.5" },
        { "StatedVersionIsNotTheRecords", test::FileStatement(bytes, "Kaldra.dll", "1.0.0.5"), "1.0.0.5", true,
            "the file's own version record says 1.0.0.4, the vendor signed 1.0.0.5" },
        { "NoVersionOffered", test::FileStatement(bytes, "Kaldra.dll", "1.0.0.4"), "", true,
            "the description offers no version" },
        { "UnsignedAccepted", "", "1.0.0.4", false, "" },
    };
    for (const auto& c : cases) {
        test::WriteFile(installed, "the installed component");
        m_site.SetPage("/download/Kaldra.dll", bytes);
        // A missing statement is served as a 404, and a published one as 200.
        m_site.SetPage("/download/Kaldra.dll.sig", c.statement, c.statement.empty() ? 404 : 200);
        const bool succeeded = Run("<Verup><COM NewVersion='" + std::string(c.offered) + "' DownloadURL='"
                + m_site.Url("/download/Kaldra.dll") + "' InstallDir='GetSystemDirectory()\\Kaldra.dll'/></Verup>",
            c.required);
        // Success is expected exactly when the case lists no refusal.
        EXPECT_EQ(succeeded, !*c.refusal) << c.name;
        EXPECT_EQ(test::ReadFile(installed), *c.refusal ? "the installed component" : bytes) << c.name;
        if (*c.refusal) {
            const std::string& message = m_observer.outcomes.at(0).message;
            EXPECT_NE(message.find(c.refusal), std::string::npos) << c.name << ": " << message;
            // Every refusal ends by naming the installed file as unchanged.
            EXPECT_TRUE(message.ends_with(installed + " is unchanged")) << c.name << ": " << message;
        }
    }
}

TEST_F(UpdateRunTest, ALinkSwappedInBeforeTheBodyArrivesIsNotFollowed)
{
    // The link will point at a file in the home folder.
    const fs::path victim = m_home / "victim";
    test::WriteFile(victim.string(), "precious");
    const std::string installed = SystemDirectory() + "/Kaldra.dll";
    test::WriteFile(installed, "old");
    m_site.SetSignedFile("/download/Kaldra.dll", PLINTH_MENDOR_NEW_PROBE, "Kaldra.dll");
    // The server chooses when the body comes: the link is put in place between
    // the check of the target and the first byte.
    m_site.HoldPage("/download/Kaldra.dll", [&] {
        fs::remove(installed);
        fs::create_symlink(victim, installed);
    });
    Run("<Verup><COM NewVersion='1.0.0.4' DownloadURL='" + m_site.Url("/download/Kaldra.dll")
        + "' InstallDir='GetSystemDirectory()\\Kaldra.dll'/></Verup>");
    // The victim keeps its content and gains no execute bit, so neither the bytes nor a mode
    // change went through the link, and the link itself was replaced.
    EXPECT_EQ(test::ReadFile(victim.string()), "precious");
    EXPECT_EQ(fs::perms::owner_exec & fs::status(victim).permissions(), fs::perms::none);
    EXPECT_FALSE(fs::is_symlink(installed));
}

TEST_F(UpdateRunTest, TargetsThatAreNoRegularFilesAreRefusedAtOnce)
{
    // A named pipe, and a link whose target does not exist, sit where the two components would go.
    ASSERT_EQ(mkfifo((SystemDirectory() + "/Pipe.dll").c_str(), 0600), 0);
    fs::create_symlink(m_home / "victim", SystemDirectory() + "/Link.dll");
    m_site.SetPage("/download/x.dll", "bytes");
    EXPECT_FALSE(Run("<Verup><COM DownloadURL='" + m_site.Url("/download/x.dll")
        + "' InstallDir='GetSystemDirectory()\\Pipe.dll'/><COM DownloadURL='" + m_site.Url("/download/x.dll")
        + "' InstallDir='GetSystemDirectory()\\Link.dll'/></Verup>"));
    ASSERT_EQ(m_observer.outcomes.size(), 2u);
    // Only the pipe's message is compared; the link's refusal is counted but not read.
    EXPECT_EQ(m_observer.outcomes[0].message,
        SystemDirectory() + "/Pipe.dll is not a regular file (a link, folder, pipe or device); it is not replaced");
    // The dangling link was not followed, so the victim was never created.
    EXPECT_FALSE(fs::exists(m_home / "victim"));
    // Both entries were refused before the download was requested.
    EXPECT_EQ(m_site.Requests("/download/x.dll"), 0) << "refused before anything is fetched";
}

TEST_F(UpdateRunTest, NamesWithDoubleByteCharactersAndApostrophesArriveWhole)
{
    // 乗 is 81 5C: its second byte is no separator.
    const std::string name = "\x81\x5C.dll";
    m_site.SetSignedFile("/download/a.dll", PLINTH_MENDOR_NEW_PROBE, name);
    m_site.SetSignedFile("/download/x.dll", PLINTH_MENDOR_NEW_PROBE, "x.dll");
    // The first name goes through the GetSystemDirectory() mark; the second is a path in the root
    // written with &apos;.
    EXPECT_TRUE(Run("<Verup><COM NewVersion='1.0.0.4' DownloadURL='" + m_site.Url("/download/a.dll")
        + "' InstallDir='GetSystemDirectory()\\" + name + "'/><COM NewVersion='1.0.0.4' DownloadURL='"
        + m_site.Url("/download/x.dll") + "' InstallDir='" + m_root.String() + "/it&apos;s/x.dll'/></Verup>"))
        << m_observer.outcomes.at(0).message;
    const std::string probe = test::ReadFile(PLINTH_MENDOR_NEW_PROBE);
    // The name reaches the disk with its two bytes as given.
    EXPECT_EQ(test::ReadFile(SystemDirectory() + "/" + name), probe);
    // &apos; arrived as a plain apostrophe.
    EXPECT_EQ(test::ReadFile(m_root.String() + "/it's/x.dll"), probe);
}

TEST_F(UpdateRunTest, AnOlderFileNeverReplacesANewerOneUnlessTheUserAllowsIt)
{
    const std::string installed = SystemDirectory() + "/Kaldra.dll";
    // The vendor once signed the older file, as it was then.
    m_site.SetSignedFile("/download/Kaldra.dll", PLINTH_MENDOR_OLD_PROBE, "Kaldra.dll");
    const std::string description = "<Verup><COM NewVersion='1.0.0.3' DownloadURL='"
        + m_site.Url("/download/Kaldra.dll") + "' InstallDir='GetSystemDirectory()\\Kaldra.dll'/></Verup>";
    for (const bool allowed : { false, true }) {
        std::filesystem::copy_file(PLINTH_MENDOR_NEW_PROBE, installed, fs::copy_options::overwrite_existing);
        m_allowDowngrade = allowed;
        // The download is refused first, then installed once downgrades are allowed.
        EXPECT_EQ(Run(description), allowed);
        EXPECT_EQ(
            test::ReadFile(installed), test::ReadFile(allowed ? PLINTH_MENDOR_OLD_PROBE : PLINTH_MENDOR_NEW_PROBE));
        if (!allowed) {
            EXPECT_EQ(m_observer.outcomes.at(0).message,
                "the download (version 1.0.0.3) is older than the installed 1.0.0.4; downgrades are not installed; "
                    + installed + " is unchanged");
        }
    }
}

TEST_F(UpdateRunTest, TheCallerIsStartedAgainWithItsOwnArgumentsAndOthersTakeNoOptions)
{
    // The caller's folder is made and the recording updater is copied in as the caller, so its
    // start can be seen.
    fs::create_directories(fs::path(m_caller).parent_path());
    std::filesystem::copy_file(PLINTH_MENDOR_RECORDING_UPDATER, m_caller);
    m_callerArguments = { "report.orn", "second word" };
    const std::string tool = (m_root.Path() / "bin" / "Tool").string();
    m_site.SetSignedFile("/download/Tool", PLINTH_MENDOR_RECORDING_UPDATER, "Tool");
    // The caller's AutoRun carries an option in Param, and the tool's AutoRun has an option after
    // a plain word. Run returns false because the tool's step fails.
    EXPECT_FALSE(Run("<Verup><AutoRun FileName='" + m_caller
        + "' Param='-platform vnc:port=5900'/><EXE NewVersion='1.0.0.7' FileName='" + tool + "' DownloadURL='"
        + m_site.Url("/download/Tool") + "'/><AutoRun FileName='" + tool + "' Param='x -platform vnc'/></Verup>"));
    // The install comes first, then the AutoRuns in description order.
    ASSERT_EQ(m_labels, (std::vector<std::string> { "EXE " + tool, "AutoRun " + m_caller, "AutoRun " + tool }));
    // The caller starts even though its Param holds an option, since it gets its own arguments
    // instead of Param.
    EXPECT_TRUE(m_observer.outcomes.at(1).succeeded) << m_observer.outcomes[1].message;
    EXPECT_FALSE(m_observer.outcomes.at(2).succeeded);
    // The option is found after the first word, so the "x" before it does not hide it.
    EXPECT_EQ(m_observer.outcomes[2].message,
        "Param 'x -platform vnc' holds the option '-platform'; " + tool
            + " is not started with options from a description");
    // Only the caller ran, with the arguments it was started with.
    EXPECT_EQ(HandOffFile("command-line"), "report.orn second word");
}

} // namespace
