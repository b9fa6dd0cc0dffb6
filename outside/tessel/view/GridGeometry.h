#pragma once

// Where rows and columns lie, in pixels from the top-left of the report (no
// headers, no scrolling): running sums of the report's sizes, so that finding
// the row under a point or the top of a row costs a binary search, whatever
// the report's size.

#include "outside/tessel/base/CellRange.h"

#include <QRect>

#include <vector>

namespace tessel {

class CReport;

class CGridGeometry {
public:
    // Reads the sizes again (after the report's sizes or structure changed).
    void Rebuild(const CReport& report);

    int Rows() const { return static_cast<int>(m_rowEdges.size()) - 1; }
    int Cols() const { return static_cast<int>(m_colEdges.size()) - 1; }
    int RowTop(int row) const { return m_rowEdges[Clamp(row, Rows())]; }
    int RowBottom(int row) const { return RowTop(row + 1); }
    int ColLeft(int col) const { return m_colEdges[Clamp(col, Cols())]; }
    int ColRight(int col) const { return ColLeft(col + 1); }
    int Height() const { return m_rowEdges.back(); }

    // Where a cell area is painted, on the screen and on paper alike: its
    // rows and columns without the grid line along its right and bottom edge.
    QRect PaintRect(const CellRange& area) const
    {
        return QRect(
            QPoint(ColLeft(area.left), RowTop(area.top)), QPoint(ColRight(area.right) - 2, RowBottom(area.bottom) - 2));
    }
    int Width() const { return m_colEdges.back(); }

    // The row (column) that holds the pixel, skipping hidden ones; the first
    // or last one for pixels outside.
    int RowAt(int y) const { return IndexAt(m_rowEdges, y); }
    int ColAt(int x) const { return IndexAt(m_colEdges, x); }

private:
    // Edge index of a 1-based row or column; row Rows() + 1 is the bottom edge.
    static int Clamp(int index, int count);
    static int IndexAt(const std::vector<int>& edges, int position);

    std::vector<int> m_rowEdges { 0 };
    std::vector<int> m_colEdges { 0 };
};

} // namespace tessel
