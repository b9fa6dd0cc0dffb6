#pragma once

// The messages the editors send to the grid window. A mark range travels
// packed in one byte per row and column, each value cut to its low byte; a
// range with a value outside 0-255 is sent in full just before, in a message
// of our own that the grid takes for the packed message right after it.

#include "platform/base/Types.h"

#include <cstdint>

namespace kaldra {

constexpr UINT UM_GRID_GOTO_CELL = 0x1402; // wParam row, lParam column
constexpr UINT UM_GRID_MARK_RANGE = 0x1403; // wParam packed range, lParam colour << 8 | action
constexpr UINT UM_GRID_GET_SELECTION = 0x1404; // answers the packed selection

// Colour and action codes of UM_GRID_MARK_RANGE.
constexpr LPARAM MarkRangeOutline = 0x00FF0003;
constexpr LPARAM MarkRangeFill = 0x00FF0001;
constexpr LPARAM MarkOldColumn = static_cast<LPARAM>(0xFF808002u);
constexpr LPARAM MarkNewColumn = static_cast<LPARAM>(0xFF808001u);
constexpr LPARAM MarkClear = 3;

// Carries the range of the UM_GRID_MARK_RANGE that follows in full: wParam
// top row << 32 | left column, lParam bottom row << 32 | right column, each
// a 32-bit signed value.
constexpr UINT UM_GRID_MARK_RANGE_FULL = 0x1405;

constexpr DWORD LowByte(long long value)
{
    return static_cast<DWORD>(value) & 0xFF;
}

constexpr DWORD PackRange(long long top, long long left, long long bottom, long long right)
{
    return LowByte(top) << 24 | LowByte(left) << 16 | LowByte(bottom) << 8 | LowByte(right);
}

constexpr bool FitsByte(long long value)
{
    return value >= 0 && value <= 255;
}

constexpr WPARAM PackPair(long long high, long long low)
{
    return static_cast<WPARAM>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
}

struct GridRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

constexpr GridRange UnpackRange(DWORD packed)
{
    return { static_cast<int>(packed >> 24 & 0xFF), static_cast<int>(packed >> 16 & 0xFF),
        static_cast<int>(packed >> 8 & 0xFF), static_cast<int>(packed & 0xFF) };
}

} // namespace kaldra
