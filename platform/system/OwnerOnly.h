#pragma once

// The suite root and the registry store hold registrations, settings and
// the programs that upgrades run: nobody but their owner may read or change
// them. KeepToOwner takes the group's and others' permissions off an
// existing file or folder of the current user, which also tightens what an
// older suite created more openly.

#include <string>

namespace sys {

// False when the permissions could not be read or changed. A folder shared by
// design (with the sticky bit, as /tmp has), the file system's root and
// anything of another user are left alone.
bool KeepToOwner(const std::string& path);

} // namespace sys
