#pragma once

// Positions and rectangles of the report. Rows and columns are 1-based, as the
// automation surface and the files count them; 0 means "none".

#include <compare>

namespace tessel {

struct CellAddress {
    int row = 0;
    int col = 0;

    bool IsValid() const { return row > 0 && col > 0; }
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
    friend auto operator<=>(const CellAddress&, const CellAddress&) = default;
};

// A rectangle of cells, corners included. A range whose bottom is above its top
// (or right left of its left) is empty.
struct CellRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    static CellRange Single(int row, int col) { return { row, col, row, col }; }
    // The rectangle spanned by two corners given in any order.
    static CellRange Spanning(CellAddress a, CellAddress b);

    bool IsEmpty() const { return bottom < top || right < left; }
    bool IsSingleCell() const { return top == bottom && left == right; }
    bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool Contains(const CellRange& other) const;
    bool Intersects(const CellRange& other) const;
    int RowCount() const { return IsEmpty() ? 0 : bottom - top + 1; }
    int ColCount() const { return IsEmpty() ? 0 : right - left + 1; }
    CellAddress TopLeft() const { return { top, left }; }

    friend bool operator==(const CellRange&, const CellRange&) = default;
};

} // namespace tessel
