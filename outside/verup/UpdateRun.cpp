/*
 * Carries out a description: the constructor orders the steps, and Run works them one by one,
 * reporting each to the observer. An install goes through Install, then Download, then Register
 * when it asks for one; a start goes through Start. The `installed` set is filled by installs and
 * read by starts, so every start is placed after every install. Download streams into a part file
 * and commits it only after the size cap and the trust check accept it.
 */
#include "outside/verup/UpdateRun.h"

#include "common/http/VelInternet.h"
#include "outside/verup/PlacedFile.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Process.h"
#include "platform/system/Spawn.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace verup {

namespace {

bool SameStart(const UpdateEntry& a, const UpdateEntry& b)
{
    // Compared byte for byte, so two spellings of the same path count as different starts.
    return a.fileName == b.fileName && a.param == b.param;
}

void AddStart(std::vector<UpdateEntry>& steps, UpdateEntry start)
{
    // Only AutoRun steps are compared, so an install of the same file name does not hide a start.
    const bool known = std::any_of(steps.begin(), steps.end(),
        [&](const UpdateEntry& step) { return step.kind == UpdateEntry::AutoRun && SameStart(step, start); });
    if (!known)
        steps.push_back(std::move(start));
}

// The exit code of a started child, once it has ended; -1 when it could not
// be started or its status was lost.
int WaitForExit(pid_t pid)
{
    // Spawn reports a start failure as a negative pid, which needs no wait.
    if (pid < 0)
        return -1;
    sys::ChildProcess child(pid);
    child.Wait(INFINITE);
    return static_cast<int>(child.ExitCode().value_or(sys::ChildProcess::LostExitCode));
}

} // namespace

CUpdateRun::CUpdateRun(
    const UpdateDescription& description, CTrustedFolders folders, bool requireSignatures, bool allowDowngrade)
    : m_target(std::move(folders))
    , m_trust(requireSignatures, allowDowngrade)
{
    // Installs come first in description order, then AutoRun entries, then AfterVerupRun programs.
    for (const UpdateEntry& entry : description.entries)
        if (entry.kind != UpdateEntry::AutoRun)
            m_steps.push_back(entry);
    for (const UpdateEntry& entry : description.entries)
        if (entry.kind == UpdateEntry::AutoRun)
            AddStart(m_steps, entry);
    for (const UpdateEntry& entry : description.entries) {
        if (entry.kind == UpdateEntry::Program && !entry.afterRun.empty()) {
            // The made-up start has an empty Param. For example, an EXE whose AfterVerupRun is
            // "/opt/p/P", together with an AutoRun entry for "/opt/p/P" with no Param, yields one
            // start.
            UpdateEntry start;
            start.kind = UpdateEntry::AutoRun;
            start.fileName = entry.afterRun;
            AddStart(m_steps, std::move(start));
        }
    }
}

bool CUpdateRun::Run(IUpdateObserver& observer) const
{
    bool allSucceeded = true;
    std::set<std::string> installed;
    for (std::size_t step = 0; step < m_steps.size(); ++step) {
        observer.StepStarted(step);
        const UpdateEntry& entry = m_steps[step];
        std::string message;
        const bool succeeded = entry.kind == UpdateEntry::AutoRun ? Start(entry, installed, message)
                                                                  : Install(entry, installed, message);
        // A failed step does not stop later ones, but a start of a program whose install failed is
        // refused, because it never reached `installed`.
        allSucceeded = allSucceeded && succeeded;
        observer.StepFinished(step, succeeded, message);
    }
    return allSucceeded;
}

bool CUpdateRun::Install(const UpdateEntry& entry, std::set<std::string>& installed, std::string& message) const
{
    InstallPlace place;
    if (!m_target.Resolve(entry, place, message))
        return false;
    if (entry.downloadUrl.empty()) {
        message = "no DownloadURL says where the file comes from";
        return false;
    }
    // The place and the URL are checked before anything is downloaded.
    if (!Download(entry, place, message))
        return false;
    const std::string path = place.Path();
    // The path is recorded once the file is committed and before registration, so a component
    // whose registration fails still counts as installed.
    installed.insert(path);
    if (entry.kind == UpdateEntry::Component && entry.registerServer && !Register(path, message))
        return false;
    message
        = (entry.registerServer && entry.kind == UpdateEntry::Component ? "installed and registered " : "installed ")
        + path;
    return true;
}

