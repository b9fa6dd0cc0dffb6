/*
 * Places the suite root from environment variables, falling back to the home folder, and makes
 * sure it exists and is kept to its owner. The system directory is derived from it.
 * GetSystemDirectoryA then copies that path into a caller's buffer under the platform's
 * buffer-size convention.
 */
#include "platform/system/SuiteRoot.h"

#include "platform/base/Errors.h"
#include "platform/system/OwnerOnly.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

std::string HomeDirectory()
{
    std::string home = NonEmptyVariable("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    // Used only when neither HOME nor the password entry gives a folder.
    return "/tmp";
}

std::string ConfiguredRoot()
{
    std::string root = NonEmptyVariable("PLINTH_ROOT");
    if (!root.empty())
        return root;
    std::string dataHome = NonEmptyVariable("XDG_DATA_HOME");
    if (!dataHome.empty())
        return dataHome + "/plinth";
    return HomeDirectory() + "/.local/share/plinth";
}

std::string EnsureDirectory(std::string path)
{
    std::error_code error;
    // The creation error is ignored; whether a folder exists afterwards decides the result.
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path, error))
        return {};
    return path;
}

} // namespace

namespace sys {

std::string SuiteRoot()
{
    std::string root = EnsureDirectory(ConfiguredRoot());
    // Created, or left by an older suite, open to others: the owner's alone.
    if (!root.empty())
        KeepToOwner(root);
    return root;
}

std::string SystemDirectory()
{
    std::string root = SuiteRoot();
    // Each call runs SuiteRoot again, so the root is created and tightened again as well.
    return root.empty() ? std::string() : EnsureDirectory(root + "/system");
}

} // namespace sys

UINT GetSystemDirectoryA(LPSTR buffer, UINT size)
{
    std::string directory = sys::SystemDirectory();
    if (directory.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    // The buffer needs room for the NUL too: "/r/system" has 9 characters, so any size up to 9
    // returns 10 and copies nothing.
    if (!buffer || size <= directory.size())
        return static_cast<UINT>(directory.size() + 1);
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return static_cast<UINT>(directory.size());
}
