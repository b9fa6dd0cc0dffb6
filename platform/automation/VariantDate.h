#pragma once

// Dates inside variants as text: "YYYY-MM-DD", a time "HH:MM:SS" alone, or both.

#include "platform/base/Types.h"

#include <optional>
#include <string>

namespace automation::conversion {

std::string FormatDate(double date);

// Reads "YYYY-MM-DD", "YYYY/MM/DD", either followed by a time, or a time
// "HH:MM[:SS]" alone, without blanks around it; nothing for other text or a
// day that does not exist.
std::optional<double> ParseDate(const std::string& text);

} // namespace automation::conversion
