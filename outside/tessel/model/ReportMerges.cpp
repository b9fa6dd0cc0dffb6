// CReport: merging cells, dissolving merges and splitting a cell in two.

#include "outside/tessel/model/Report.h"

#include <algorithm>

namespace tessel {

// Refuses empty and single-cell ranges, ranges past the report's edges and any range that overlaps
// an existing merge by even one cell, so the merges added here never overlap. On success the range
// is appended and views are told the structure changed.
bool CReport::Merge(const CellRange& range)
{
    if (range.IsEmpty() || range.IsSingleCell() || range.top < 1 || range.left < 1 || range.bottom > Rows()
        || range.right > Cols())
        return false;
    for (const CellRange& merge : m_merges) {
        if (merge.Intersects(range))
            return false;
    }
    m_merges.push_back(range);
    NotifyStructure();
    return true;
}

// A merge is found by its top-left corner only. A cell inside a merge that is not its corner
// returns false and changes nothing.
bool CReport::Unmerge(int row, int col)
{
    auto found = std::find_if(
        m_merges.begin(), m_merges.end(), [&](const CellRange& m) { return m.top == row && m.left == col; });
    if (found == m_merges.end())
        return false;
    m_merges.erase(found);
    NotifyStructure();
    return true;
}

CellRange CReport::MergeAt(int row, int col) const
{
    for (const CellRange& merge : m_merges) {
        if (merge.Contains(row, col))
            return merge;
    }
    // {1, 1, 0, 0} is the empty range, which callers test with IsEmpty to mean the cell lies in no
    // merge.
    return { 1, 1, 0, 0 };
}

CellRange CReport::AreaAt(int row, int col) const
{
    CellRange merge = MergeAt(row, col);
    return merge.IsEmpty() ? CellRange::Single(row, col) : merge;
}

bool CReport::SplitCell(int row, int col)
{
    if (!IsInside(row, col))
        return false;
    CellRange area = AreaAt(row, col);
    if (area.ColCount() >= 2) {
        // A merge across several columns splits into a left and a right part.
        int leftWidth = (area.ColCount() + 1) / 2;
        CellRange leftPart { area.top, area.left, area.bottom, area.left + leftWidth - 1 };
        CellRange rightPart { area.top, area.left + leftWidth, area.bottom, area.right };
        // Here area came from MergeAt, since a single cell has only one column, so find locates it
        // in m_merges.
        m_merges.erase(std::find(m_merges.begin(), m_merges.end(), area));
        for (const CellRange& part : { leftPart, rightPart }) {
            // A part one column wide but several rows tall stays a merge; only a part that is a
            // single cell is dropped.
            if (!part.IsSingleCell())
                m_merges.push_back(part);
        }
        NotifyStructure();
        return true;
    }
    if (!IsAllowedSize(Rows(), static_cast<long long>(Cols()) + 1))
        return false;
    // One column becomes two: a new column after it, which every other row
    // covers by merging across both, so only this cell's rows gain a cell.
    int column = area.left;
    int width = ColWidth(column);
    Cell source = CellAt(area.top, area.left);
    ShiftStructure({ Axis::Columns, column + 1, 1 }, nullptr);
    for (CellRange& merge : m_merges) {
        // Merges ending at this column were not moved by the insertion after it; widening them
        // keeps each one covering the whole old column.
        if (merge.right == column && merge != area)
            merge.right = column + 1;
    }
    for (int r = 1; r <= Rows(); ++r) {
        if (r >= area.top && r <= area.bottom)
            continue;
        if (MergeAt(r, column).IsEmpty())
            m_merges.push_back({ r, column, r, column + 1 });
    }
    if (area.RowCount() >= 2)
        m_merges.push_back({ area.top, column + 1, area.bottom, column + 1 });
    // The original column keeps the larger half: a width of 75 gives 38 here and 37 to the new
    // column.
    m_colWidths[column - 1] = std::max(width - width / 2, 0);
    m_colWidths[column] = width / 2;
    Cell added;
    added.format = source.format;
    StoreCell(area.top, column + 1, added);
    NotifyStructure();
    NotifySizes();
    return true;
}

} // namespace tessel
