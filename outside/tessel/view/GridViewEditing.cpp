/*
 * Runs in-place cell editing and the grid's commands over the selection. StartEdit opens a
 * QLineEdit over the focus cell's merged area and stores the area's top-left in m_editCell.
 * CommitEdit or CancelEdit closes it, and CommitEdit writes the text through the editor as one
 * undo step. RunCommand commits any open edit, then acts on the selection's range. Content changes
 * are reported through Changed, which tells the owner and also reports a focus change when the
 * focus cell is inside the range.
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

// Typing into cells and the commands the view runs over its selection.

// --- editing -----------------------------------------------------------------

bool CGridView::IsEditing() const
{
    // m_edit is a QPointer, so it reads null as soon as the line edit is destroyed.
    return m_edit != nullptr;
}

QLineEdit* CGridView::Editor() const
{
    return m_edit.data();
}

void CGridView::StartEdit(const QString& initial, bool replace)
{
    // Only one editor is open at a time, and only with a focus cell. Read-only cells are refused
    // below.
    if (m_edit || !m_selection.HasFocus())
        return;
    const CellAddress focus = m_selection.Focus();
    const CellRange area = m_report.AreaAt(focus.row, focus.col);
    // Any cell of a merge edits the area's top-left cell.
    const Cell& cell = m_report.CellAt(area.top, area.left);
    if (cell.readOnly)
        return;
    m_editCell = area.TopLeft();
    auto* edit = new QLineEdit(viewport());
    edit->setFrame(false);
    edit->setFont(FontOf(cell.format));
    if (cell.type == celltype::Password)
        edit->setEchoMode(QLineEdit::Password);
    // A formula is shown with a leading "=". This is the same string CommitEdit compares against,
    // so opening and closing the editor without a change makes no undo step. With replace, the
    // typed text is used instead.
    const std::string current = cell.HasFormula() ? "=" + cell.formula : cell.text;
    edit->setText(replace ? initial : ui::ToQString(current));
    edit->setGeometry(CellRect(m_editCell.row, m_editCell.col).adjusted(0, 0, -1, -1));
    edit->installEventFilter(this);
    m_edit = edit;
    edit->show();
    edit->setFocus();
    // editingFinished commits only when the editor has lost focus, for example after a click
    // elsewhere. Enter and Tab are consumed by the event filter first.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] {
        if (m_edit && !m_edit->hasFocus())
            CommitEdit();
    });
}

void CGridView::CommitEdit()
{
    if (!m_edit)
        return;
    QPointer<QLineEdit> edit = m_edit;
    // m_edit is cleared before the editor hides, so the editingFinished raised as it loses focus
    // finds no editor and cannot commit a second time.
    m_edit = nullptr;
    const std::string input = ui::FromQString(edit->text());
    const CellAddress cell = m_editCell;
    m_editCell = {};
    edit->hide();
    // deleteLater is used because this may run from within the editor's own signal or event
    // filter.
    edit->deleteLater();
    const Cell& before = m_report.CellAt(cell.row, cell.col);
    const std::string current = before.HasFormula() ? "=" + before.formula : before.text;
    // Unchanged text makes no undo step. A cell no longer inside the report, for example after
    // deletes during the edit, is dropped.
    if (input == current || !m_report.IsInside(cell.row, cell.col))
        return;
    {
        // The scope of CEditStep makes SetInput one undo step, and the step ends before Changed
        // tells the owner.
        CEditStep step(m_editor);
        m_editor.SetInput(cell.row, cell.col, input);
    }
    Changed(CellRange::Single(cell.row, cell.col));
}

void CGridView::CancelEdit()
{
    if (!m_edit)
        return;
    // Forget the editor before hiding it: losing the focus would commit it.
    QPointer<QLineEdit> edit = m_edit;
    m_edit = nullptr;
    m_editCell = {};
    edit->hide();
    edit->deleteLater();
    // Focus returns to the grid only while it is shown.
    if (isVisible())
        setFocus();
}

void CGridView::Changed(const CellRange& range)
{
    if (m_events.cellsEdited)
        m_events.cellsEdited(range);
    const CellAddress focus = m_selection.Focus();
    // The focus cell's contents or format may have changed, so the owner hears of it as a focus
    // change.
    if (m_selection.HasFocus() && range.Contains(focus.row, focus.col) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::ToggleTick()
{
    const CellAddress focus = m_selection.Focus();
    const Cell& cell = m_report.CellAt(focus.row, focus.col);
    // Only editable check and radio cells toggle. IsTicked reads the text, which is written back
    // as "1" or "0".
    if (cell.readOnly || (cell.type != celltype::Check && cell.type != celltype::Radio))
        return;
    const bool ticked = IsTicked(cell.text);
    {
        CEditStep step(m_editor);
        m_editor.SetText(focus.row, focus.col, ticked ? "0" : "1");
    }
    Changed(CellRange::Single(focus.row, focus.col));
}

// --- commands ----------------------------------------------------------------

bool CGridView::RunCommand(Command command)
{
    // An open edit is committed first, so the command sees the typed text and that edit's undo
    // step comes before the command's.
    CommitEdit();
    const CellRange range = m_selection.Range();
    const CellAddress focus = m_selection.Focus();
    // Every command except Undo and Redo needs a focus and a non-empty range.
    const bool hasSelection = m_selection.HasFocus() && !range.IsEmpty();
    bool done = false;
    switch (command) {
    case Command::Copy:
        return hasSelection && CGridClipboard::Copy(m_report, range);
    case Command::Cut:
        done = hasSelection && CGridClipboard::Cut(m_editor, range);
        if (done)
            Changed(range);
        return done;
    case Command::Paste: {
        if (!hasSelection)
            return false;
        // Pasting starts at the range's top-left cell. The result holds the range written, or
        // nothing when no paste happened.
        const auto pasted = CGridClipboard::Paste(m_editor, range.TopLeft());
        if (pasted)
            Changed(*pasted);
        return pasted.has_value();
    }
    case Command::Clear:
        if (!hasSelection)
            return false;
        {
            CEditStep step(m_editor);
            // Read-only cells keep their text and formula, while every other cell loses both.
            done = m_editor.ChangeCells(range, [](Cell& cell) {
                if (!cell.readOnly) {
                    cell.text.clear();
                    cell.formula.clear();
                }
            });
        }
        if (done)
            Changed(range);
        return done;
    case Command::InsertRow: {
        CEditStep step(m_editor);
        // Inserts as many rows as the selection spans, at its top row. A selection over rows 4 to
        // 6 inserts three rows at row 4.
        return hasSelection && m_editor.InsertRows(range.top, range.RowCount());
    }
    case Command::InsertCol: {
        CEditStep step(m_editor);
        return hasSelection && m_editor.InsertCols(range.left, range.ColCount());
    }
    case Command::DeleteRow: {
        CEditStep step(m_editor);
        return hasSelection && m_editor.DeleteRows(range.top, range.RowCount());
    }
    case Command::DeleteCol: {
        CEditStep step(m_editor);
        return hasSelection && m_editor.DeleteCols(range.left, range.ColCount());
    }
    case Command::Merge: {
        CEditStep step(m_editor);
        // A single cell has nothing to merge.
        return hasSelection && !range.IsSingleCell() && m_editor.Merge(range);
    }
    case Command::Unmerge: {
        if (!hasSelection)
            return false;
        CEditStep step(m_editor);
        // The loop runs over a copy of Merges, so unmerging inside it cannot disturb the
        // iteration.
        for (const CellRange& merge : std::vector<CellRange>(m_report.Merges())) {
            if (range.Intersects(merge))
                done = m_editor.Unmerge(merge.top, merge.left) || done;
        }
        return done;
    }
    case Command::Undo:
    case Command::Redo:
        done = command == Command::Undo ? m_editor.Undo() : m_editor.Redo();
        if (done) {
            // Undo or redo can bring back a smaller report, so the selection is clamped.
            // focusChanged fires whenever a focus existed, because its cell may have changed.
            m_selection.ClampTo(m_report.Rows(), m_report.Cols());
            if (m_events.focusChanged && focus.IsValid())
                m_events.focusChanged();
        }
        return done;
    }
    return false;
}

} // namespace tessel
