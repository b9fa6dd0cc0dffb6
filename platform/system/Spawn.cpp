/*
 * Starts child processes with posix_spawn from a request that gives the file, the argument vector,
 * the environment, the working folder and whether descriptors are inherited. It also finds a
 * program by name in the suite's system directory and then in PATH. Callers that will not wait for
 * a child can hand its pid to ReapInBackground.
 */
#include "platform/system/Spawn.h"

#include "platform/base/Errors.h"
#include "platform/system/ErrnoError.h"
#include "platform/system/SuiteRoot.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's own environment, passed to the child when the request does not supply one.
extern char** environ;

namespace {

// The pointers point into `strings`, so that vector must outlive the result; the trailing null
// ends the list as execve-style calls require.
std::vector<char*> PointerVector(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& text : strings)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat status { };
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Owns the file actions of one spawn.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

} // namespace

namespace sys {

SpawnResult Spawn(const SpawnRequest& request)
{
    // An empty argument vector would leave the child without argv[0].
    if (request.program.empty() || request.arguments.empty())
        return { -1, ERROR_INVALID_PARAMETER };

    // The program path is resolved before the child changes folder.
    std::error_code ignored;
    // On failure absolute() yields an empty path, and the request's path is then used unchanged.
    std::string program = std::filesystem::absolute(request.program, ignored).string();
    if (program.empty())
        program = request.program;

    FileActions actions;
    // Any nonzero result from the file-action calls is reported as a memory error, whatever its
    // cause.
    if (!request.folder.empty() && posix_spawn_file_actions_addchdir_np(actions.Get(), request.folder.c_str()) != 0)
        return { -1, ERROR_NOT_ENOUGH_MEMORY };
    // Closing from 3 upward keeps only descriptors 0, 1 and 2 in the child.
    if (!request.inheritFiles && posix_spawn_file_actions_addclosefrom_np(actions.Get(), 3) != 0)
        return { -1, ERROR_NOT_ENOUGH_MEMORY };

    std::vector<char*> argv = PointerVector(request.arguments);
    std::vector<char*> envp;
    if (request.useEnvironment)
        envp = PointerVector(request.environment);

    pid_t pid = -1;
    // posix_spawn returns its error number directly instead of setting errno, so that value is
    // what gets mapped.
    int error = posix_spawn(
        &pid, program.c_str(), actions.Get(), nullptr, argv.data(), request.useEnvironment ? envp.data() : environ);
    if (error != 0)
        return { -1, ErrorFromErrno(error) };
    return { pid, ERROR_SUCCESS };
}

std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return {};
    // A name with a slash is returned without checking that it exists or is executable.
    if (name.find('/') != std::string::npos)
        return name;
    std::vector<std::string> folders;
    // The system directory comes first, so a suite program there shadows one of the same name in
    // PATH.
    if (std::string system = SystemDirectory(); !system.empty())
        folders.push_back(system);
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (true) {
            std::size_t colon = rest.find(':');
            // An empty or relative entry would search wherever the caller
            // happens to stand; only absolute folders are searched.
            if (std::string folder(rest.substr(0, colon)); folder.starts_with('/'))
                folders.push_back(std::move(folder));
            // A trailing colon leaves an empty last entry, which the absolute-path check has
            // already skipped.
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder + "/" + name;
        // stat follows links, so a link to an executable regular file qualifies.
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

void ReapInBackground(pid_t pid)
{
    // The detached thread holds only the pid; it retries when a signal interrupts waitpid and ends
    // on any other error.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
}

} // namespace sys
