/*
 * Maps key presses on the grid to focus moves, commands and editing, and repaints when the grid
 * gains or loses focus. Standard shortcuts are checked before single keys. A printable key without
 * Ctrl or Alt then starts an edit that replaces the cell's text, and every other key goes to the
 * scroll area.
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

// Keys and focus.

// --- keys ----------------------------------------------------------------------

void CGridView::keyPressEvent(QKeyEvent* event)
{
    const auto modifiers = event->modifiers();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // QKeySequence matching follows the platform's bindings. Ctrl+Y is accepted as redo as well.
    if (event->matches(QKeySequence::Undo)) {
        RunCommand(Command::Undo);
        return;
    }
    if (event->matches(QKeySequence::Redo) || (control && event->key() == Qt::Key_Y)) {
        RunCommand(Command::Redo);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        RunCommand(Command::Copy);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        RunCommand(Command::Cut);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        RunCommand(Command::Paste);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Select all spans the whole report. Without multi-selection, SelectRange only focuses
        // cell 1,1.
        SelectRange({ 1, 1, m_report.Rows(), m_report.Cols() });
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        MoveFocus(-1, 0, shift);
        return;
    case Qt::Key_Down:
        MoveFocus(1, 0, shift);
        return;
    case Qt::Key_Left:
        MoveFocus(0, -1, shift);
        return;
    case Qt::Key_Right:
        MoveFocus(0, 1, shift);
        return;
    // Tab and Backtab (Shift+Tab) never extend the selection.
    case Qt::Key_Tab:
        MoveFocus(0, 1, false);
        return;
    case Qt::Key_Backtab:
        MoveFocus(0, -1, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MoveFocus(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_PageUp:
        // The page keys step by the rows that fit in the scrolling part, and Shift extends the
        // selection.
        MoveFocus(-PageRows(), 0, shift);
        return;
    case Qt::Key_PageDown:
        MoveFocus(PageRows(), 0, shift);
        return;
    case Qt::Key_Home:
        // Home goes to column 1 of the focus row, and Ctrl+Home goes to cell 1,1. End goes to the
        // last column, and Ctrl+End to the last row as well. SetFocusCell clamps the result.
        SetFocusCell({ control ? 1 : m_selection.Focus().row, 1 }, shift);
        return;
    case Qt::Key_End:
        SetFocusCell({ control ? m_report.Rows() : m_selection.Focus().row, m_report.Cols() }, shift);
        return;
    case Qt::Key_F2:
        StartEdit();
        return;
    case Qt::Key_Delete:
        RunCommand(Command::Clear);
        return;
    case Qt::Key_Space:
        // Ctrl+Space skips the toggle and falls through, and the text check below rejects Ctrl.
        if (!control) {
            const CellAddress focus = m_selection.Focus();
            const std::string type = m_report.CellAt(focus.row, focus.col).type;
            if (type == celltype::Check || type == celltype::Radio) {
                // ToggleTick checks the type again, together with read-only.
                ToggleTick();
                return;
            }
        }
        break;
    default:
        break;
    }
    // Alt and Ctrl chords are commands (menu mnemonics, shortcuts), never text.
    const QString text = event->text();
    // A printable character opens the editor with that character replacing the cell's text. Empty
    // text, control characters and chords go to the base class.
    if (!control && !modifiers.testFlag(Qt::AltModifier) && !text.isEmpty() && text.at(0).isPrint()) {
        StartEdit(text, true);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CGridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace tessel
