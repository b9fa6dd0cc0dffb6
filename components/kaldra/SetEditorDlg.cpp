/*
 * Base of the set editors. It owns the collection read from the input XML, the editable list and
 * the sets drop-down. Subclasses call ReadInput, then FillSets, then their own ShowSet. Each
 * drop-down entry and each list row holds a raw pointer to its set or item. The base also restores
 * and saves column widths and the window position per profile section, and forwards messages to
 * the grid window.
 */
#include "components/kaldra/SetEditorDlg.h"

#include "components/kaldra/GridMessages.h"

#include "components/kaldra/BindFieldDlg.h"
#include "components/kaldra/ModuleVersion.h"
#include "components/kaldra/Resources.h"
#include "components/kaldra/SetupXml.h"
#include "platform/base/Language.h"
#include "platform/registry/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"

namespace kaldra {

namespace {

constexpr int DefaultWidths[] = { 60, 110, 110, 170 };

} // namespace

CSetEditorDlg::CSetEditorDlg(
    const ui::DialogTemplate& dialogTemplate, HWND grid, std::string input, WORD setsId, WORD listId, QWidget* parent)
    : CDialog(dialogTemplate, parent)
    , m_grid(grid)
    , m_input(std::move(input))
    , m_list(std::make_unique<CEditList>(GetListView(listId), GetSafeHwnd()))
    , m_sets(GetComboBox(setsId))
{
}

CSetEditorDlg::~CSetEditorDlg() = default;

void CSetEditorDlg::SetVersionCaption(const char* chinese, const char* english)
{
    const std::string version = ModuleVersionText();
    SetWindowText(std::string(base::IsChineseUserInterface() ? chinese : english) + " V"
        + (version.empty() ? std::string("1.0.0.1") : version));
}

void CSetEditorDlg::ReadInput(const std::string& defaultText)
{
    // Empty input means a new setup, so the caller's default text is read instead.
    ReadSetupXml(m_input.empty() ? defaultText : m_input, m_collection);
}

void CSetEditorDlg::FillSets()
{
    m_sets->ResetContent();
    for (CNamedSet* set : m_collection.Sets()) {
        // Storing the data at the index AddString returns keeps each entry tied to its set even if
        // the drop-down reorders entries.
        const int index = m_sets->AddString(set->GetName());
        m_sets->SetItemData(index, reinterpret_cast<UINT_PTR>(set));
    }
    if (m_sets->GetCount() > 0)
        m_sets->SetCurSel(0);
}

CNamedSet* CSetEditorDlg::SelectedSet() const
{
    const int index = m_sets->GetCurSel();
    // With no selection (-1) there is no set.
    return index < 0 ? nullptr : reinterpret_cast<CNamedSet*>(m_sets->GetItemData(index));
}

CSetItem* CSetEditorDlg::RowItem(int row) const
{
    return static_cast<CSetItem*>(m_list->GetRowData(row));
}

bool CSetEditorDlg::RenameItem(CSetItem& item, const std::string& name)
{
    // An item written without a name is not read back: the name stays.
    CNamedSet* set = m_collection.GetCurrentSet();
    // Find is case-blind, so renaming "Qty" to "QTY" is refused: Find returns the item itself.
    if (name.empty() || !set || set->Find(name) || !set->Rename(item.GetName(), name))
        return false;
    // The Name attribute is kept equal to the key.
    item.Attributes().Put("Name", name);
    return true;
}

CSetItem* CSetEditorDlg::AddItemForRow(int row, const std::string& name)
{
    CNamedSet* set = m_collection.GetCurrentSet();
    if (name.empty() || !set || set->Find(name))
        return nullptr;
    CSetItem& item = set->FindOrAdd(name);
    item.Attributes().Put("Name", name);
    // From now on this row holds the item, so its later edits change the item in place.
    m_list->SetRowData(row, &item);
    return &item;
}

void CSetEditorDlg::DeleteSelectedItem()
{
    CNamedSet* set = m_collection.GetCurrentSet();
    const int row = m_list->GetSelectedRow();
    CSetItem* item = RowItem(row);
    if (!SelectedSet() || !set || row < 0 || !item)
        return;
    // The row goes first: it refers to the item.
    m_list->DeleteRow(row);
    set->Remove(item->GetName());
}

std::string CSetEditorDlg::BindingText(const AttributeTable& attributes)
{
    std::string text = attributes.Get("Bind");
    const std::string table = attributes.Get("BindTable");
    const std::string field = attributes.Get("BindField");
    // With Bind empty, BindTable "Orders" and BindField "Qty" give "Orders->Qty"; a non-empty Bind
    // wins.
    if (text.empty() && (!table.empty() || !field.empty()))
        text = table + "->" + field;
    return text;
}

void CSetEditorDlg::BindRow(int row, int column)
{
    CSetItem* item = RowItem(row);
    if (!item)
        return;
    CBindFieldDlg dialog(*item, this);
    // A cancelled dialog or no chosen field leaves the row and the item as they were.
    if (dialog.DoModal() != IDOK || !dialog.GetChosenField())
        return;
    const AttributeTable& field = dialog.GetChosenField()->Attributes();
    m_list->SetCellText(row, column, dialog.GetResultText());
    const std::string table = field.Get("BindTable");
    const std::string name = field.Get("BindField");
    item->Attributes().Put("BindTable", table);
    item->Attributes().Put("BindField", name);
    // Bind is rebuilt from table and field in the same "table->field" form that BindingText
    // produces.
    item->Attributes().Put("Bind", table + "->" + name);
}

void CSetEditorDlg::SetUpColumns(const char* const headers[4])
{
    for (int column = 0; column < 4; ++column) {
        std::optional<ColumnKind> kind;
        // Only column 3 is a button column; the other three are plain text.
        if (column == 3)
            kind = ColumnKind { ColumnKind::Button, 0, {} };
        m_list->InsertColumn(column, headers[column], DefaultWidths[column], kind);
    }
    m_list->SetHeaderIcons(HeaderIconStrip(), HeaderIconMask);
    // The key icon goes on column 1, the note on column 2, the database on column 3; column 0 has
    // none.
    m_list->SetHeaderIcon(1, 0);
    m_list->SetHeaderIcon(2, 2);
    m_list->SetHeaderIcon(3, 1);
    m_list->SetReadOnly(false);
}

void CSetEditorDlg::LoadLayout(const char* section)
{
    const registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    // Limited to four columns and to the columns that exist; a missing profile value gives the
    // default width.
    for (int column = 0; column < 4 && column < m_list->List()->GetColumnCount(); ++column) {
        const int width
            = static_cast<int>(profile.GetInt(section, "Col" + std::to_string(column), DefaultWidths[column]));
        m_list->SetColumnWidth(column, width);
    }
    const int top = static_cast<int>(profile.GetInt(section, "WinTop", 0));
    const int left = static_cast<int>(profile.GetInt(section, "WinLeft", 0));
    // The position is restored only when both stored values are nonzero; 0 is what a missing value
    // reads as.
    if (top != 0 && left != 0)
        SetPosition({ left, top });
}

void CSetEditorDlg::SaveLayout(const char* section)
{
    registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    for (int column = 0; column < 4 && column < m_list->List()->GetColumnCount(); ++column)
        profile.WriteInt(section, "Col" + std::to_string(column), m_list->GetColumnWidth(column));
    const RECT place = GetWindowRect();
    profile.WriteInt(section, "WinTop", place.top);
    profile.WriteInt(section, "WinLeft", place.left);
}

void CSetEditorDlg::ConfirmAndClose(const char* section, const std::string& caption, const std::string& text)
{
    // The question is asked only when the editor started without input and sets exist. Cancel
    // keeps the dialog open; No closes it as cancelled without saving the layout; Yes, like every
    // other case, saves the layout and ends with IDOK.
    if (m_input.empty() && m_collection.SetCount() > 0) {
        const int answer = ui::MessageBox(GetSafeHwnd(), text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDNO) {
            EndDialog(IDCANCEL);
            return;
        }
    }
    SaveLayout(section);
    EndDialog(IDOK);
}

LRESULT CSetEditorDlg::SendToGrid(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Without a grid window nothing is sent and the result is 0.
    return m_grid != 0 ? SendMessage(m_grid, message, wParam, lParam) : 0;
}

void CSetEditorDlg::MarkGridRange(int top, int left, int bottom, int right, LPARAM colourAndAction) const
{
    // When any corner fails FitsByte, the corners go first in full as two pairs; the packed
    // message with colour and action follows in every case.
    if (!FitsByte(top) || !FitsByte(left) || !FitsByte(bottom) || !FitsByte(right))
        SendToGrid(UM_GRID_MARK_RANGE_FULL, PackPair(top, left), static_cast<LPARAM>(PackPair(bottom, right)));
    SendToGrid(UM_GRID_MARK_RANGE, PackRange(top, left, bottom, right), colourAndAction);
}

} // namespace kaldra
