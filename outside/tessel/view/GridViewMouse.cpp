/*
 * Turns mouse input on the grid into selection changes, cell clicks and row or column resizes. A
 * left press near a header border starts a resize: the shown size follows the pointer in
 * mouseMoveEvent and reaches the report through the editor on release. Any other press moves the
 * focus or selects, and a left press on a cell also starts a drag that mouseMoveEvent grows.
 * m_resizing and m_dragging carry the state from press through move to release, and the release
 * ends both.
 */
#include "outside/tessel/view/GridView.h"

#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/CellPainter.h"
#include "outside/tessel/view/CellStyle.h"
#include "outside/tessel/view/GridClipboard.h"
#include "outside/tessel/view/GridPainter.h"
#include "outside/tessel/view/GridSelection.h"
#include "platform/base/Language.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tessel {

namespace {

constexpr int BorderGrip = 3; // pixels either side of a header border that start a resize
// On release, sizes dragged below this many pixels are stored as 0; a drag to 3 becomes 0.
constexpr int MinDragSize = 4;

} // namespace

// Clicks, drags and header borders that resize rows and columns.

// --- mouse ---------------------------------------------------------------------

int CGridView::BorderAt(QPoint point, bool& rows) const
{
    // Without headers there are no borders to grab. Rows and columns count from 1, so 0 means no
    // border.
    if (!m_viewport.Headers())
        return 0;
    const CViewport::Hit hit = m_viewport.HitTest(point);
    if (hit.part == CViewport::Part::ColumnHeader) {
        // The border to the right of this column, or of the one before it.
        for (int col : { hit.col, hit.col - 1 }) {
            // Example: column 3 ends at screen x 200, and the point is at x 202 in the header of
            // column 4. The test fails for column 4, whose right edge is further on, and matches
            // column 3 since |202 - 200| <= 3. Column 0 is skipped.
            if (col >= 1 && std::abs(point.x() - (m_viewport.X(col) + m_report.ColWidth(col))) <= BorderGrip) {
                rows = false;
                return col;
            }
        }
    } else if (hit.part == CViewport::Part::RowHeader) {
        for (int row : { hit.row, hit.row - 1 }) {
            // This is the same test on the bottom edge of the hit row or of the one above it.
            if (row >= 1 && std::abs(point.y() - (m_viewport.Y(row) + m_report.RowHeight(row))) <= BorderGrip) {
                rows = true;
                return row;
            }
        }
    }
    return 0;
}

void CGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Other buttons are ignored entirely, without committing the edit or taking focus.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // This ends any cell edit before the selection or the sizes can change under it.
    CommitEdit();
    setFocus();
    bool rows = false;
    if (event->button() == Qt::LeftButton) {
        // A border grip wins over selection: the press only records the resize and returns.
        if (const int border = BorderAt(point, rows)) {
            m_resizing = true;
            m_resize.rows = rows;
            m_resize.index = border;
            m_resize.start = rows ? m_viewport.Y(border) : m_viewport.X(border);
            m_resize.origin = rows ? point.y() : point.x();
            // m_resize.size is the size shown while dragging and starts at the report's value.
            m_resize.size = rows ? m_report.RowHeight(border) : m_report.ColWidth(border);
            return;
        }
    }
    const CViewport::Hit hit = m_viewport.HitTest(point);
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (hit.part) {
    case CViewport::Part::Cell: {
        const CellRange range = m_selection.Range();
        // A right click inside the selection keeps it for the menu.
        if (event->button() == Qt::RightButton && range.Contains(hit.row, hit.col))
            return;
        // A click anywhere in a merged area focuses the area's top-left cell. With Shift, the
        // clicked cell itself becomes the other end of the selection.
        const CellRange area = m_report.AreaAt(hit.row, hit.col);
        SetFocusCell(extend ? CellAddress { hit.row, hit.col } : area.TopLeft(), extend);
        if (event->button() == Qt::LeftButton) {
            m_dragging = true;
            const Cell& cell = m_report.CellAt(area.top, area.left);
            // Check and Radio cells flip on a plain left press, not on a Shift press that extends
            // the selection.
            if (!extend && (cell.type == celltype::Check || cell.type == celltype::Radio))
                ToggleTick();
            // A Button answers a click on its own cell only: merged over the
            // sheet, it must not make every click on the sheet its own.
            const bool onOwnCell = hit.row == area.top && hit.col == area.left;
            // A cell that is not a Button counts as clicked only when it has a URL.
            const bool clicks = cell.type == "Button" ? onOwnCell : !cell.url.empty();
            if (!extend && clicks && m_events.cellClicked)
                m_events.cellClicked(area.TopLeft());
        }
        break;
    }
    case CViewport::Part::ColumnHeader:
        // With FixedCellSelect, a header press selects the whole column. Otherwise the focus moves
        // to that column, keeping the focus row, or row 1 when nothing has focus.
        if (m_report.Options().Flag("FixedCellSelect"))
            SelectRange({ 1, hit.col, m_report.Rows(), hit.col });
        else
            SetFocusCell({ m_selection.HasFocus() ? m_selection.Focus().row : 1, hit.col }, extend);
        break;
    case CViewport::Part::RowHeader:
        if (m_report.Options().Flag("FixedCellSelect"))
            SelectRange({ hit.row, 1, hit.row, m_report.Cols() });
        else
            SetFocusCell({ hit.row, m_selection.HasFocus() ? m_selection.Focus().col : 1 }, extend);
        break;
    case CViewport::Part::Corner:
        // The corner selects every row and column of the report.
        SelectRange({ 1, 1, m_report.Rows(), m_report.Cols() });
        break;
    case CViewport::Part::None:
        break;
    }
}

void CGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_resizing) {
        // Example: a column 80 wide, grabbed at x 300 and dragged to x 270, gives 80 + (270 - 300)
        // = 50. The result stays between 0 and CReport::MaxSize.
        const int moved = (m_resize.rows ? point.y() : point.x()) - m_resize.origin;
        const int original = m_resize.rows ? m_report.RowHeight(m_resize.index) : m_report.ColWidth(m_resize.index);
        m_resize.size = std::clamp(original + moved, 0, CReport::MaxSize);
        // Only the view repaints; the report keeps its size until the release.
        viewport()->update();
        return;
    }
    // Moves count only after a left press on a cell, with the button still held and
    // multi-selection allowed.
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || !MultiSelection())
        return;
    const CViewport::Hit hit = m_viewport.HitTest(point);
    if (hit.part != CViewport::Part::Cell)
        return;
    // Dragging grows the selection from the anchor; the focus stays where the drag began.
    const CellAddress anchor = m_selection.Anchor();
    const CellRange range = CellRange::Spanning(anchor, { hit.row, hit.col });
    // This skips the work while the pointer stays within the same spanned range, so
    // selectionChanged fires only when the range really changes.
    if (range == m_selection.Range())
        return;
    m_selection.SetFocus({ hit.row, hit.col }, true);
    ScrollToShow(CellRange::Single(hit.row, hit.col));
    viewport()->update();
    if (m_events.selectionChanged)
        m_events.selectionChanged();
}

void CGridView::mouseReleaseEvent(QMouseEvent*)
{
    // This is cleared on any release, so a new drag needs a new press.
    m_dragging = false;
    if (!m_resizing)
        return;
    m_resizing = false;
    // Sizes under MinDragSize snap to 0.
    const int size = m_resize.size < MinDragSize ? 0 : m_resize.size;
    CEditStep step(m_editor);
    if (m_resize.rows)
        m_editor.SetRowHeight(m_resize.index, size);
    else
        m_editor.SetColWidth(m_resize.index, size);
    viewport()->update();
}

void CGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already moved the focus, so editing starts in that
    // cell.
    const CViewport::Hit hit = m_viewport.HitTest(event->position().toPoint());
    if (hit.part == CViewport::Part::Cell && event->button() == Qt::LeftButton)
        StartEdit();
}

} // namespace tessel
