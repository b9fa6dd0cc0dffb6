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
constexpr int MinDragSize = 4;

struct MenuEntry {
    CGridView::Command command;
    const char* english;
    const char* chinese;
    // Shortcuts are shown beside the entries (the keys themselves are handled
    // by the view); made only when the menu opens, once Qt is running.
    QKeySequence::StandardKey standard;
    int key; // with Ctrl
};

const MenuEntry MenuEntries[] = {
    { CGridView::Command::Undo, "&Undo", "撤销(&U)", QKeySequence::Undo, 0 },
    { CGridView::Command::Redo, "&Redo", "重做(&R)", QKeySequence::UnknownKey, Qt::Key_Y },
    { CGridView::Command::Cut, "Cu&t", "剪切(&T)", QKeySequence::Cut, 0 },
    { CGridView::Command::Copy, "&Copy", "复制(&C)", QKeySequence::Copy, 0 },
    { CGridView::Command::Paste, "&Paste", "粘贴(&P)", QKeySequence::Paste, 0 },
    { CGridView::Command::Clear, "Clear Co&ntents", "清除内容(&N)", QKeySequence::Delete, 0 },
    { CGridView::Command::Merge, "&Merge Cells", "合并单元格(&M)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::Unmerge, "U&nmerge Cells", "取消合并(&E)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::InsertRow, "Insert &Row", "插入行(&I)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::InsertCol, "Insert Co&lumn", "插入列(&O)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::DeleteRow, "&Delete Row", "删除行(&D)", QKeySequence::UnknownKey, 0 },
    { CGridView::Command::DeleteCol, "Delete Colu&mn", "删除列(&L)", QKeySequence::UnknownKey, 0 },
};

// Separators go before these entries.
bool StartsGroup(CGridView::Command command)
{
    return command == CGridView::Command::Cut || command == CGridView::Command::Merge
        || command == CGridView::Command::InsertRow;
}

// Adds the entries of an owner's menu; each action carries its item's name
// (8-bit, kept byte for byte in the action's data) and is enabled only when
// the owner knows the name.
void AddPopupEntries(QMenu& menu, const PopupMenu& entries, const std::function<bool(const std::string&)>& known)
{
    for (const PopupMenuItem& item : entries) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString caption = ui::ToQString(item.caption.empty() ? item.name : item.caption);
        if (item.submenu) {
            AddPopupEntries(*menu.addMenu(caption), item.items, known);
            continue;
        }
        QAction* action = menu.addAction(caption);
        action->setData(QByteArray(item.name.data(), static_cast<qsizetype>(item.name.size())));
        action->setEnabled(known && known(item.name));
    }
}

} // namespace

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
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(CReport::DefaultColWidth / 2);
    verticalScrollBar()->setSingleStep(CReport::DefaultRowHeight);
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
    horizontalScrollBar()->setPageStep(std::max(1, size.width() - m_viewport.HeaderWidth() - m_viewport.FrozenWidth()));
    verticalScrollBar()->setRange(0, m_viewport.MaxScrollY());
    verticalScrollBar()->setPageStep(
        std::max(1, size.height() - m_viewport.HeaderHeight() - m_viewport.FrozenHeight()));
}

QRect CGridView::CellRect(int row, int col) const
{
    return m_viewport.RectOf(m_report.AreaAt(row, col));
}

void CGridView::GoToCell(int row, int col)
{
    if (!m_report.IsInside(row, col))
        return;
    CommitEdit();
    SetFocusCell({ row, col }, false);
}

void CGridView::ScrollToShow(const CellRange& range)
{
    const QPoint scroll = m_viewport.ScrollToShow(range);
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
}

// --- painting ----------------------------------------------------------------

void CGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    CGridPainter grid(m_report, m_viewport, m_selection);
    grid.Paint(painter);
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
        const int border = BorderAt(mouse->position().toPoint(), rows);
        viewport()->setCursor(border ? (rows ? Qt::SplitVCursor : Qt::SplitHCursor) : Qt::ArrowCursor);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool CGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            CancelEdit();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            CommitEdit();
            setFocus();
            const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            if (enter)
                MoveFocus(back ? -1 : 1, 0, false);
            else
                MoveFocus(0, back ? -1 : 1, false);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// --- report changes ----------------------------------------------------------

void CGridView::CellsChanged(const CellRange&)
{
    viewport()->update();
}

void CGridView::StructureChanged()
{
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
    cell.row = std::clamp(cell.row, 1, m_report.Rows());
    cell.col = std::clamp(cell.col, 1, m_report.Cols());
    const CellAddress before = m_selection.Focus();
    const CellRange rangeBefore = m_selection.Range();
    m_selection.SetFocus(cell, extend && MultiSelection());
    ScrollToShow(m_report.AreaAt(cell.row, cell.col));
    viewport()->update();
    if (!(m_selection.Range() == rangeBefore) && m_events.selectionChanged)
        m_events.selectionChanged();
    if (!(before == m_selection.Focus()) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::SelectRange(const CellRange& range)
{
    if (!MultiSelection()) {
        SetFocusCell(range.TopLeft(), false);
        return;
    }
    const CellAddress before = m_selection.Focus();
    m_selection.SelectRange(range);
    viewport()->update();
    if (m_events.selectionChanged)
        m_events.selectionChanged();
    if (!(before == m_selection.Focus()) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::MoveFocus(int rowStep, int colStep, bool extend)
{
    CellAddress from = m_selection.HasFocus() ? m_selection.Focus() : CellAddress { 1, 1 };
    const CellRange area = m_report.AreaAt(from.row, from.col);
    // Leave a merged area from its far side; skip hidden rows and columns.
    int row = rowStep > 0 ? area.bottom + rowStep : rowStep < 0 ? area.top + rowStep : from.row;
    int col = colStep > 0 ? area.right + colStep : colStep < 0 ? area.left + colStep : from.col;
    const int rowDir = rowStep > 0 ? 1 : -1;
    while (rowStep != 0 && row >= 1 && row <= m_report.Rows() && m_report.RowHeight(row) <= 0)
        row += rowDir;
    const int colDir = colStep > 0 ? 1 : -1;
    while (colStep != 0 && col >= 1 && col <= m_report.Cols() && m_report.ColWidth(col) <= 0)
        col += colDir;
    row = std::clamp(row, 1, m_report.Rows());
    col = std::clamp(col, 1, m_report.Cols());
    // Landing inside a merge means its top-left cell.
    if (!extend) {
        const CellRange target = m_report.AreaAt(row, col);
        row = target.top;
        col = target.left;
    }
    SetFocusCell({ row, col }, extend);
}

int CGridView::PageRows() const
{
    const int room = viewport()->height() - m_viewport.HeaderHeight() - m_viewport.FrozenHeight();
    return std::max(1, room / CReport::DefaultRowHeight);
}

// --- editing -----------------------------------------------------------------

bool CGridView::IsEditing() const
{
    return m_edit != nullptr;
}

QLineEdit* CGridView::Editor() const
{
    return m_edit.data();
}

void CGridView::StartEdit(const QString& initial, bool replace)
{
    if (m_edit || !m_selection.HasFocus())
        return;
    const CellAddress focus = m_selection.Focus();
    const CellRange area = m_report.AreaAt(focus.row, focus.col);
    const Cell& cell = m_report.CellAt(area.top, area.left);
    if (cell.readOnly)
        return;
    m_editCell = area.TopLeft();
    auto* edit = new QLineEdit(viewport());
    edit->setFrame(false);
    edit->setFont(FontOf(cell.format));
    if (cell.type == celltype::Password)
        edit->setEchoMode(QLineEdit::Password);
    const std::string current = cell.HasFormula() ? "=" + cell.formula : cell.text;
    edit->setText(replace ? initial : ui::ToQString(current));
    edit->setGeometry(CellRect(m_editCell.row, m_editCell.col).adjusted(0, 0, -1, -1));
    edit->installEventFilter(this);
    m_edit = edit;
    edit->show();
    edit->setFocus();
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
    m_edit = nullptr;
    const std::string input = ui::FromQString(edit->text());
    const CellAddress cell = m_editCell;
    m_editCell = {};
    edit->hide();
    edit->deleteLater();
    const Cell& before = m_report.CellAt(cell.row, cell.col);
    const std::string current = before.HasFormula() ? "=" + before.formula : before.text;
    if (input == current || !m_report.IsInside(cell.row, cell.col))
        return;
    {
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
    if (isVisible())
        setFocus();
}

void CGridView::Changed(const CellRange& range)
{
    if (m_events.cellsEdited)
        m_events.cellsEdited(range);
    const CellAddress focus = m_selection.Focus();
    if (m_selection.HasFocus() && range.Contains(focus.row, focus.col) && m_events.focusChanged)
        m_events.focusChanged();
}

void CGridView::ToggleTick()
{
    const CellAddress focus = m_selection.Focus();
    const Cell& cell = m_report.CellAt(focus.row, focus.col);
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
    CommitEdit();
    const CellRange range = m_selection.Range();
    const CellAddress focus = m_selection.Focus();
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
        return hasSelection && !range.IsSingleCell() && m_editor.Merge(range);
    }
    case Command::Unmerge: {
        if (!hasSelection)
            return false;
        CEditStep step(m_editor);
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
            m_selection.ClampTo(m_report.Rows(), m_report.Cols());
            if (m_events.focusChanged && focus.IsValid())
                m_events.focusChanged();
        }
        return done;
    }
    return false;
}

// --- mouse ---------------------------------------------------------------------

int CGridView::BorderAt(QPoint point, bool& rows) const
{
    if (!m_viewport.Headers())
        return 0;
    const CViewport::Hit hit = m_viewport.HitTest(point);
    if (hit.part == CViewport::Part::ColumnHeader) {
        // The border to the right of this column, or of the one before it.
        for (int col : { hit.col, hit.col - 1 }) {
            if (col >= 1 && std::abs(point.x() - (m_viewport.X(col) + m_report.ColWidth(col))) <= BorderGrip) {
                rows = false;
                return col;
            }
        }
    } else if (hit.part == CViewport::Part::RowHeader) {
        for (int row : { hit.row, hit.row - 1 }) {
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
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    CommitEdit();
    setFocus();
    bool rows = false;
    if (event->button() == Qt::LeftButton) {
        if (const int border = BorderAt(point, rows)) {
            m_resizing = true;
            m_resize.rows = rows;
            m_resize.index = border;
            m_resize.start = rows ? m_viewport.Y(border) : m_viewport.X(border);
            m_resize.origin = rows ? point.y() : point.x();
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
        const CellRange area = m_report.AreaAt(hit.row, hit.col);
        SetFocusCell(extend ? CellAddress { hit.row, hit.col } : area.TopLeft(), extend);
        if (event->button() == Qt::LeftButton) {
            m_dragging = true;
            const Cell& cell = m_report.CellAt(area.top, area.left);
            if (!extend && (cell.type == celltype::Check || cell.type == celltype::Radio))
                ToggleTick();
            // A Button answers a click on its own cell only: merged over the
            // sheet, it must not make every click on the sheet its own.
            const bool onOwnCell = hit.row == area.top && hit.col == area.left;
            const bool clicks = cell.type == "Button" ? onOwnCell : !cell.url.empty();
            if (!extend && clicks && m_events.cellClicked)
                m_events.cellClicked(area.TopLeft());
        }
        break;
    }
    case CViewport::Part::ColumnHeader:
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
        const int moved = (m_resize.rows ? point.y() : point.x()) - m_resize.origin;
        const int original = m_resize.rows ? m_report.RowHeight(m_resize.index) : m_report.ColWidth(m_resize.index);
        m_resize.size = std::clamp(original + moved, 0, CReport::MaxSize);
        viewport()->update();
        return;
    }
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || !MultiSelection())
        return;
    const CViewport::Hit hit = m_viewport.HitTest(point);
    if (hit.part != CViewport::Part::Cell)
        return;
    // Dragging grows the selection from the anchor; the focus stays where the drag began.
    const CellAddress anchor = m_selection.Anchor();
    const CellRange range = CellRange::Spanning(anchor, { hit.row, hit.col });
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
    m_dragging = false;
    if (!m_resizing)
        return;
    m_resizing = false;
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
    const CViewport::Hit hit = m_viewport.HitTest(event->position().toPoint());
    if (hit.part == CViewport::Part::Cell && event->button() == Qt::LeftButton)
        StartEdit();
}

void CGridView::contextMenuEvent(QContextMenuEvent* event)
{
    CommitEdit();
    if (m_popupMenu)
        ShowPopupMenu(event->globalPos());
    else
        ShowBuiltInMenu(event->globalPos());
}

void CGridView::ShowPopupMenu(QPoint globalPos)
{
    QMenu menu(this);
    AddPopupEntries(menu, *m_popupMenu, m_events.menuCommandKnown);
    // The command runs once the menu is gone, so it may open dialogs of its own.
    const QAction* chosen = menu.exec(globalPos);
    if (!chosen || !m_events.menuCommand)
        return;
    const QPointer<CGridView> self(this);
    m_events.menuCommand(chosen->data().toByteArray().toStdString());
    if (self)
        MenuCommandRan();
}

void CGridView::MenuCommandRan()
{
    // A menu command may change any cell of the selection (formats,
    // structure, contents): the owner hears of it as of an edit there, and
    // of the focus cell, whose format may be new.
    if (!m_selection.HasFocus())
        return;
    const CellRange range = m_selection.Range();
    const CellAddress focus = m_selection.Focus();
    Changed(range.IsEmpty() ? CellRange::Single(focus.row, focus.col) : range);
}

void CGridView::ShowBuiltInMenu(QPoint globalPos)
{
    const bool chinese = base::IsChineseUserInterface();
    QMenu menu(this);
    for (const MenuEntry& entry : MenuEntries) {
        if (StartsGroup(entry.command))
            menu.addSeparator();
        QAction* action = menu.addAction(ui::ToQString(chinese ? entry.chinese : entry.english));
        if (entry.standard != QKeySequence::UnknownKey)
            action->setShortcut(QKeySequence(entry.standard));
        else if (entry.key)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(entry.key)));
        const Command command = entry.command;
        if (command == Command::Undo)
            action->setEnabled(m_editor.CanUndo());
        else if (command == Command::Redo)
            action->setEnabled(m_editor.CanRedo());
        else if (command == Command::Paste)
            action->setEnabled(CGridClipboard::IsAvailable());
        QObject::connect(action, &QAction::triggered, this, [this, command] {
            if (RunCommand(command) && command != Command::Copy)
                MenuCommandRan();
        });
    }
    menu.exec(globalPos);
}

// --- keys ----------------------------------------------------------------------

void CGridView::keyPressEvent(QKeyEvent* event)
{
    const auto modifiers = event->modifiers();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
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
        MoveFocus(-PageRows(), 0, shift);
        return;
    case Qt::Key_PageDown:
        MoveFocus(PageRows(), 0, shift);
        return;
    case Qt::Key_Home:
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
        if (!control) {
            const CellAddress focus = m_selection.Focus();
            const std::string type = m_report.CellAt(focus.row, focus.col).type;
            if (type == celltype::Check || type == celltype::Radio) {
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
