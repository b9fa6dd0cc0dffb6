/*
 * Runs the alias set editor on top of CSetEditorDlg. Messages from the edit list are routed to the
 * row, edit and button handlers, and a change in the drop-down refills the list. Edits write
 * straight into the current set's items (Row, Col, Name, Demo), but a new row becomes an item only
 * once it is given a name. GetOutputXml writes out the whole collection. The grid window is asked
 * by message both to show cells and to check them.
 */
#include "components/kaldra/AliasSetDlg.h"

#include "common/cells/CellName.h"
#include "components/kaldra/GridMessages.h"
#include "components/kaldra/Resources.h"
#include "components/kaldra/SetupXml.h"
#include "platform/base/Language.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBox.h"

#include <cstdlib>

namespace kaldra {

namespace {

constexpr const char* Section = "Kaldra_Alias";

// atoi gives 0 for an empty or non-numeric attribute, so an alias without a cell reads as row 0,
// column 0, and CellName turns that into an empty text.
int ToInt(const std::string& text)
{
    return std::atoi(text.c_str());
}

} // namespace

CAliasSetDlg::CAliasSetDlg(HWND grid, std::string input, QWidget* parent)
    : CSetEditorDlg(AliasSetTemplate(base::IsChineseUserInterface()), grid, std::move(input), SetsId, ListId, parent)
{
    SetKeyRules(EnterRule::ToFocusedControl, EscapeRule::ToFocusedControl);
    MapMessage(UM_LIST_ROWCHANGE, [this](WPARAM row, LPARAM) {
        OnRowChange(static_cast<int>(row));
        return 0;
    });
    MapMessage(UM_LIST_EDITDONE, [this](WPARAM row, LPARAM column) {
        // A nonzero answer tells the edit list to keep the typed text in the cell; zero leaves the
        // cell as it was.
        return OnEditDone(static_cast<int>(row), static_cast<int>(column), m_list->GetPendingText());
    });
    MapMessage(UM_LIST_BUTTON, [this](WPARAM row, LPARAM column) {
        BindRow(static_cast<int>(row), static_cast<int>(column));
        return 0;
    });
    MapNotification(SetsId, ui::Notification::SelectionChange, [this] { ShowSet(); });
    MapNotification(AddId, ui::Notification::Clicked, [this] { m_list->AppendRow(); });
    MapNotification(DeleteId, ui::Notification::Clicked, [this] { DeleteSelectedItem(); });
    MapNotification(UnbindId, ui::Notification::Clicked, [this] { Unbind(); });
}

std::string CAliasSetDlg::GetOutputXml() const
{
    return WriteAliasXml(m_collection);
}

bool CAliasSetDlg::OnInitDialog()
{
    SetVersionCaption("别名管理组件  ", "Setup AliasSet  ");
    const bool chinese = base::IsChineseUserInterface();
    const char* const english[4] = { "Cell", "Alias", "Demo", "Data Source" };
    const char* const zh[4] = { "单元格", "别名", "备注", "数据源" };
    SetUpColumns(chinese ? zh : english);

    std::string defaultText;
    // Only when the dialog got no input does it ask the grid for its selection, so a first set can
    // start from the selection's top-left cell.
    if (m_input.empty()) {
        const GridRange selection = UnpackRange(static_cast<DWORD>(SendToGrid(UM_GRID_GET_SELECTION, 0, 0)));
        defaultText = DefaultAliasInput(selection.top, selection.left);
    }
    ReadInput(defaultText);
    FillSets();
    ShowSet();
    LoadLayout(Section);
    return true;
}

void CAliasSetDlg::ShowSet()
{
    CNamedSet* set = SelectedSet();
    // The collection's current set follows the drop-down, including null when nothing is chosen,
    // before the rows are cleared.
    m_collection.SetCurrentSet(set);
    m_list->RemoveAllRows();
    if (!set)
        return;
    for (CSetItem* item : set->Items()) {
        const AttributeTable& attributes = item->Attributes();
        const int row = m_list->GetRowCount();
        m_list->InsertRowText(row, 0, cells::CellName(ToInt(attributes.Get("Row")), ToInt(attributes.Get("Col"))));
        m_list->SetCellText(row, 1, attributes.Get("Name"));
        m_list->SetCellText(row, 2, attributes.Get("Demo"));
        m_list->SetCellText(row, 3, BindingText(attributes));
        // Each row carries its item pointer, which RowItem later uses to tell existing aliases
        // from rows not yet named.
        m_list->SetRowData(row, item);
    }
    if (m_list->GetRowCount() > 0)
        m_list->SelectRow(0);
}

void CAliasSetDlg::OnRowChange(int row)
{
    int cellRow = 0;
    int cellColumn = 0;
    if (const CSetItem* item = RowItem(row)) {
        cellRow = ToInt(item->Attributes().Get("Row"));
        cellColumn = ToInt(item->Attributes().Get("Col"));
    } else if (!cells::ParseCellName(m_list->GetCellText(row, 0), cellRow, cellColumn)) {
        return;
    }
    // An item without a cell reads as row 0, column 0, and is never sent to the grid.
    if (cellRow >= 1 && cellColumn >= 1)
        SendToGrid(UM_GRID_GOTO_CELL, static_cast<WPARAM>(cellRow), static_cast<LPARAM>(cellColumn));
}

bool CAliasSetDlg::GridKnowsCell(int row, int column)
{
    // Without a grid window there is nothing to check against, so every cell is accepted.
    if (m_grid == 0)
        return true;
    // The grid answers -1 for a cell it does not have; any other answer means it went to the cell,
    // so checking a cell also shows it.
    if (SendToGrid(UM_GRID_GOTO_CELL, static_cast<WPARAM>(row), static_cast<LPARAM>(column)) != -1)
        return true;
    RefuseCell();
    return false;
}

void CAliasSetDlg::RefuseCell()
{
    ui::MessageBox(GetSafeHwnd(), "定义别名的单元格不存在!\r\n请重新输入!", "Kaldra", MB_OK | MB_ICONWARNING);
}

LRESULT CAliasSetDlg::OnEditDone(int row, int column, const std::string& text)
{
    if (CSetItem* item = RowItem(row))
        return EditItemRow(*item, row, column, text);
    return EditNewRow(row, column, text);
}

LRESULT CAliasSetDlg::EditItemRow(CSetItem& item, int, int column, const std::string& text)
{
    switch (column) {
    case 0: {
        int cellRow = 0;
        int cellColumn = 0;
        // An empty cell leaves the alias without a cell; a text that names
        // no cell ("B0", "7AB") is refused, since it would be lost on OK.
        if (cells::ParseCellName(text, cellRow, cellColumn)) {
            // Returning 0 keeps the old cell text in the list, and the item keeps its old Row and
            // Col.
            if (!GridKnowsCell(cellRow, cellColumn))
                return 0;
            item.Attributes().Put("Row", std::to_string(cellRow));
            item.Attributes().Put("Col", std::to_string(cellColumn));
        } else if (text.empty()) {
            item.Attributes().Put("Row", "");
            item.Attributes().Put("Col", "");
        } else {
            RefuseCell();
            return 0;
        }
        return 1;
    }
    case 1:
        return RenameItem(item, text) ? 1 : 0;
    case 2:
        item.Attributes().Put("Demo", text);
        return 1;
    default:
        return 1;
    }
}

LRESULT CAliasSetDlg::EditNewRow(int row, int column, const std::string& text)
{
    // Until a new row has a name it has no item, so its cell is only checked here and is read back
    // from the list when the name arrives.
    if (column == 0) {
        if (text.empty())
            return 0;
        int cellRow = 0;
        int cellColumn = 0;
        if (!cells::ParseCellName(text, cellRow, cellColumn)) {
            RefuseCell();
            return 0;
        }
        return GridKnowsCell(cellRow, cellColumn) ? 1 : 0;
    }
    // Remark and binding edits on an unnamed row stay as list text only; the remark is copied into
    // the item once the item exists.
    if (column != 1)
        return 1;
    // Only the name column creates the item; a null answer refuses the name and leaves the row
    // without one.
    CSetItem* item = AddItemForRow(row, text);
    if (!item)
        return 0;
    int cellRow = 0;
    int cellColumn = 0;
    // Example: a row typed as "B3" and then named gets Row 3 and Col 2.
    if (cells::ParseCellName(m_list->GetCellText(row, 0), cellRow, cellColumn)) {
        item->Attributes().Put("Row", std::to_string(cellRow));
        item->Attributes().Put("Col", std::to_string(cellColumn));
    }
    const std::string remark = m_list->GetCellText(row, 2);
    if (!remark.empty())
        item->Attributes().Put("Demo", remark);
    return 1;
}

void CAliasSetDlg::Unbind()
{
    const int row = m_list->GetSelectedRow();
    CSetItem* item = RowItem(row);
    if (!item)
        return;
    // All three binding attributes are removed and the binding column is cleared to match; a row
    // without an item has nothing to unbind.
    for (const char* name : { "BindTable", "BindField", "Bind" })
        item->Attributes().Remove(name);
    m_list->SetCellText(row, 3, "");
}

void CAliasSetDlg::OnOK()
{
    // ConfirmAndClose gets the layout section and the texts of the question asked when the
    // report's aliases are saved for the first time.
    ConfirmAndClose(Section, "是否保存新创建的别名?",
        "当前报表第一次创建别名!\r\n"
        "是否保存新创建的别名?\r\n\r\n"
        "如果按\"是\",那么保存,否则不保存!\r\n\r\n");
}

} // namespace kaldra
