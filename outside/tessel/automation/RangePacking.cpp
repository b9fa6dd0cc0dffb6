#include "outside/tessel/automation/RangePacking.h"

#include <algorithm>

namespace tessel {

DWORD PackRange(const CellRange& range)
{
    if (range.IsEmpty() || range.top < 1 || range.left < 1)
        return 0;
    const auto byte = [](int value) { return static_cast<DWORD>(std::clamp(value, 0, 255)); };
    return byte(range.top) << 24 | byte(range.left) << 16 | byte(range.bottom) << 8 | byte(range.right);
}

CellRange UnpackRange(DWORD packed)
{
    return { static_cast<int>(packed >> 24 & 0xFF), static_cast<int>(packed >> 16 & 0xFF),
        static_cast<int>(packed >> 8 & 0xFF), static_cast<int>(packed & 0xFF) };
}

} // namespace tessel
