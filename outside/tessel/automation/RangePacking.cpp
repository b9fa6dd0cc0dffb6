/*
 * Packs cell ranges into a DWORD, one byte per edge, and unpacks them; a wider 64-bit pair form is
 * also unpacked.
 */
#include "outside/tessel/automation/RangePacking.h"

#include <algorithm>
#include <cstdint>

namespace tessel {

DWORD PackRange(const CellRange& range)
{
    // Ranges that are empty or start before row or column 1 give 0, and 0 unpacks as the range {
    // 0, 0, 0, 0 }.
    if (range.IsEmpty() || range.top < 1 || range.left < 1)
        return 0;
    // Clamping cuts large values to 255: a bottom row of 300 packs as 255.
    const auto byte = [](int value) { return static_cast<DWORD>(std::clamp(value, 0, 255)); };
    // Top 2, left 3, bottom 4, right 5 pack as 0x02030405.
    return byte(range.top) << 24 | byte(range.left) << 16 | byte(range.bottom) << 8 | byte(range.right);
}

CellRange UnpackRange(DWORD packed)
{
    return { static_cast<int>(packed >> 24 & 0xFF), static_cast<int>(packed >> 16 & 0xFF),
        static_cast<int>(packed >> 8 & 0xFF), static_cast<int>(packed & 0xFF) };
}

DWORD PackRangeLowBytes(const CellRange& range)
{
    // Masking keeps only the low byte rather than clamping: 300 packs as 44.
    const auto byte = [](int value) { return static_cast<DWORD>(value) & 0xFF; };
    return byte(range.top) << 24 | byte(range.left) << 16 | byte(range.bottom) << 8 | byte(range.right);
}

CellRange UnpackFullRange(WPARAM topLeft, LPARAM bottomRight)
{
    // The int32_t casts keep the sign: a half of 0xFFFFFFFF reads as -1.
    const auto high = [](uint64_t pair) { return static_cast<int>(static_cast<int32_t>(pair >> 32)); };
    const auto low = [](uint64_t pair) { return static_cast<int>(static_cast<int32_t>(pair & 0xFFFFFFFF)); };
    const auto bottom = static_cast<uint64_t>(bottomRight);
    return { high(topLeft), low(topLeft), high(bottom), low(bottom) };
}

} // namespace tessel
