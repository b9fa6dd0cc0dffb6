/*
 * Normalises corners and tests whole rectangles. An empty range never contains or intersects
 * anything, even when its corners lie inside the other range.
 */
#include "outside/tessel/base/CellRange.h"

#include <algorithm>

namespace tessel {

CellRange CellRange::Spanning(CellAddress a, CellAddress b)
{
    // For example, corners (5,2) and (3,7) give top 3, left 2, bottom 5 and right 7.
    return { std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col) };
}

bool CellRange::Contains(const CellRange& other) const
{
    return !other.IsEmpty() && other.top >= top && other.bottom <= bottom && other.left >= left && other.right <= right;
}

bool CellRange::Intersects(const CellRange& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return false;
    return other.top <= bottom && other.bottom >= top && other.left <= right && other.right >= left;
}

} // namespace tessel
