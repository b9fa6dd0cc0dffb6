/*
 * Wraps a list view as an editable grid of cells, where each column may be given a kind. Text
 * cells open a line editor on double-click or F2. Choice cells open a drop-down list box, or ask
 * the parent to choose when they have no choices. Button cells draw a "..." button that tells the
 * parent when pressed. Each outcome reaches the parent window as a message with the row in WPARAM
 * and the column in LPARAM; the edited text travels in m_pendingText. At most one editor and one
 * choice box exist at a time, watched through the event filter and guarded against re-entry by
 * m_finishing.
 */
#include "components/kaldra/EditList.h"

#include "platform/base/AnsiText.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

namespace kaldra {

namespace {

// The width of a cell's button or arrow at its right edge.
constexpr int CellButtonWidth = 16;
// Each choice row is taken as 17 pixels high, and the box shows at most five before it scrolls.
constexpr int ChoiceHeight = 17;
constexpr int VisibleChoices = 5;
constexpr int KeyF2 = VK_F1 + 1;

QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QColor FromColorRef(COLORREF value)
{
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

} // namespace

CEditList::CEditList(ui::CListView* list, HWND parent)
    : m_list(list)
    , m_parent(parent)
{
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list->SetClickHandler([this](int row, int column, POINT point) { OnClick(row, column, point); });
    m_list->SetDoubleClickHandler([this](int row, int column, POINT) { OnDoubleClick(row, column); });
    m_list->SetKeyHandler([this](int key) { return OnKey(key); });
    m_list->SetCellPainter([this](QPainter& painter, const ui::CListView::CellPaint& cell) {
        // Only selected cells get the custom paint; returning false leaves every other cell to the
        // list's default drawing.
        return cell.selected && PaintCell(painter, cell.row, cell.column, cell.rect, cell.focused);
    });
}

// The editor and the choice box are children of the list view; deleting them here, filters first,
// keeps either from calling back into a destroyed object.
CEditList::~CEditList()
{
    DiscardTextEditor();
    DiscardChoiceBox();
}

QLineEdit* CEditList::GetTextEditor() const
{
    return m_editor.data();
}

QListWidget* CEditList::GetChoiceBox() const
{
    return m_choiceBox.data();
}

const ColumnKind* CEditList::KindOf(int column) const
{
    const auto found = m_kinds.find(column);
    return found == m_kinds.end() ? nullptr : &found->second;
}

void CEditList::InsertColumn(int index, const std::string& header, int width, std::optional<ColumnKind> kind)
{
    m_list->InsertColumn(index, header, width);
    // A column without a kind behaves as plain text, so inserting at an index without a kind drops
    // any kind stored there earlier.
    if (kind)
        m_kinds[index] = std::move(*kind);
    else
        m_kinds.erase(index);
}

void CEditList::SetColumnHeader(int index, const std::string& text)
{
    m_list->SetColumnHeader(index, text);
}

int CEditList::GetColumnWidth(int index) const
{
    return m_list->GetColumnWidth(index);
}

void CEditList::SetColumnWidth(int index, int width)
{
    m_list->SetColumnWidth(index, width);
}

void CEditList::SetHeaderIcons(const std::vector<BYTE>& strip, COLORREF mask)
{
    m_list->SetHeaderImages(strip, CellButtonWidth, mask);
}

void CEditList::SetHeaderIcon(int column, int icon)
{
    m_list->SetHeaderImage(column, icon);
}

int CEditList::AppendRow()
{
    // The new row gets empty text in every column and is selected and scrolled into view.
    const int row = m_list->InsertItem(m_list->GetItemCount(), "");
    for (int column = 1; column < m_list->GetColumnCount(); ++column)
        m_list->SetItemText(row, column, "");
    m_list->SelectRow(row);
    m_list->EnsureVisible(row);
    return row;
}

void CEditList::InsertRowText(int row, int column, const std::string& text)
{
    // Column 0 inserts a new row at `row`, while the other columns only set text, so a row must be
    // started with column 0.
    if (column == 0)
        m_list->InsertItem(row, text);
    else
        m_list->SetItemText(row, column, text);
}

void CEditList::SetCellText(int row, int column, const std::string& text)
{
    m_list->SetItemText(row, column, text);
}

std::string CEditList::GetCellText(int row, int column) const
{
    // Out-of-range cells read as empty, so callers may safely pass row -1.
    if (row < 0 || row >= m_list->GetItemCount() || column < 0 || column >= m_list->GetColumnCount())
        return {};
    return m_list->GetItemText(row, column);
}

void CEditList::SetRowData(int row, void* data)
{
    m_list->SetItemData(row, reinterpret_cast<UINT_PTR>(data));
}

void* CEditList::GetRowData(int row) const
{
    if (row < 0 || row >= m_list->GetItemCount())
        return nullptr;
    return reinterpret_cast<void*>(m_list->GetItemData(row));
}

void CEditList::DeleteRow(int row)
{
    m_list->DeleteItem(row);
}

int CEditList::GetRowCount() const
{
    return m_list->GetItemCount();
}

int CEditList::GetSelectedRow() const
{
    return m_list->GetSelectedRow();
}

void CEditList::SelectRow(int row)
{
    m_list->SelectRow(row);
    m_list->EnsureVisible(row);
}

void CEditList::Clear()
{
    DiscardTextEditor();
    DiscardChoiceBox();
    m_list->DeleteAllItems();
    // Clear also forgets the column kinds, whereas RemoveAllRows keeps them for the next fill.
    m_kinds.clear();
}

void CEditList::RemoveAllRows()
{
    DiscardTextEditor();
    DiscardChoiceBox();
    m_list->DeleteAllItems();
}

LRESULT CEditList::Notify(UINT message, int row, int column)
{
    // SendMessage is synchronous: the parent's handler runs, and may change the list, before this
    // returns.
    return SendMessage(m_parent, message, static_cast<WPARAM>(row), column);
}

void CEditList::OnClick(int row, int column, POINT point)
{
    if (row < 0 || column < 0)
        return;
    m_lastRow = row;
    m_lastColumn = column;
    // Every click on a cell first tells the parent the row changed, before the cell's kind is
    // handled.
    Notify(UM_LIST_ROWCHANGE, row, column);
    auto found = m_kinds.find(column);
    if (found == m_kinds.end())
        return;
    ColumnKind& kind = found->second;
    const RECT cell = m_list->GetCellRect(row, column);
    if (kind.kind == ColumnKind::Button) {
        // Only the rightmost CellButtonWidth pixels press the button: for a cell spanning x 100 to
        // 200, x 184 to 199.
        if (point.x < cell.right - CellButtonWidth || point.x >= cell.right)
            return;
        PressButton(row, column);
    } else if (kind.kind == ColumnKind::Choice) {
        if (point.x < cell.left || point.x >= cell.right)
            return;
        // A choice column without its own choices leaves the choosing to the parent through
        // UM_LIST_CHOOSE.
        if (!kind.choices.empty())
            OpenChoiceBox(row, column, kind);
        else
            Notify(UM_LIST_CHOOSE, row, column);
    }
}

void CEditList::OnDoubleClick(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    Notify(UM_LIST_DBLCLK, row, column);
    // The parent hears every double-click, even in a read-only list; only the editing is skipped.
    if (m_readOnly)
        return;
    // Button and choice cells are worked with a single click, so a double-click never edits them
    // as text.
    if (const ColumnKind* kind = KindOf(column); kind && kind->kind != ColumnKind::Text)
        return;
    OpenTextEditor(row, column);
}

// Down and Up move the selection (from no selection to the first or the
// last row) and keep the current column; F2 acts on the current cell as a
// mouse does on it: a text cell opens its editor, a choice cell its box, a
// button cell presses its button. So the list can be worked from the keyboard.
bool CEditList::OnKey(int virtualKey)
{
    const int current = m_list->GetSelectedRow();
    const int column = std::max(0, m_list->currentColumn());
    if (virtualKey == KeyF2) {
        if (current >= 0 && column < m_list->GetColumnCount())
            ActOnCell(current, column);
        // F2 is always consumed, even when no row is selected.
        return true;
    }
    if (virtualKey != VK_DOWN && virtualKey != VK_UP)
        return false;
    const int count = m_list->GetItemCount();
    int next = virtualKey == VK_DOWN ? current + 1 : current - 1;
    // From no selection, Down picks row 0 and Up the last row; on an empty list both fall out of
    // range and nothing moves.
    if (current < 0)
        next = virtualKey == VK_DOWN ? 0 : count - 1;
    if (next < 0 || next >= count)
        return true;
    SelectRow(next);
    // Keeps the current column without touching the selection, so the next F2 acts on the same
    // column of the new row.
    m_list->selectionModel()->setCurrentIndex(m_list->model()->index(next, column), QItemSelectionModel::NoUpdate);
    Notify(UM_LIST_ROWCHANGE, next, 0);
    return true;
}

void CEditList::ActOnCell(int row, int column)
{
    auto found = m_kinds.find(column);
    // A column without a kind counts as text, and a read-only list ignores F2 on it.
    if (found == m_kinds.end() || found->second.kind == ColumnKind::Text) {
        if (!m_readOnly)
            OpenTextEditor(row, column);
    } else if (found->second.kind == ColumnKind::Button) {
        PressButton(row, column);
    } else if (found->second.kind == ColumnKind::Choice) {
        if (!found->second.choices.empty())
            OpenChoiceBox(row, column, found->second);
        else
            Notify(UM_LIST_CHOOSE, row, column);
    }
}

void CEditList::PressButton(int row, int column)
{
    auto found = m_kinds.find(column);
    if (found == m_kinds.end())
        return;
    // The pressed flag makes PaintCell draw the button sunken, and repaint draws it at once,
    // before the parent's handler runs.
    found->second.pressed = 1;
    m_list->viewport()->repaint();
    Notify(UM_LIST_BUTTON, row, column);
    // The dialog may have cleared the list meanwhile.
    if (auto again = m_kinds.find(column); again != m_kinds.end())
        again->second.pressed = 0;
    // Once the handler returns, a queued repaint draws the button raised again.
    m_list->viewport()->update();
}

void CEditList::OpenTextEditor(int row, int column)
{
    // An editor that is already open is thrown away without reporting its text.
    DiscardTextEditor();
    const RECT cell = m_list->GetCellRect(row, column);
    auto* editor = new QLineEdit(m_list);
    editor->setFrame(false);
    editor->setText(ui::ToQString(GetCellText(row, column)));
    // The editor sits one pixel inside the cell on each side, so the grid lines stay visible.
    editor->setGeometry(ToQRect(cell).adjusted(1, 1, -1, -1));
    editor->installEventFilter(this);
    m_editor = editor;
    m_editRow = row;
    // m_editRow and m_editColumn are shared by the text editor and the choice box; whichever was
    // opened last sets them.
    m_editColumn = column;
    editor->show();
    editor->selectAll();
    editor->setFocus();
}

// The filter goes first: a widget being destroyed still sends events (its
// focus leaving), which must neither finish the edit nor reach a half-destroyed
// editor.
void CEditList::DiscardTextEditor()
{
    if (QLineEdit* editor = m_editor.data()) {
        m_editor = nullptr;
        editor->removeEventFilter(this);
        delete editor;
    }
}

void CEditList::DiscardChoiceBox()
{
    if (QListWidget* box = m_choiceBox.data()) {
        m_choiceBox = nullptr;
        box->removeEventFilter(this);
        box->viewport()->removeEventFilter(this);
        delete box;
    }
}

void CEditList::FinishTextEditor(bool keep)
{
    // While the parent handles one result, and perhaps shows a message box that moves focus,
    // neither editor can be finished again.
    if (!m_editor || m_finishing)
        return;
    m_finishing = true;
    QLineEdit* editor = m_editor;
    // The pointer is cleared before the parent is told, so events the editor still sends no longer
    // match in eventFilter.
    m_editor = nullptr;
    if (keep) {
        const std::string typed = ui::FromQString(editor->text());
        m_pendingText = typed;
        // A nonzero answer from the parent keeps the typed text; the row check skips the write
        // when the handler removed rows meanwhile.
        if (Notify(UM_LIST_EDITDONE, m_editRow, m_editColumn) != 0 && m_editRow < m_list->GetItemCount())
            SetCellText(m_editRow, m_editColumn, typed);
    }
    editor->removeEventFilter(this);
    editor->hide();
    // deleteLater, not delete, because this can run inside the editor's own event delivery.
    editor->deleteLater();
    m_finishing = false;
}

void CEditList::OpenChoiceBox(int row, int column, const ColumnKind& kind)
{
    DiscardChoiceBox();
    const QRect cell = ToQRect(m_list->GetCellRect(row, column));
    const int count = static_cast<int>(kind.choices.size());
    // Example: three choices give 51 pixels and ten give 85; no choices give 100.
    const int height
        = count == 0 ? 100 : (count <= VisibleChoices ? count * ChoiceHeight : VisibleChoices * ChoiceHeight);
    QRect place(cell.left(), cell.bottom() + 1, cell.width(), height + 2);
    const QRect client = m_list->viewport()->geometry();
    // A box that would run past the bottom of the list opens above the cell instead.
    if (place.bottom() > client.bottom())
        place.moveBottom(cell.top() - 1);

    auto* box = new QListWidget(m_list);
    const std::string current = base::LowerAscii(GetCellText(row, column));
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& choice = kind.choices[static_cast<size_t>(i)];
        box->addItem(ui::ToQString(choice));
        // A choice that begins with the cell's current text, compared in lower case, is
        // preselected; otherwise the first choice is.
        if (selected == 0 && !current.empty() && base::LowerAscii(choice).starts_with(current))
            selected = i;
    }
    if (count > 0)
        box->setCurrentRow(selected);
    box->setGeometry(place);
    box->installEventFilter(this);
    // The viewport gets the filter too, since mouse double-clicks arrive there and not at the list
    // widget itself.
    box->viewport()->installEventFilter(this);
    m_choiceBox = box;
    m_editRow = row;
    m_editColumn = column;
    box->show();
    box->setFocus();
}

void CEditList::FinishChoiceBox(bool choose)
{
    if (!m_choiceBox || m_finishing)
        return;
    m_finishing = true;
    QListWidget* box = m_choiceBox;
    m_choiceBox = nullptr;
    box->removeEventFilter(this);
    box->viewport()->removeEventFilter(this);
    if (choose && box->currentItem()) {
        const std::string chosen = ui::FromQString(box->currentItem()->text());
        // Unlike the text editor, the choice box writes the chosen text before the parent hears of
        // it, and ignores the parent's answer.
        SetCellText(m_editRow, m_editColumn, chosen);
        m_pendingText = chosen;
        Notify(UM_LIST_EDITDONE, m_editRow, m_editColumn);
    }
    box->hide();
    box->deleteLater();
    m_finishing = false;
}

bool CEditList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_editor && watched == m_editor.data()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                FinishTextEditor(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the editor keeps the text, as Enter does; only Escape discards it.
            FinishTextEditor(true);
        }
        // All other editor events reach the editor unchanged.
        return false;
    }
    if (m_choiceBox && (watched == m_choiceBox.data() || watched == m_choiceBox->viewport())) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            FinishChoiceBox(true);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                FinishChoiceBox(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && watched == m_choiceBox.data()) {
            // Only the box's own focus-out closes it, and that choosing its current item.
            FinishChoiceBox(true);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CEditList::PaintCell(QPainter& painter, int row, int column, const RECT& rect, bool focused)
{
    const ColumnKind* kind = KindOf(column);
    // Text columns are left to the list's own drawing.
    if (!kind || (kind->kind != ColumnKind::Button && kind->kind != ColumnKind::Choice))
        return false;
    const QRect cell = ToQRect(rect);
    const bool button = kind->kind == ColumnKind::Button;
    // A focused cell gets its own fill and white text; otherwise button cells and choice cells get
    // different fills.
    QColor background = focused ? FromColorRef(0x804000) : (button ? FromColorRef(0xCED3D6) : QColor(Qt::white));
    painter.fillRect(cell, background);
    painter.setPen(focused ? Qt::white : Qt::black);
    // The text starts 6 pixels in and stops short of the button strip.
    const QRect textArea = cell.adjusted(6, 0, -CellButtonWidth, 0);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, ui::ToQString(GetCellText(row, column)));
    // The strip is the cell's last CellButtonWidth pixels; QRect::right() is inclusive, hence the
    // +1.
    const QRect side(cell.right() - CellButtonWidth + 1, cell.top(), CellButtonWidth, cell.height());
    const QPalette& colours = m_list->palette();
    if (button) {
        qDrawWinButton(&painter, side, colours, kind->pressed != 0, &colours.brush(QPalette::Button));
        QFont font("Tahoma");
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(side, Qt::AlignCenter, QStringLiteral("..."));
    } else {
        qDrawWinButton(&painter, side, colours, kind->pressed != 0, &colours.brush(QPalette::Button));
        QStyleOption arrow;
        arrow.rect = side.adjusted(3, 3, -3, -3);
        arrow.palette = colours;
        arrow.state = QStyle::State_Enabled;
        m_list->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, m_list);
        // Choice cells also get a sunken one-pixel frame around the whole cell.
        qDrawShadePanel(&painter, cell, colours, true, 1);
    }
    // True tells the list the cell is fully painted.
    return true;
}

} // namespace kaldra
