#pragma once

// What Pressel knows of its own file: where it is and the version its record
// carries.

#include "platform/base/Types.h"

#include <array>
#include <optional>
#include <string>

namespace pressel {

// The full path of the component's file.
std::string ComponentPath();

// Major, minor, release and build of the file's fixed version record; nothing
// when the record cannot be read.
std::optional<std::array<WORD, 4>> ComponentVersion();

// The four numbers joined by dots: "1.0.0.1".
std::string DottedVersion(const std::array<WORD, 4>& version);

} // namespace pressel
