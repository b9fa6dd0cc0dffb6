/*
 * Edits post forms. The constructor wires list edits, the drop-downs and the buttons to handlers.
 * OnInitDialog reads the input (or the default forms) and shows the first set. Each change goes
 * straight into the current set's attributes, so OK only ends the dialog and GetOutputXml
 * serializes the collection. ShowSet stores an item pointer in each row. Edits on such rows change
 * that item, and a new row becomes an item once column 1 gets a name.
 */
#include "components/kaldra/PostFormDlg.h"

#include "components/kaldra/Resources.h"
#include "components/kaldra/SetupXml.h"
#include "platform/base/AnsiText.h"
#include "platform/base/Language.h"
#include "platform/ui/ComboBox.h"

namespace kaldra {

CPostFormDlg::CPostFormDlg(HWND grid, std::string input, QWidget* parent)
    : CSetEditorDlg(PostFormTemplate(base::IsChineseUserInterface()), grid, std::move(input), SetsId, ListId, parent)
{
    // The row and column come in the message parameters and the typed text from the list's pending
    // edit; the handler's result is returned as the message result, 0 when the edit was not taken
    // in.
    MapMessage(UM_LIST_EDITDONE, [this](WPARAM row, LPARAM column) {
        return OnEditDone(static_cast<int>(row), static_cast<int>(column), m_list->GetPendingText());
    });
    MapNotification(SetsId, ui::Notification::SelectionChange, [this] { ShowSet(); });
    MapNotification(PostingKindId, ui::Notification::SelectionChange, [this] { OnPostingKind(); });
    // Written on every keystroke, into the current set, which ShowSet makes equal to the
    // drop-down's selection.
    MapNotification(ActionId, ui::Notification::TextChange, [this] {
        if (CNamedSet* set = m_collection.GetCurrentSet())
            set->Attributes().Put("Action", GetDlgItemText(ActionId));
    });
    MapNotification(AddId, ui::Notification::Clicked, [this] { AddRow(); });
    MapNotification(DeleteId, ui::Notification::Clicked, [this] { DeleteSelectedItem(); });
}

std::string CPostFormDlg::GetOutputXml() const
{
    return WriteXFormXml(m_collection);
}

bool CPostFormDlg::OnInitDialog()
{
    SetVersionCaption("设置提交表单组件  ", "Setup WEB Post xForms  ");
    const bool chinese = base::IsChineseUserInterface();
    // Column 0 offers only the two item types as a choice list.
    m_list->InsertColumn(
        0, chinese ? "类型" : "Type", 100, ColumnKind { ColumnKind::Choice, 0, { "Alias", "Kaldra" } });
    m_list->InsertColumn(1, chinese ? "提交别名/数据集" : "Alias/Kaldra", 170);
    m_list->InsertColumn(2, chinese ? "接收名称" : "WEB Recive Name", 170);
    m_list->SetHeaderIcons(HeaderIconStrip(), HeaderIconMask);
    m_list->SetHeaderIcon(0, 0);
    m_list->SetHeaderIcon(1, 2);
    m_list->SetHeaderIcon(2, 1);
    m_list->SetReadOnly(false);

    ui::CComboBox* kind = GetComboBox(PostingKindId);
    kind->ResetContent();
    kind->AddString("POST: form/xml");
    kind->AddString("POST: form/html");
    // The posting kind starts unselected; ShowSet selects an entry only when the set's Method and
    // Content match one.
    kind->SetCurSel(-1);

    ReadInput(DefaultXFormInput());
    FillSets();
    ShowSet();
    return true;
}

void CPostFormDlg::ShowSet()
{
    CNamedSet* set = SelectedSet();
    if (!set)
        return;
    m_collection.SetCurrentSet(set);
    m_list->RemoveAllRows();
    for (CSetItem* item : set->Items()) {
        const AttributeTable& values = item->Attributes();
        const int row = m_list->GetRowCount();
        m_list->InsertRowText(row, 0, values.Get("ItemType"));
        m_list->SetCellText(row, 1, values.Get("Name"));
        m_list->SetCellText(row, 2, values.Get("ServerName"));
        m_list->SetRowData(row, item);
    }
    if (m_list->GetRowCount() > 0)
        m_list->SelectRow(0);
    SetDlgItemText(ActionId, set->Attributes().Get("Action"));
    const std::string method = base::LowerAscii(set->Attributes().Get("Method"));
    const std::string content = base::LowerAscii(set->Attributes().Get("Content"));
    // Both values are lower-cased first, so Method "POST" with Content "Form/XML" selects entry 0;
    // with no match the previous selection stays.
    if (method == "post" && content == "form/xml")
        GetComboBox(PostingKindId)->SetCurSel(0);
    else if (method == "post" && content == "form/html")
        GetComboBox(PostingKindId)->SetCurSel(1);
}

void CPostFormDlg::OnPostingKind()
{
    CNamedSet* set = m_collection.GetCurrentSet();
    // Entry 0 is form/xml and entry 1 form/html, the order in which OnInitDialog added them.
    const int index = GetComboBox(PostingKindId)->GetCurSel();
    if (!set || index < 0)
        return;
    set->Attributes().Put("Method", "post");
    set->Attributes().Put("Content", index == 0 ? "form/xml" : "form/html");
}

// A new row has no item yet; it gets the type "Alias" only while a set is selected.
void CPostFormDlg::AddRow()
{
    const int row = m_list->AppendRow();
    if (SelectedSet())
        m_list->SetCellText(row, 0, "Alias");
}

LRESULT CPostFormDlg::OnEditDone(int row, int column, const std::string& text)
{
    if (CSetItem* item = RowItem(row))
        return EditItemRow(*item, column, text);
    return EditNewRow(row, column, text);
}

LRESULT CPostFormDlg::EditItemRow(CSetItem& item, int column, const std::string& text)
{
    switch (column) {
    case 0:
        // An empty type is ignored, yet the edit still counts as accepted.
        if (!text.empty())
            item.Attributes().Put("ItemType", text);
        return 1;
    case 1:
        return RenameItem(item, text) ? 1 : 0;
    case 2:
        item.Attributes().Put("ServerName", text);
        return 1;
    default:
        return 1;
    }
}

LRESULT CPostFormDlg::EditNewRow(int row, int column, const std::string& text)
{
    // A new row without an item accepts a type only when it is not empty; columns other than 1 are
    // kept just as cell text until a name arrives.
    if (column == 0)
        return text.empty() ? 0 : 1;
    if (column != 1)
        return 1;
    // AddItemForRow returns null for an empty name, a missing current set or a name already in
    // use.
    CSetItem* item = AddItemForRow(row, text);
    if (!item)
        return 0;
    // Type and receiving name typed before the name are copied from the cells into the new item.
    const std::string type = m_list->GetCellText(row, 0);
    if (!type.empty())
        item->Attributes().Put("ItemType", type);
    const std::string serverName = m_list->GetCellText(row, 2);
    if (!serverName.empty())
        item->Attributes().Put("ServerName", serverName);
    return 1;
}

void CPostFormDlg::OnOK()
{
    // Nothing is gathered here: every edit was already stored as it was made.
    UpdateData(true);
    EndDialog(IDOK);
}

} // namespace kaldra
