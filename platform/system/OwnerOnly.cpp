/*
 * Removes the group's and others' permissions from an existing path that the effective user owns,
 * leaving the root, missing paths and sticky folders untouched.
 */
#include "platform/system/OwnerOnly.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sys {

bool KeepToOwner(const std::string& path)
{
    struct stat status { };
    if (path.empty() || path == "/" || stat(path.c_str(), &status) != 0)
        return false;
    if (status.st_uid != geteuid() || (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX)))
        return false;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    // The mask 07700 keeps the owner's bits and setuid, setgid and sticky, and drops the file-type
    // bits and every group and other bit: 0755 becomes 0700.
    return chmod(path.c_str(), status.st_mode & 07700) == 0;
}

} // namespace sys
