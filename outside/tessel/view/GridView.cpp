/*
 * Runs the grid window's layout, painting, scrolling, report notifications and focus movement.
 * UpdateLayout is the common path: it rebuilds the geometry from the report, gives the viewport
 * the frozen counts and the window size, sets the scroll bar ranges, copies the bar values back
 * into the viewport, moves any open cell editor and repaints. Resizes and the structure, size and
 * property notifications all funnel into it, while content changes only repaint. Focus moves go
 * through SetFocusCell, which clamps the cell, scrolls its area into view and reports real
 * selection and focus changes through the owner's Events.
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

// m_report comes from the editor, so what is shown and what is edited are the same report.
// m_viewport is built on m_geometry, which is declared before it and so is constructed first.
CGridView::CGridView(CReportEditor& editor, CGridSelection& selection, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_editor(editor)
    , m_report(editor.Report())
    , m_selection(selection)
    , m_viewport(m_geometry)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setMouseTracking(true);
    // Tells Qt that paintEvent fills every pixel, so the background is not erased before each
    // paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(CReport::DefaultColWidth / 2);
    verticalScrollBar()->setSingleStep(CReport::DefaultRowHeight);
    // Registered here and removed in the destructor, so the report never calls back into a
    // destroyed view.
    m_report.AddObserver(this);
    UpdateLayout();
}

CGridView::~CGridView()
{
    m_report.RemoveObserver(this);
}

void CGridView::SetHeadersVisible(bool shown)
{
    m_viewport.SetHeaders(shown);
    UpdateLayout();
}

void CGridView::Refresh()
{
    UpdateLayout();
}

void CGridView::UpdateLayout()
{
    m_geometry.Rebuild(m_report);
    m_viewport.SetFrozen(m_report.Options().Number("NotScrollRows"), m_report.Options().Number("NotScrollCols"));
    m_viewport.SetSize(viewport()->size());
    // The ranges are set first because setRange can clamp the bars' values. Only then are the
    // values copied into the viewport, so a shrunken report never leaves the viewport scrolled
    // past its end.
    UpdateScrollBars();
    m_viewport.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (m_edit && m_editCell.IsValid())
        m_edit->setGeometry(CellRect(m_editCell.row, m_editCell.col).adjusted(0, 0, -1, -1));
    viewport()->update();
}

void CGridView::UpdateScrollBars()
{
    const QSize size = viewport()->size();
    horizontalScrollBar()->setRange(0, m_viewport.MaxScrollX());
    // A page is the scrolling part of the window: its size minus the header and the frozen rows or
    // columns, and never below 1.
    horizontalScrollBar()->setPageStep(std::max(1, size.width() - m_viewport.HeaderWidth() - m_viewport.FrozenWidth()));
    verticalScrollBar()->setRange(0, m_viewport.MaxScrollY());
    verticalScrollBar()->setPageStep(
        std::max(1, size.height() - m_viewport.HeaderHeight() - m_viewport.FrozenHeight()));
}

QRect CGridView::CellRect(int row, int col) const
{
    // Goes through the merged area, so any cell of a merge yields the whole merge's rectangle.
    return m_viewport.RectOf(m_report.AreaAt(row, col));
}

void CGridView::GoToCell(int row, int col)
{
    // Cells outside the report are ignored. An open edit is committed first, so its text lands in
    // the old cell.
    if (!m_report.IsInside(row, col))
        return;
    CommitEdit();
    SetFocusCell({ row, col }, false);
}

void CGridView::ScrollToShow(const CellRange& range)
{
    const QPoint scroll = m_viewport.ScrollToShow(range);
    // setValue calls scrollContentsBy through the scroll area when a value actually changes, and
    // that copies the new position into the viewport.
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
}

// --- painting ----------------------------------------------------------------

void CGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    CGridPainter grid(m_report, m_viewport, m_selection);
    grid.Paint(painter);
    // While a header border is dragged, a dashed line marks where it will land: the edge before
    // the drag plus the dragged size. The line is horizontal for rows and vertical for columns.
    if (m_resizing) {
        painter.setPen(QPen(QColor(0x1E, 0x5A, 0xC8), 1, Qt::DashLine));
        const int edge = m_resize.start + m_resize.size;
        if (m_resize.rows)
            painter.drawLine(0, edge, viewport()->width(), edge);
        else
            painter.drawLine(edge, 0, edge, viewport()->height());
    }
}

void CGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

// The pixel deltas are ignored. The viewport takes the absolute bar values, any editor follows its
// cell, and the whole viewport repaints.
void CGridView::scrollContentsBy(int, int)
{
    m_viewport.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (m_edit && m_editCell.IsValid())
        m_edit->setGeometry(CellRect(m_editCell.row, m_editCell.col).adjusted(0, 0, -1, -1));
    viewport()->update();
}

bool CGridView::viewportEvent(QEvent* event)
{
    // Mouse events of the viewport reach the handlers below through the
    // scroll area; the cursor over header borders is set here.
    if (event->type() == QEvent::MouseMove && !m_resizing) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        bool rows = false;
        // BorderAt returns 0 off a border, so the arrow cursor comes back as soon as the mouse
        // leaves one. During a drag the cursor is left alone.
        const int border = BorderAt(mouse->position().toPoint(), rows);
        viewport()->setCursor(border ? (rows ? Qt::SplitVCursor : Qt::SplitHCursor) : Qt::ArrowCursor);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool CGridView::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the cell editor are handled. Escape drops the text, while Enter and Tab
    // commit it and then move like the grid's own keys.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            CancelEdit();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            CommitEdit();
            // Keyboard focus returns to the grid before the move, because the editor that had it
            // is now queued for deletion.
            setFocus();
            // Backtab, or Shift with Enter or Tab, moves back: up for Enter and left for Tab.
            const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            if (enter)
                MoveFocus(back ? -1 : 1, 0, false);
            else
                MoveFocus(0, back ? -1 : 1, false);
            // Returning true consumes the key, so the line edit never sees it.
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// --- report changes ----------------------------------------------------------

void CGridView::CellsChanged(const CellRange&)
{
    // A content change leaves the sizes alone, so a repaint is enough.
    viewport()->update();
}

void CGridView::StructureChanged()
{
    // Rows or columns may be gone, so the selection is pulled inside the new size before the
    // layout and painter use it.
    m_selection.ClampTo(m_report.Rows(), m_report.Cols());
    UpdateLayout();
}

void CGridView::SizesChanged()
{
    UpdateLayout();
}

void CGridView::PropertiesChanged()
{
    UpdateLayout();
}

// --- focus and selection -------------------------------------------------------

bool CGridView::MultiSelection() const
{
    return m_report.Options().Flag("EnableMultiSelection");
}

void CGridView::SetFocusCell(CellAddress cell, bool extend)
{
    // The cell is clamped to the report first. extend is dropped when multi-selection is off, so
    // the selection stays one cell.
    cell.row = std::clamp(cell.row, 1, m_report.Rows());
    cell.col = std::clamp(cell.col, 1, m_report.Cols());
    const CellAddress before = m_selection.Focus();
    const CellRange rangeBefore = m_selection.Range();
    m_selection.SetFocus(cell, extend && MultiSelection());
    ScrollToShow(m_report.AreaAt(cell.row, cell.col));
    viewport()->update();
    // Each event fires only on a real change, compared with the state saved before the move.
    // selectionChanged fires before focusChanged.
    if (!(m_selection.Range() == rangeBefore) && m_events.selectionChanged)
        m_events.selectionChanged();
    if (!(before == m_selection.Focus()) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::SelectRange(const CellRange& range)
{
    // Without multi-selection, a range just focuses its top-left cell.
    if (!MultiSelection()) {
        SetFocusCell(range.TopLeft(), false);
        return;
    }
    const CellAddress before = m_selection.Focus();
    m_selection.SelectRange(range);
    viewport()->update();
    // Unlike SetFocusCell, this fires selectionChanged every time, even when the range is
    // unchanged.
    if (m_events.selectionChanged)
        m_events.selectionChanged();
    if (!(before == m_selection.Focus()) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::MoveFocus(int rowStep, int colStep, bool extend)
{
    // With no focus, the move starts from cell 1,1.
    CellAddress from = m_selection.HasFocus() ? m_selection.Focus() : CellAddress { 1, 1 };
    const CellRange area = m_report.AreaAt(from.row, from.col);
    // Leave a merged area from its far side; skip hidden rows and columns.
    int row = rowStep > 0 ? area.bottom + rowStep : rowStep < 0 ? area.top + rowStep : from.row;
    int col = colStep > 0 ? area.right + colStep : colStep < 0 ? area.left + colStep : from.col;
    // For example, from a merge over rows 3 to 5, Down gives row 6, and if row 6 has height 0 the
    // loop moves on to 7.
    const int rowDir = rowStep > 0 ? 1 : -1;
    // A zero height or width marks a hidden row or column. The loop stops once it leaves the
    // report, and the clamp below pulls the position back.
    while (rowStep != 0 && row >= 1 && row <= m_report.Rows() && m_report.RowHeight(row) <= 0)
        row += rowDir;
    const int colDir = colStep > 0 ? 1 : -1;
    while (colStep != 0 && col >= 1 && col <= m_report.Cols() && m_report.ColWidth(col) <= 0)
        col += colDir;
    row = std::clamp(row, 1, m_report.Rows());
    col = std::clamp(col, 1, m_report.Cols());
    // Landing inside a merge means its top-left cell.
    if (!extend) {
        // With extend, the landing cell is kept as it is, so the rectangle grows one cell at a
        // time even through merges.
        const CellRange target = m_report.AreaAt(row, col);
        row = target.top;
        col = target.left;
    }
    SetFocusCell({ row, col }, extend);
}

int CGridView::PageRows() const
{
    // Page Up and Page Down step by this many rows: the room under the header and frozen rows
    // divided by the default row height, at least 1. For example, room of 480 at a default height
    // of 20 gives 24.
    const int room = viewport()->height() - m_viewport.HeaderHeight() - m_viewport.FrozenHeight();
    return std::max(1, room / CReport::DefaultRowHeight);
}

} // namespace tessel
