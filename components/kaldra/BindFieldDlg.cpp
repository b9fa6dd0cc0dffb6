/*
 * Lets the user bind an alias to a field of the data dictionary; the alias itself is only read.
 * OnInitDialog reads the dictionary into the dialog's own collection, lists its tables with each
 * combo entry carrying its set pointer, and preselects the alias's bound table. FillFields lists
 * that table's fields, each row carrying its item pointer, and selects the bound field. OK writes
 * BindTable and BindField on the chosen dictionary field and keeps the result for the caller.
 * Every pointer handed out therefore lives only as long as the dialog's m_dictionary.
 */
#include "components/kaldra/BindFieldDlg.h"

#include "components/kaldra/DataDictionary.h"
#include "components/kaldra/Resources.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"

namespace kaldra {

CBindFieldDlg::CBindFieldDlg(const CSetItem& alias, QWidget* parent)
    : CDialog(BindFieldTemplate(), parent)
    , m_alias(alias)
    , m_list(std::make_unique<CEditList>(GetListView(FieldsId), GetSafeHwnd()))
    , m_tables(GetComboBox(TablesId))
{
    MapMessage(UM_LIST_DBLCLK, [this](WPARAM, LPARAM) {
        OnOK();
        return 0;
    });
    MapNotification(TablesId, ui::Notification::SelectionChange, [this] { FillFields(); });
}

CBindFieldDlg::~CBindFieldDlg() = default;

bool CBindFieldDlg::OnInitDialog()
{
    m_list->InsertColumn(0, "字段名", 100);
    m_list->InsertColumn(1, "类型", 100);
    m_list->InsertColumn(2, "含义", 130);
    m_list->InsertColumn(3, "提交?", 60);
    m_list->SetHeaderIcons(HeaderIconStrip(), HeaderIconMask);
    m_list->SetHeaderIcon(0, 0);
    m_list->SetHeaderIcon(1, 1);

    CDataDictionary::Read(m_dictionary);
    const std::string boundTable = m_alias.Attributes().Get("BindTable");
    m_tables->ResetContent();
    int selected = -1;
    for (CNamedSet* table : m_dictionary.Sets()) {
        const int index = m_tables->AddString(table->GetName());
        m_tables->SetItemData(index, reinterpret_cast<UINT_PTR>(table));
        // The first table whose name matches the alias's BindTable is selected; with no match the
        // first table is chosen, and an empty dictionary leaves the selection at -1.
        if (selected < 0 && table->GetName() == boundTable)
            selected = index;
    }
    if (selected < 0 && m_tables->GetCount() > 0)
        selected = 0;
    m_tables->SetCurSel(selected);
    FillFields();
    return CDialog::OnInitDialog();
}

void CBindFieldDlg::FillFields()
{
    m_list->RemoveAllRows();
    const int index = m_tables->GetCurSel();
    if (index < 0)
        return;
    // The item data is the set pointer stored in OnInitDialog, valid while m_dictionary is
    // unchanged.
    const auto* table = reinterpret_cast<const CNamedSet*>(m_tables->GetItemData(index));
    const std::string boundField = m_alias.Attributes().Get("BindField");
    for (CSetItem* field : table->Items()) {
        const int row = m_list->GetRowCount();
        const std::string name = field->Attributes().Get("Name");
        m_list->InsertRowText(row, 0, name);
        m_list->SetCellText(row, 1, field->Attributes().Get("Type"));
        // The meaning column repeats the field name and the commit column always says "false";
        // neither comes from the dictionary.
        m_list->SetCellText(row, 2, name);
        m_list->SetCellText(row, 3, "false");
        m_list->SetRowData(row, field);
        if (name == boundField)
            m_list->SelectRow(row);
    }
}

void CBindFieldDlg::OnOK()
{
    if (m_tables->GetCurSel() < 0) {
        ui::MessageBox(GetSafeHwnd(), "没有选择可以绑定的数据库表!", "Kaldra", MB_OK | MB_ICONWARNING);
        return;
    }
    const int row = m_list->GetSelectedRow();
    // GetRowData gives null for an out-of-range row such as -1, so no selection and a row without
    // data both meet the same warning.
    auto* field = static_cast<CSetItem*>(m_list->GetRowData(row));
    if (row < 0 || !field) {
        ui::MessageBox(GetSafeHwnd(), "没有选择可以绑定的字段!", "Kaldra", MB_OK | MB_ICONWARNING);
        return;
    }
    // The table named in the binding is the combo entry's text, which is the set name added in
    // OnInitDialog.
    const std::string table = m_tables->GetLBText(m_tables->GetCurSel());
    const std::string name = field->Attributes().Get("Name");
    field->Attributes().Put("BindTable", table);
    field->Attributes().Put("BindField", name);
    // Example: table "Table1" and field "Company" give "Table1->Company".
    m_result = table + "->" + name;
    m_chosen = field;
    EndDialog(IDOK);
}

} // namespace kaldra
