/*
 * Maps between report coordinates from CGridGeometry and viewport pixels, for a layout of header
 * strips, frozen rows and columns, and a scrolling part. A column's screen x is the header width
 * plus its report left edge, less the horizontal scroll when the column lies past the frozen ones.
 * ColAtX and RowAtY invert that, and HitTest, Panes and ScrollToShow build on both. The geometry
 * is held by reference. SetScroll clamps against the size and frozen counts current when it runs,
 * so those are set first.
 */
#include "outside/tessel/view/Viewport.h"

#include "outside/tessel/view/GridGeometry.h"

#include <algorithm>

namespace tessel {

CViewport::CViewport(const CGridGeometry& geometry)
    : m_geometry(geometry)
{
}

void CViewport::SetFrozen(int rows, int cols)
{
    // Freezing more rows or columns than the report has is cut down to all of them.
    m_frozenRows = std::clamp(rows, 0, m_geometry.Rows());
    m_frozenCols = std::clamp(cols, 0, m_geometry.Cols());
}

void CViewport::SetScroll(int x, int y)
{
    m_scrollX = std::clamp(x, 0, MaxScrollX());
    m_scrollY = std::clamp(y, 0, MaxScrollY());
}

int CViewport::MaxScrollX() const
{
    // room is the width left for the scrolling columns, and the maximum scroll is their width less
    // that room. Example: a viewport 546 wide with header 46, frozen columns 100 and a report 1000
    // wide gives room 400 and a maximum of 900 - 400 = 500.
    const int room = m_size.width() - HeaderWidth() - FrozenWidth();
    return std::max(0, m_geometry.Width() - FrozenWidth() - std::max(0, room));
}

int CViewport::MaxScrollY() const
{
    const int room = m_size.height() - HeaderHeight() - FrozenHeight();
    // This works as MaxScrollX does, vertically. A negative room, when the header and frozen rows
    // fill the viewport, counts as 0.
    return std::max(0, m_geometry.Height() - FrozenHeight() - std::max(0, room));
}

int CViewport::FrozenWidth() const
{
    // The report left edge of the first unfrozen column equals the total width of the frozen ones.
    return m_geometry.ColLeft(m_frozenCols + 1);
}

int CViewport::FrozenHeight() const
{
    return m_geometry.RowTop(m_frozenRows + 1);
}

int CViewport::X(int col) const
{
    // Example: headers shown, column 5 at report x 400, 2 frozen columns and a scroll of 150 give
    // 46 + 400 - 150 = 296. Frozen columns ignore the scroll.
    return HeaderWidth() + m_geometry.ColLeft(col) - (col > m_frozenCols ? m_scrollX : 0);
}

int CViewport::Y(int row) const
{
    return HeaderHeight() + m_geometry.RowTop(row) - (row > m_frozenRows ? m_scrollY : 0);
}

QRect CViewport::RectOf(const CellRange& range) const
{
    // The size comes from the edges of the column and row just past the range, so it includes
    // every column and row inside it.
    const int width = m_geometry.ColLeft(range.right + 1) - m_geometry.ColLeft(range.left);
    const int height = m_geometry.RowTop(range.bottom + 1) - m_geometry.RowTop(range.top);
    return QRect(X(range.left), Y(range.top), width, height);
}

QRect CViewport::PaintRect(const CellRange& area) const
{
    const QRect inReport = m_geometry.PaintRect(area);
    // This keeps the size of the geometry's paint rect and moves its top-left corner to the area's
    // top-left on screen.
    return inReport.translated(X(area.left) - inReport.left(), Y(area.top) - inReport.top());
}

int CViewport::ColAtX(int x) const
{
    const int inside = x - HeaderWidth();
    // A point within the frozen width maps straight to report x. Beyond it the scroll is added
    // back, undoing X().
    return m_geometry.ColAt(inside < FrozenWidth() ? inside : inside + m_scrollX);
}

int CViewport::RowAtY(int y) const
{
    const int inside = y - HeaderHeight();
    return m_geometry.RowAt(inside < FrozenHeight() ? inside : inside + m_scrollY);
}

CViewport::Hit CViewport::HitTest(QPoint point) const
{
    // Points outside the viewport hit nothing.
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_size.width() || point.y() >= m_size.height())
        return {};
    const bool inColumnHeader = point.y() < HeaderHeight();
    const bool inRowHeader = point.x() < HeaderWidth();
    if (inColumnHeader && inRowHeader)
        return { Part::Corner, 0, 0 };
    // The right side reduces to the report's width less the scroll: the screen edge where the
    // report ends, measured from the header.
    const bool pastRight = point.x() - HeaderWidth() >= FrozenWidth() + m_geometry.Width() - FrozenWidth() - m_scrollX;
    const bool pastBottom
        = point.y() - HeaderHeight() >= FrozenHeight() + m_geometry.Height() - FrozenHeight() - m_scrollY;
    // Header strips beyond the report's end are no hit, so presses there select nothing.
    if (inColumnHeader)
        return pastRight ? Hit {} : Hit { Part::ColumnHeader, 0, ColAtX(point.x()) };
    if (inRowHeader)
        return pastBottom ? Hit {} : Hit { Part::RowHeader, RowAtY(point.y()), 0 };
    if (pastRight || pastBottom)
        return {};
    return { Part::Cell, RowAtY(point.y()), ColAtX(point.x()) };
}

