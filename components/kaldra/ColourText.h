#pragma once

// Colours in the bindings' XML: "#" and two upper-case hexadecimal digits
// each for red, green and blue.

#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace kaldra {

std::string ColourText(COLORREF colour);
// Exactly seven characters starting with "#" and six hexadecimal digits give
// that colour; anything else reads as white.
COLORREF ParseColourText(std::string_view text);

} // namespace kaldra
