#pragma once

// The messages the editors send to the grid window, and the packing of rows
// and columns into their values: one byte each, a value outside 0-255 is
// held at the nearest end instead of spilling into the next cell's byte.

#include "platform/base/Types.h"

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

constexpr DWORD ClampToByte(long long value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : static_cast<DWORD>(value));
}

constexpr DWORD PackRange(long long top, long long left, long long bottom, long long right)
{
    return ClampToByte(top) << 24 | ClampToByte(left) << 16 | ClampToByte(bottom) << 8 | ClampToByte(right);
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
