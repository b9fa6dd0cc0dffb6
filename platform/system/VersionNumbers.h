#pragma once

// The four numbers of a version (major, minor, release, build), read strictly:
// where a version decides whether a file may be installed, a text that is not
// plainly a version must not read as one.

#include "platform/base/Types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

using VersionNumbers = std::array<WORD, 4>;

// "1.0.0.3" or "1,0,0,3": one to four decimal numbers of at most 65535,
// separated by "." or ",", blanks around the whole allowed; missing numbers
// are 0. Nothing for any other text.
std::optional<VersionNumbers> ParseVersionNumbers(std::string_view text);

// The numbers of the file's version record; nothing when it carries none.
std::optional<VersionNumbers> FileVersionNumbers(const std::string& path);
// The same for a file's bytes held in memory.
std::optional<VersionNumbers> BytesVersionNumbers(std::string_view bytes);

// "1.0.0.3"
std::string VersionText(const VersionNumbers& version);

} // namespace sys
