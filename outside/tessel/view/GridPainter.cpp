/*
 * Draws the whole grid from a report, a viewport and a selection without changing any of them.
 * Paint fills white, then draws cells pane by pane, then marks and selection per pane, then
 * headers on top, so later layers cover earlier ones. Each pane is clipped to its own screen area,
 * which keeps frozen and scrolling parts from drawing over each other.
 */
#include "outside/tessel/view/GridPainter.h"

#include "common/cells/CellName.h"
#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/CellPainter.h"
#include "outside/tessel/view/CellStyle.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/Viewport.h"
#include "platform/ui/Text.h"

#include <QPainter>

#include <algorithm>
#include <set>
#include <utility>

namespace tessel {
namespace {

const QColor HeaderFace(0xF0, 0xF0, 0xF0);
const QColor HeaderActive(0xD6, 0xE4, 0xF5);
const QColor HeaderLine(0xB8, 0xB8, 0xB8);
const QColor HeaderText(0x30, 0x30, 0x30);
// Semi-transparent, so cells stay readable under a multi-cell selection.
const QColor SelectionTint(0x33, 0x77, 0xDD, 0x38);
const QColor SelectionEdge(0x1E, 0x5A, 0xC8);
const QColor PaneEdge(0x70, 0x70, 0x70);

} // namespace

CGridPainter::CGridPainter(const CReport& report, const CViewport& viewport, const CGridSelection& selection)
    : m_report(report)
    , m_viewport(viewport)
    , m_selection(selection)
{
}

void CGridPainter::Paint(QPainter& painter) const
{
    const QRect all(QPoint(0, 0), m_viewport.Size());
    painter.fillRect(all, QColor(0xFF, 0xFF, 0xFF));
    PaintPanes(painter);
    PaintOverlays(painter);
    PaintHeaders(painter);
}

void CGridPainter::PaintPanes(QPainter& painter) const
{
    // One cell painter and one item painter serve every pane in this paint.
    const CCellPainter cells(m_report.BackColour());
    const CItemPainter items(m_report);
    for (const CViewport::Pane& pane : m_viewport.Panes()) {
        painter.save();
        painter.setClipRect(pane.clip);
        std::set<std::pair<int, int>> paintedMerges;
        for (int row = pane.firstRow; row <= pane.lastRow; ++row) {
            // Rows and columns of zero or negative size are hidden and skipped.
            if (m_report.RowHeight(row) <= 0)
                continue;
            for (int col = pane.firstCol; col <= pane.lastCol; ++col) {
                if (m_report.ColWidth(col) <= 0)
                    continue;
                const CellRange area = m_report.AreaAt(row, col);
                // Every cell of a merge reports the same area. The set, keyed by the area's
                // top-left, lets the merge paint once per pane, whichever of its cells is met
                // first, using the top-left cell's content.
                if (!area.IsSingleCell() && !paintedMerges.insert({ area.top, area.left }).second)
                    continue;
                // An empty paint rectangle draws nothing.
                const QRect rect = m_viewport.PaintRect(area);
                if (rect.isEmpty())
                    continue;
                cells.Paint(
                    painter, rect, m_report.CellAt(area.top, area.left), m_report.DisplayText(area.top, area.left));
                // Items are drawn after the cell so they lie over its content.
                if (items.HasItems())
                    items.Paint(painter, rect, area.top, area.left);
            }
        }
        painter.restore();
    }
    // The line between fixed and scrolling parts.
    painter.setPen(PaneEdge);
    if (m_viewport.FrozenRows() > 0) {
        // The divider sits on the last pixel of the frozen part, measured from the header's edge.
        const int y = m_viewport.HeaderHeight() + m_viewport.FrozenHeight() - 1;
        painter.drawLine(m_viewport.HeaderWidth(), y, m_viewport.Size().width(), y);
    }
    if (m_viewport.FrozenCols() > 0) {
        const int x = m_viewport.HeaderWidth() + m_viewport.FrozenWidth() - 1;
        painter.drawLine(x, m_viewport.HeaderHeight(), x, m_viewport.Size().height());
    }
}

void CGridPainter::PaintOverlays(QPainter& painter) const
{
    // Each pane shows the part of a mark or of the selection that lies in its
    // rows and columns, so scrolled-away cells never show over fixed ones.
    const int frozenRows = m_viewport.FrozenRows();
    const int frozenCols = m_viewport.FrozenCols();
    for (const CViewport::Pane& pane : m_viewport.Panes()) {
        // A pane whose last row lies within the frozen rows is fixed, so its lines are rows
        // 1..frozenRows; otherwise they run from the first scrolling row to the report's end. With
        // two frozen rows, a mark over rows 1..5 shows rows 1..2 in the fixed pane and 3..5 in the
        // scrolling one.
        const bool fixedRows = pane.lastRow <= frozenRows;
        const bool fixedCols = pane.lastCol <= frozenCols;
        const CellRange lines { fixedRows ? 1 : frozenRows + 1, fixedCols ? 1 : frozenCols + 1,
            fixedRows ? frozenRows : m_report.Rows(), fixedCols ? frozenCols : m_report.Cols() };
        // `part` intersects a range with the pane's lines; an empty result means none of it
        // belongs to this pane.
        const auto part = [&lines](const CellRange& range) {
            return CellRange { std::max(range.top, lines.top), std::max(range.left, lines.left),
                std::min(range.bottom, lines.bottom), std::min(range.right, lines.right) };
        };
        painter.save();
        painter.setClipRect(pane.clip);
        for (const RangeMark& mark : m_report.Marks()) {
            const CellRange shown = part(mark.range);
            if (shown.IsEmpty())
                continue;
            const QRect rect = m_viewport.RectOf(shown).adjusted(0, 0, -1, -1);
            QColor colour = ColourOf(mark.colour);
            if (mark.style == MarkStyle::Tint) {
                // A tint always uses alpha 0x50, whatever the mark's colour holds; other styles
                // draw a 2-pixel frame inset by one pixel.
                colour.setAlpha(0x50);
                painter.fillRect(rect, colour);
            } else {
                painter.setPen(QPen(colour, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect.adjusted(1, 1, -1, -1));
            }
        }
        if (m_showSelection && m_selection.HasFocus()) {
            const CellRange range = part(m_selection.Range());
            // The tinted range is drawn only for a multi-cell selection; the focus frame is drawn
            // either way.
            if (!range.IsEmpty() && !m_selection.Range().IsSingleCell()) {
                const QRect rect = m_viewport.RectOf(range).adjusted(0, 0, -1, -1);
                painter.fillRect(rect, SelectionTint);
                painter.setPen(QPen(SelectionEdge, 1));
                painter.drawRect(rect);
            }
            const CellAddress focus = m_selection.Focus();
            // When the focus cell is in a merge, the focus frame surrounds the whole merged area.
            const CellRange focusArea = part(m_report.AreaAt(focus.row, focus.col));
            if (!focusArea.IsEmpty()) {
                const QRect focusRect = m_viewport.RectOf(focusArea).adjusted(0, 0, -1, -1);
                painter.setPen(QPen(SelectionEdge, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(focusRect.adjusted(1, 1, 0, 0));
            }
        }
        painter.restore();
    }
}

void CGridPainter::PaintHeaders(QPainter& painter) const
{
    if (!m_viewport.Headers())
        return;
    const int headerWidth = m_viewport.HeaderWidth();
    const int headerHeight = m_viewport.HeaderHeight();
    const QSize size = m_viewport.Size();
    // Without focus, the selection is an empty range (bottom below top), so no header band is
    // highlighted.
    const CellRange selected = m_selection.HasFocus() ? m_selection.Range() : CellRange { 0, 0, -1, -1 };
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);

    // Columns: the fixed ones, then the visible scrolling ones.
    painter.save();
    // The clip starts right of the row header, leaving the corner box for the end.
    painter.setClipRect(QRect(headerWidth, 0, size.width() - headerWidth, headerHeight));
    painter.fillRect(QRect(0, 0, size.width(), headerHeight), HeaderFace);
    // Panes above each other share their columns (and side by side their
    // rows): each band of the header is drawn once.
    std::set<std::pair<int, int>> bands;
    for (const CViewport::Pane& pane : m_viewport.Panes()) {
        if (!bands.insert({ pane.firstCol, pane.lastCol }).second)
            continue;
        painter.save();
        painter.setClipRect(QRect(pane.clip.left(), 0, pane.clip.width(), headerHeight), Qt::IntersectClip);
        for (int col = pane.firstCol; col <= pane.lastCol; ++col) {
            const int width = m_report.ColWidth(col);
            if (width <= 0)
                continue;
            const QRect rect(m_viewport.X(col), 0, width - 1, headerHeight - 1);
            if (col >= selected.left && col <= selected.right)
                painter.fillRect(rect, HeaderActive);
            painter.setPen(HeaderLine);
            painter.drawLine(rect.topRight(), rect.bottomRight());
            painter.setPen(HeaderText);
            painter.drawText(rect, Qt::AlignCenter, ui::ToQString(cells::ColumnName(col)));
        }
        painter.restore();
    }
    painter.restore();

    // Rows.
    painter.save();
    painter.setClipRect(QRect(0, headerHeight, headerWidth, size.height() - headerHeight));
    // The fill starts at y 0, but the clip keeps it below the column header.
    painter.fillRect(QRect(0, 0, headerWidth, size.height()), HeaderFace);
    bands.clear();
    for (const CViewport::Pane& pane : m_viewport.Panes()) {
        if (!bands.insert({ pane.firstRow, pane.lastRow }).second)
            continue;
        painter.save();
        painter.setClipRect(QRect(0, pane.clip.top(), headerWidth, pane.clip.height()), Qt::IntersectClip);
        for (int row = pane.firstRow; row <= pane.lastRow; ++row) {
            const int height = m_report.RowHeight(row);
            if (height <= 0)
                continue;
            const QRect rect(0, m_viewport.Y(row), headerWidth - 1, height - 1);
            if (row >= selected.top && row <= selected.bottom)
                painter.fillRect(rect, HeaderActive);
            painter.setPen(HeaderLine);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.setPen(HeaderText);
            painter.drawText(rect, Qt::AlignCenter, QString::number(row));
        }
        painter.restore();
    }
    painter.restore();

    painter.setPen(HeaderLine);
    painter.drawLine(0, headerHeight - 1, size.width(), headerHeight - 1);
    painter.drawLine(headerWidth - 1, 0, headerWidth - 1, size.height());
    // The corner is filled last, covering anything drawn there while leaving the two divider lines
    // along its right and bottom.
    painter.fillRect(QRect(0, 0, headerWidth - 1, headerHeight - 1), HeaderFace);
}

} // namespace tessel