bool CUpdateRun::Download(const UpdateEntry& entry, const InstallPlace& place, std::string& message) const
{
    const std::string path = place.Path();
    CPlacedFile file;
    std::string error;
    if (!file.Open(place, error)) {
        message = error;
        return false;
    }
    std::size_t received = 0;
    bool tooLong = false;
    int code = 0;
    std::string errorText;
    const bool fetched = CVelInternet().FetchBody(
        entry.downloadUrl,
        [&](std::string_view piece) {
            // Returning false from this callback is how the size cap or a write error is reported
            // to FetchBody.
            received += piece.size();
            // The cap counts the current piece, so a piece that crosses it is not written:
            // 268435455 bytes received plus a 2-byte piece exceed 268435456.
            tooLong = received > MaxDownloadSize;
            return !tooLong && file.Write(piece);
        },
        code, errorText);
    if (tooLong)
        errorText = "longer than " + std::to_string(MaxDownloadSize) + " bytes";
    if (!fetched) {
        message = "download of " + entry.downloadUrl + " failed: " + errorText + "; " + path + " is unchanged";
        return false;
    }
    // The trust check reads the part file before it is committed, so a refused download never
    // reaches the target.
    if (!m_trust.Admits(entry, path, file, message)) {
        message += "; " + path + " is unchanged";
        return false;
    }
    // Only programs get the run bit; a Commit failure fills `message`.
    return file.Commit(entry.kind == UpdateEntry::Program, message);
}

bool CUpdateRun::Register(const std::string& path, std::string& message)
{
    const std::string regsvr = sys::FindProgram("regsvr");
    if (regsvr.empty()) {
        message = "regsvr is neither in the system directory nor on PATH, so " + path + " is not registered";
        return false;
    }
    sys::SpawnRequest request;
    request.program = regsvr;
    // argv[0] is "regsvr"; "/s" asks for a silent registration.
    request.arguments = { "regsvr", "/s", path };
    const sys::SpawnResult started = sys::Spawn(request);
    // A spawn failure gives -1, which is reported as a failure with exit code -1.
    const int exitCode = WaitForExit(started.pid);
    if (exitCode != 0) {
        message = "regsvr /s " + path + " failed (exit code " + std::to_string(exitCode) + ")";
        return false;
    }
    return true;
}

bool CUpdateRun::Start(const UpdateEntry& entry, const std::set<std::string>& installed, std::string& message) const
{
    std::string program;
    // The name must normalize and either match a path that this run installed or name the caller,
    // in its written or resolved form.
    if (!NormalPath(entry.fileName, program)
        || !(installed.contains(program) || m_target.Folders().IsCaller(program))) {
        message = "'" + entry.fileName
            + "' is neither a program this upgrade installed nor the program that started it; it is not started";
        return false;
    }
    struct stat status { };
    // stat follows links; the target must be a regular file that this process may execute.
    if (stat(program.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(program.c_str(), X_OK) != 0) {
        message = "there is no program " + program + " to start";
        return false;
    }
    sys::SpawnRequest request;
    request.program = program;
    if (m_target.Folders().IsCaller(program)) {
        // The program that asked for the upgrade comes back as the user
        // started it; a description never chooses its options.
        request.arguments = m_target.Folders().CallerArguments();
        // The caller's own arguments follow its full path as argv[0].
        request.arguments.insert(request.arguments.begin(), program);
    } else {
        request.arguments = sys::SplitCommandLine(" " + entry.param);
        // Whatever the split gives first is replaced by the full path, so the program never
        // chooses its own argv[0]; an empty split gives just the path.
        if (request.arguments.empty())
            request.arguments.push_back(program);
        else
            request.arguments.front() = program;
        for (std::size_t i = 1; i < request.arguments.size(); ++i) {
            // Any argument from index 1 that starts with "-" refuses the whole start: Param
            // "--reset" is refused, while "notes.txt" is passed.
            if (request.arguments[i].starts_with("-")) {
                message = "Param '" + entry.param + "' holds the option '" + request.arguments[i] + "'; " + program
                    + " is not started with options from a description";
                return false;
            }
        }
    }
    const sys::SpawnResult started = sys::Spawn(request);
    if (started.pid < 0) {
        message = program + " cannot be started (error " + std::to_string(started.error) + ")";
        return false;
    }
    // The program is not waited for, so the run goes on while it runs.
    sys::ReapInBackground(started.pid);
    message = "started " + program;
    return true;
}

} // namespace verup