std::vector<CViewport::Pane> CViewport::Panes() const
{
    const int left = HeaderWidth();
    const int top = HeaderHeight();
    const int frozenRight = left + FrozenWidth();
    const int frozenBottom = top + FrozenHeight();
    const int right = m_size.width();
    const int bottom = m_size.height();
    const int rows = m_geometry.Rows();
    const int cols = m_geometry.Cols();

    const int firstScrollRow = m_frozenRows + 1;
    // With no scrolling rows, lastScrollRow is 0 and the panes that use it are dropped. bottom - 1
    // is the last pixel row; it is held at frozenBottom or below when the frozen rows fill the
    // view.
    const int lastScrollRow = rows > m_frozenRows ? RowAtY(std::max(frozenBottom, bottom - 1)) : 0;
    const int firstVisibleRow = rows > m_frozenRows ? RowAtY(frozenBottom) : firstScrollRow;
    const int firstVisibleCol = cols > m_frozenCols ? ColAtX(frozenRight) : m_frozenCols + 1;
    const int lastScrollCol = cols > m_frozenCols ? ColAtX(std::max(frozenRight, right - 1)) : 0;

    std::vector<Pane> panes;
    // Each pane is clipped to the viewport. It is dropped when empty or when its row or column
    // range is reversed, e.g. rows 1 to 0 when nothing is frozen.
    const auto add = [&](QRect clip, int firstRow, int lastRow, int firstCol, int lastCol) {
        clip = clip.intersected(QRect(QPoint(0, 0), m_size));
        if (clip.isEmpty() || firstRow > lastRow || firstCol > lastCol)
            return;
        panes.push_back({ clip, firstRow, lastRow, firstCol, lastCol });
    };
    // The panes are added in this order: the fixed corner, the fixed rows over the scrolling
    // columns, the fixed columns beside the scrolling rows, then the scrolling part.
    add(QRect(QPoint(left, top), QPoint(frozenRight - 1, frozenBottom - 1)), 1, m_frozenRows, 1, m_frozenCols);
    add(QRect(QPoint(frozenRight, top), QPoint(right - 1, frozenBottom - 1)), 1, m_frozenRows,
        std::max(firstVisibleCol, m_frozenCols + 1), lastScrollCol);
    add(QRect(QPoint(left, frozenBottom), QPoint(frozenRight - 1, bottom - 1)),
        std::max(firstVisibleRow, firstScrollRow), lastScrollRow, 1, m_frozenCols);
    add(QRect(QPoint(frozenRight, frozenBottom), QPoint(right - 1, bottom - 1)),
        std::max(firstVisibleRow, firstScrollRow), lastScrollRow, std::max(firstVisibleCol, m_frozenCols + 1),
        lastScrollCol);
    return panes;
}

QPoint CViewport::ScrollToShow(const CellRange& range) const
{
    int x = m_scrollX;
    int y = m_scrollY;
    // This is the room left for the scrolling part. Positions below are measured within that part,
    // from the first unfrozen column or row.
    const int roomWidth = m_size.width() - HeaderWidth() - FrozenWidth();
    const int roomHeight = m_size.height() - HeaderHeight() - FrozenHeight();
    // Frozen columns are always on screen, so a range starting among them leaves x alone.
    if (range.left > m_frozenCols) {
        const int start = m_geometry.ColLeft(range.left) - FrozenWidth();
        const int end = m_geometry.ColLeft(range.right + 1) - FrozenWidth();
        // A range left of the view scrolls to its start. A range past the right scrolls so its end
        // meets the right edge, but never past its start, so a range wider than the room shows its
        // left part. Example: room 400 and range 600 to 1100 give min(600, 700) = 600.
        if (start < x)
            x = start;
        else if (end > x + roomWidth)
            x = std::min(start, end - roomWidth);
    }
    if (range.top > m_frozenRows) {
        const int start = m_geometry.RowTop(range.top) - FrozenHeight();
        const int end = m_geometry.RowTop(range.bottom + 1) - FrozenHeight();
        if (start < y)
            y = start;
        else if (end > y + roomHeight)
            y = std::min(start, end - roomHeight);
    }
    // The offsets are clamped to the reachable scroll; the viewport's own scroll is not changed.
    return { std::clamp(x, 0, MaxScrollX()), std::clamp(y, 0, MaxScrollY()) };
}

} // namespace tessel
