#pragma once

// The system table of a compiled help file ("/#SYSTEM"): a 4-byte version and
// then records of a 16-bit code, a 16-bit length and that many bytes, all
// little-endian. The viewer needs the names of the contents and index files,
// the default topic, the title and the language.

#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace help {

struct HelpSystemInfo {
    std::string contentsFile; // code 0
    std::string indexFile; // code 1
    std::string defaultTopic; // code 2
    std::string title; // code 3
    LCID language = 0; // first field of code 4

    // Nothing when the table is shorter than its version or a record runs
    // past its end. Unknown codes are skipped.
    static std::optional<HelpSystemInfo> Parse(std::string_view table);
};

} // namespace help
