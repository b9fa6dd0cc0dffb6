#pragma once

// The palette's 40 colours in cell order (row by row, 8 to a row), each with
// the name its cell shows as a tool tip.

#include "platform/base/Types.h"

#include <array>

namespace colour {

struct PaletteColour {
    COLORREF colour;
    const char* name;
};

constexpr int PaletteCellCount = 40;
constexpr int PaletteColumns = 8;

// The value that stands for "the default colour" (drawn as button face).
constexpr COLORREF DefaultColour = 0xFF000000;

const std::array<PaletteColour, PaletteCellCount>& PaletteColours();

// The first cell holding the colour, or -1.
int PaletteIndexOf(COLORREF colour);

} // namespace colour
