#pragma once

// The visible part of a report: where the headers end, how many rows and
// columns stay fixed at the top and left, how far the rest is scrolled, and
// from that where each cell lands on screen and which cell lies under a point.
// Coordinates are the viewport's pixels, (0, 0) at its top-left corner.

#include "outside/tessel/base/CellRange.h"

#include <QRect>
#include <QSize>

#include <vector>

namespace tessel {

class CGridGeometry;

class CViewport {
public:
    enum class Part { None, Corner, ColumnHeader, RowHeader, Cell };
    struct Hit {
        Part part = Part::None;
        int row = 0;
        int col = 0;
    };
    // A rectangle of the viewport and the rows and columns painted in it.
    struct Pane {
        QRect clip;
        int firstRow = 1;
        int lastRow = 0;
        int firstCol = 1;
        int lastCol = 0;
    };

    static constexpr int RowHeaderWidth = 46;
    static constexpr int ColumnHeaderHeight = 22;

    explicit CViewport(const CGridGeometry& geometry);

    void SetSize(QSize size) { m_size = size; }
    QSize Size() const { return m_size; }
    void SetHeaders(bool shown) { m_headers = shown; }
    bool Headers() const { return m_headers; }
    // Clamped to the report's size.
    void SetFrozen(int rows, int cols);
    int FrozenRows() const { return m_frozenRows; }
    int FrozenCols() const { return m_frozenCols; }
    void SetScroll(int x, int y);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    // How far the scrolling part can move.
    int MaxScrollX() const;
    int MaxScrollY() const;

    int HeaderWidth() const { return m_headers ? RowHeaderWidth : 0; }
    int HeaderHeight() const { return m_headers ? ColumnHeaderHeight : 0; }
    int FrozenWidth() const;
    int FrozenHeight() const;

    // Screen position of a column's left edge and a row's top edge.
    int X(int col) const;
    int Y(int row) const;
    // The rectangle of a cell range (a merge, say) on screen, edges inclusive
    // as Qt counts them.
    QRect RectOf(const CellRange& range) const;
    // Where a cell area is painted on screen (CGridGeometry::PaintRect, moved
    // to the area's place on screen).
    QRect PaintRect(const CellRange& area) const;
    Hit HitTest(QPoint point) const;

    // The fixed corner, the fixed rows, the fixed columns and the scrolling
    // part, each clipped to the viewport; panes without rows or columns left out.
    std::vector<Pane> Panes() const;
    // Scroll offsets that bring the range into the scrolling part.
    QPoint ScrollToShow(const CellRange& range) const;

private:
    int ColAtX(int x) const;
    int RowAtY(int y) const;

    const CGridGeometry& m_geometry;
    QSize m_size;
    bool m_headers = true;
    int m_frozenRows = 0;
    int m_frozenCols = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
};

} // namespace tessel
