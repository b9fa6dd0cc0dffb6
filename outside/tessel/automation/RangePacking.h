#pragma once

// Ranges as the grid's window messages carry them: top row << 24 | left
// column << 16 | bottom row << 8 | right column, eight bits each. Rows and
// columns above 255 do not fit and are cut to 255.

#include "outside/tessel/base/CellRange.h"
#include "platform/base/Types.h"

namespace tessel {

// 0 for an empty range.
DWORD PackRange(const CellRange& range);
CellRange UnpackRange(DWORD packed);
// Each value cut to its low byte, as a sender packs a range that does not fit.
DWORD PackRangeLowBytes(const CellRange& range);
// A range carried in full by two message values: top << 32 | left and
// bottom << 32 | right, 32-bit signed values each.
CellRange UnpackFullRange(WPARAM topLeft, LPARAM bottomRight);

} // namespace tessel
