/*
 * The updater's entry point parses the command line, takes the description from the hand-off and
 * removes stale part files from each trusted folder. It then builds a CUpdateRun with the
 * signature and downgrade settings. The run reports to the console only, or to both the console
 * and a window, with the work done on a separate thread.
 */
#include "outside/verup/Updater.h"

#include "common/upgrade/UpgradeSettings.h"
#include "outside/verup/ConsoleReport.h"
#include "outside/verup/HandOffReader.h"
#include "outside/verup/PlacedFile.h"
#include "outside/verup/UpdaterArguments.h"
#include "outside/verup/VerupWindow.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace verup {

namespace {

// Exit codes are 0 when every step succeeded, 1 when some step failed, and 2 when the arguments or
// the hand-off failed before any step.
constexpr int Succeeded = 0;
constexpr int SomeFailed = 1;
constexpr int NothingToWork = 2;

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Passes each step to both the lines and the window.
class CBothReports : public IUpdateObserver {
public:
    // Holds references, so both observers must outlive it.
    CBothReports(IUpdateObserver& first, IUpdateObserver& second)
        : m_first(first)
        , m_second(second)
    {
    }
    void StepStarted(std::size_t step) override
    {
        m_first.StepStarted(step);
        m_second.StepStarted(step);
    }
    void StepFinished(std::size_t step, bool succeeded, const std::string& message) override
    {
        m_first.StepFinished(step, succeeded, message);
        m_second.StepFinished(step, succeeded, message);
    }

private:
    IUpdateObserver& m_first;
    IUpdateObserver& m_second;
};

int RunWithWindow(const CUpdateRun& run, CConsoleReport& lines, int argc, char** argv)
{
    // The Qt event loop runs on this thread while the steps run on the worker, so both reports are
    // called from the worker thread.
    QApplication application(argc, argv);
    CVerupWindow window(run.Steps());
    window.show();
    bool allSucceeded = false;
    std::thread worker([&] {
        CBothReports both(lines, window);
        // allSucceeded is written by the worker and read only after join.
        allSucceeded = run.Run(both);
        window.RunFinished(allSucceeded);
    });
    application.exec();
    worker.join(); // a window closed early still lets the entries under way finish
    return allSucceeded ? Succeeded : SomeFailed;
}

} // namespace

bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // The offscreen and minimal platforms show nothing, so they count as no display even when
    // DISPLAY is set.
    if (platform && (std::strcmp(platform, "offscreen") == 0 || std::strcmp(platform, "minimal") == 0))
        return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

int RunUpdater(int argc, char** argv)
{
    UpdaterArguments arguments;
    std::vector<UpdateEntry> none;
    // With no steps known yet, hand-off failures are reported through a report that has an empty
    // step list.
    CConsoleReport handOffLines(none);
    if (!ParseArguments(argc, argv, arguments)) {
        handOffLines.Line("failed", "hand-off", "usage: Verup.exe <length of the description> [--no-window]");
        return NothingToWork;
    }
    std::string text;
    std::string error;
    UpdateDescription description;
    if (!TakeHandOff(arguments.length, text, error) || !ReadDescription(text, description, error)) {
        handOffLines.Line("failed", "hand-off", error);
        return NothingToWork;
    }

    CTrustedFolders folders = CTrustedFolders::FromEnvironment();
    // Leftover part files are cleared from every trusted folder, and from the system directory
    // when there is a suite root, before any new ones are made.
    for (const std::string& folder : folders.Folders())
        CPlacedFile::RemoveStaleParts(folder);
    if (!folders.SuiteRoot().empty())
        CPlacedFile::RemoveStaleParts(folders.SystemDirectory());
    const CUpdateRun run(
        description, std::move(folders), !upgrade::UnsignedUpgradesAccepted(), upgrade::DowngradesAllowed());
    CConsoleReport lines(run.Steps());
    if (arguments.window && HasDisplay())
        return RunWithWindow(run, lines, argc, argv);
    // With --no-window, /q, -q or no display, only console lines are written, and the exit codes
    // are the same.
    return run.Run(lines) ? Succeeded : SomeFailed;
}

} // namespace verup
