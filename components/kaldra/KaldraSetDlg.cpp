/*
 * Edits the Kaldra datasets of a report in a dialog built on CSetEditorDlg. The set list picks the
 * current set, whose attributes fill the row boxes, the type box and the option checks, and whose
 * fields fill the edit list with place, name, remark and data source. Control notifications write
 * each change straight back into the selected set's attributes, and the answers to
 * UM_LIST_EDITDONE decide whether a typed cell stays. Along the way the dialog sends mark messages
 * to the grid window, so the set's range and the column of the chosen field show there.
 */
#include "components/kaldra/KaldraSetDlg.h"

#include "common/cells/CellName.h"
#include "common/colour/ColorMessages.h"
#include "common/colour/ColorPicker.h"
#include "components/kaldra/ColourText.h"
#include "components/kaldra/GridMessages.h"
#include "components/kaldra/Resources.h"
#include "components/kaldra/SetupXml.h"
#include "platform/base/AnsiText.h"
#include "platform/base/Language.h"
#include "platform/ui/ComboBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstdlib>

namespace kaldra {

namespace {

constexpr const char* Section = "Kaldra_Kaldra";
// Shared by every dialog of this class, so a new dialog still knows which list row last had its
// column marked; -1 means none.
int g_lastMarkedRow = -1;

int ToInt(const std::string& text)
{
    // atoi stops at the first non-digit and gives 0 for text without leading digits, so "12a"
    // reads as 12 and "" as 0.
    return std::atoi(text.c_str());
}

// A column number as the grid reads one: decimal digits, from 1.
bool IsColumnNumber(const std::string& text)
{
    // Fewer than 10 digits keeps the value within int; "0" and "000" fail the test for a positive
    // value, "12" passes, and "1 2" fails the digit test.
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos
        && ToInt(text) > 0;
}

bool IsYes(const std::string& value)
{
    // Case does not matter, so "Yes", "true" and "1" count; anything else, including empty text,
    // is no.
    const std::string upper = base::UpperAscii(value);
    return upper == "YES" || upper == "TRUE" || upper == "1";
}

} // namespace

int CKaldraSetDlg::LastMarkedRow()
{
    return g_lastMarkedRow;
}

void CKaldraSetDlg::SetLastMarkedRow(int row)
{
    g_lastMarkedRow = row;
}

// The row boxes accept only digits, and an empty box is allowed; each message and notification is
// routed to a handler here, and edits in the boxes and checks are written to the selected set at
// once.
CKaldraSetDlg::CKaldraSetDlg(HWND grid, std::string input, QWidget* parent)
    : CSetEditorDlg(KaldraSetTemplate(base::IsChineseUserInterface()), grid, std::move(input), SetsId, ListId, parent)
{
    m_colour = colour::CColorPicker::SubclassDlgItem(*this, ColourId);
    for (WORD id : { StartRowId, EndRowId }) {
        if (auto* edit = dynamic_cast<QLineEdit*>(GetDlgItem(id)))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    MapMessage(UM_LIST_ROWCHANGE, [this](WPARAM row, LPARAM) {
        OnRowChange(static_cast<int>(row));
        return 0;
    });
    // The returned value is the list's answer: non-zero keeps the typed text and zero drops it.
    MapMessage(UM_LIST_EDITDONE, [this](WPARAM row, LPARAM column) {
        return OnEditDone(static_cast<int>(row), static_cast<int>(column), m_list->GetPendingText());
    });
    MapMessage(UM_LIST_BUTTON, [this](WPARAM row, LPARAM column) {
        BindRow(static_cast<int>(row), static_cast<int>(column));
        return 0;
    });
    // The picked colour comes in wParam and is stored as text on the selected set.
    MapMessage(colour::UM_PICK_OK, [this](WPARAM colour, LPARAM) {
        PutOnSet("Single-Select-Color", ColourText(static_cast<COLORREF>(colour)));
        return 0;
    });
    MapNotification(SetsId, ui::Notification::SelectionChange, [this] { ShowSet(); });
    MapNotification(
        StartRowId, ui::Notification::TextChange, [this] { PutOnSet("StartRow", GetDlgItemText(StartRowId)); });
    MapNotification(EndRowId, ui::Notification::TextChange, [this] { PutOnSet("EndRow", GetDlgItemText(EndRowId)); });
    // Leaving a row box repaints the grid marks with the new row range.
    MapNotification(StartRowId, ui::Notification::FocusLost, [this] { MarkRange(); });
    MapNotification(EndRowId, ui::Notification::FocusLost, [this] { MarkRange(); });
    MapNotification(FixedRowsId, ui::Notification::Clicked,
        [this] { PutOnSet("FixedRows", IsDlgButtonChecked(FixedRowsId) ? "yes" : "no"); });
    MapNotification(SingleSelectId, ui::Notification::Clicked, [this] { OnSingleSelect(); });
    MapNotification(AddId, ui::Notification::Clicked, [this] {
        if (SelectedSet())
            m_list->AppendRow();
    });
    MapNotification(DeleteId, ui::Notification::Clicked, [this] { DeleteSelectedItem(); });
    MapNotification(DeleteSetId, ui::Notification::Clicked, [this] { DeleteSet(); });
}

CKaldraSetDlg::~CKaldraSetDlg()
{
    // Takes the dialog's marks off the grid when the dialog goes.
    SendToGrid(UM_GRID_MARK_RANGE, 0, MarkClear);
}

std::string CKaldraSetDlg::GetOutputXml() const
{
    return WriteKaldraXml(m_collection);
}

bool CKaldraSetDlg::OnInitDialog()
{
    ui::CComboBox* type = GetComboBox(TypeId);
    type->ResetContent();
    // The order of these entries gives the indexes ShowSet picks: 1 for MULTIROW, 2 for GROUP, and
    // 0 for any other type.
    for (const char* name : { "Nomal", "MultiRow", "Group" })
        type->AddString(name);
    type->SetCurSel(0);

    SetVersionCaption("Kaldra数据集管理组件  ", "Setup Kaldra Recordset  ");
    const bool chinese = base::IsChineseUserInterface();
    const char* const english[4] = { "Cell", "Kaldra Field", "Demo", "Data Source" };
    const char* const zh[4] = { "单元格", "Kaldra字段", "备注", "数据源" };
    SetUpColumns(chinese ? zh : english);

    std::string defaultText;
    // Without input, the grid's current selection (one byte per edge) seeds a default dataset.
    if (m_input.empty()) {
        const GridRange selection = UnpackRange(static_cast<DWORD>(SendToGrid(UM_GRID_GET_SELECTION, 0, 0)));
        defaultText = DefaultKaldraInput(selection.top, selection.left, selection.bottom, selection.right);
    }
    ReadInput(defaultText);
    FillSets();
    ShowSet();
    LoadLayout(Section);
    return true;
}

std::string CKaldraSetDlg::RowDataType() const
{
    const CNamedSet* set = m_collection.GetCurrentSet();
    // Upper-cased so the comparisons with "NOMAL" and "MULTIROW" ignore case; the result is empty
    // without a current set.
    return set ? base::UpperAscii(set->Attributes().Get("RowDataType")) : std::string();
}

void CKaldraSetDlg::PutOnSet(const char* name, const std::string& value)
{
    // Writes nothing when no set is selected, so the box updates in ShowSet's empty branch store
    // nothing.
    if (CNamedSet* set = SelectedSet())
        set->Attributes().Put(name, value);
}

void CKaldraSetDlg::ShowSet()
{
    CNamedSet* set = SelectedSet();
    // Without a dataset the range and the options belong to nothing: they
    // are emptied and disabled rather than taking input that goes nowhere,
    // and the grid loses the marks of the dataset that went.
    for (WORD id : { StartRowId, EndRowId, SingleSelectId })
        GetDlgItem(id)->setEnabled(set != nullptr);
    if (!set) {
        m_collection.SetCurrentSet(nullptr);
        m_list->RemoveAllRows();
        SetDlgItemText(StartRowId, "");
        SetDlgItemText(EndRowId, "");
        CheckDlgButton(FixedRowsId, 0);
        CheckDlgButton(SingleSelectId, 0);
        GetDlgItem(FixedRowsId)->setEnabled(false);
        m_colour->setEnabled(false);
        SendToGrid(UM_GRID_MARK_RANGE, 0, MarkClear);
        return;
    }
    m_collection.SetCurrentSet(set);
    const AttributeTable& attributes = set->Attributes();
    QWidget* fixedRows = GetDlgItem(FixedRowsId);
    // Fixed rows can be toggled only for a type other than MULTIROW and GROUP, including an empty
    // or unknown type; the check still shows the stored value either way.
    fixedRows->setEnabled(false);
    CheckDlgButton(FixedRowsId, IsYes(attributes.Get("FixedRows")) ? 1 : 0);
    if (IsYes(attributes.Get("Single-Select"))) {
        CheckDlgButton(SingleSelectId, 1);
        m_colour->setEnabled(true);
        const std::string colourText = attributes.Get("Single-Select-Color");
        // Only a colour written as "#..." is shown; an empty colour leaves the picker's previous
        // colour in place.
        if (colourText.starts_with('#'))
            m_colour->SetColor(ParseColourText(colourText));
    } else {
        CheckDlgButton(SingleSelectId, 0);
        m_colour->setEnabled(false);
    }
    const std::string type = base::UpperAscii(attributes.Get("RowDataType"));
    int typeIndex = 0;
    if (type == "MULTIROW") {
        typeIndex = 1;
    } else if (type == "GROUP") {
        typeIndex = 2;
    } else {
        fixedRows->setEnabled(true);
    }
    GetComboBox(TypeId)->SetCurSel(typeIndex);
    m_list->SetColumnHeader(0, typeIndex == 1 ? "Cell" : "Col");
    // Filling the boxes writes the same values back through their change
    // notifications.
    const std::string startRow = attributes.Get("StartRow");
    const std::string endRow = attributes.Get("EndRow");
    SetDlgItemText(StartRowId, startRow);
    SetDlgItemText(EndRowId, endRow);

    m_list->RemoveAllRows();
    for (CSetItem* field : set->Items()) {
        const AttributeTable& values = field->Attributes();
        const int row = m_list->GetRowCount();
        // MULTIROW fields rebuild their cell name from the stored Row and Col numbers; the other
        // types show Col as stored.
        const std::string cell
            = typeIndex == 1 ? cells::CellName(ToInt(values.Get("Row")), ToInt(values.Get("Col"))) : values.Get("Col");
        m_list->InsertRowText(row, 0, cell);
        m_list->SetCellText(row, 1, values.Get("Name"));
        m_list->SetCellText(row, 2, values.Get("Demo"));
        m_list->SetCellText(row, 3, BindingText(values));
        // Row data ties the row to its field; OnEditDone and ColumnOfRow use it to tell a stored
        // field from a newly added row.
        m_list->SetRowData(row, field);
    }
    if (m_list->GetRowCount() > 0)
        m_list->SelectRow(0);
    MarkRange();
}

void CKaldraSetDlg::MarkRange()
{
    // The start values are beaten by the first row, so texts "3", "7" and "5" give 3 and 7; with
    // no rows, 1000 and -1 are passed on as they are.
    int smallest = 1000;
    int largest = -1;
    for (int row = 0; row < m_list->GetRowCount(); ++row) {
        const int value = ToInt(m_list->GetCellText(row, 0));
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    // The span is worked out first but is sent only when a grid window exists.
    if (m_grid == 0)
        return;
    const int start = ToInt(GetDlgItemText(StartRowId));
    const int end = ToInt(GetDlgItemText(EndRowId));
    // Outline and fill go as two messages over the same range: rows from the boxes and columns
    // from the span.
    MarkGridRange(start, smallest, end, largest, MarkRangeOutline);
    MarkGridRange(start, smallest, end, largest, MarkRangeFill);
}

bool CKaldraSetDlg::ColumnOfRow(int row, int& column) const
{
    // A stored field gives its Col attribute, 0 when empty, and always succeeds; a new row must
    // hold a parseable cell name, and its row part is dropped.
    if (const CSetItem* field = RowItem(row)) {
        column = ToInt(field->Attributes().Get("Col"));
        return true;
    }
    int cellRow = 0;
    return cells::ParseCellName(m_list->GetCellText(row, 0), cellRow, column);
}

void CKaldraSetDlg::OnRowChange(int row)
{
    int oldColumn = 0;
    int last = g_lastMarkedRow;
    if (last >= 0) {
        // The remembered row may lie past the end after deletions: with 3 rows, a remembered 5
        // becomes 2, and an empty list gives -1, which leaves old column 0.
        last = std::min(last, m_list->GetRowCount() - 1);
        // If the old row's column can't be found, nothing is marked and the remembered row stays.
        if (last >= 0 && !ColumnOfRow(last, oldColumn))
            return;
    }
    int newColumn = 0;
    if (!ColumnOfRow(row, newColumn))
        return;
    // A column of 0, such as a field without a place, is not marked, yet the row is still
    // remembered below.
    if (m_grid != 0 && newColumn > 0) {
        const int start = ToInt(GetDlgItemText(StartRowId));
        const int end = ToInt(GetDlgItemText(EndRowId));
        // The old column is repainted first, then the new one gets its mark.
        MarkGridRange(start, oldColumn, end, oldColumn, MarkOldColumn);
        MarkGridRange(start, newColumn, end, newColumn, MarkNewColumn);
    }
    g_lastMarkedRow = row;
}

LRESULT CKaldraSetDlg::OnEditDone(int row, int column, const std::string& text)
{
    // With no current set the edit is refused and the typed text dropped.
    if (!m_collection.GetCurrentSet())
        return 0;
    if (CSetItem* field = RowItem(row))
        return EditFieldRow(*field, column, text);
    return EditNewRow(row, column, text);
}

LRESULT CKaldraSetDlg::EditFieldRow(CSetItem& field, int column, const std::string& text)
{
    const std::string type = RowDataType();
    switch (column) {
    case 0:
        // The same texts as for a new field: a column from 1, or a cell name;
        // an empty text leaves the field without a place. Anything else would
        // be written as it stands and lost to the grid.
        if (type == "NOMAL") {
            if (!text.empty() && !IsColumnNumber(text))
                return 0;
            field.Attributes().Put("Col", text);
        } else if (type == "MULTIROW") {
            int cellRow = 0;
            int cellColumn = 0;
            const bool cell = cells::ParseCellName(text, cellRow, cellColumn);
            if (!cell && !text.empty())
                return 0;
            // An empty text clears both Row and Col.
            field.Attributes().Put("Row", cell ? std::to_string(cellRow) : "");
            field.Attributes().Put("Col", cell ? std::to_string(cellColumn) : "");
        }
        // Other types, such as GROUP, store nothing for column 0 but keep the typed text in the
        // list.
        return 1;
    case 1:
        // A name the set refuses drops the typed text.
        return RenameItem(field, text) ? 1 : 0;
    case 2:
        // The remark is kept with the field, as the alias editor does.
        field.Attributes().Put("Demo", text);
        return 1;
    // Other columns, such as the data source, keep the text in the list without storing it.
    default:
        return 1;
    }
}

LRESULT CKaldraSetDlg::EditNewRow(int row, int column, const std::string& text)
{
    const std::string type = RowDataType();
    int cellRow = 0;
    int cellColumn = 0;
    // A row without a field can't store anything yet, so column 0 is only checked; unlike for an
    // existing field, an empty place is refused.
    if (column == 0) {
        if (text.empty())
            return 0;
        if (type == "NOMAL")
            return IsColumnNumber(text) ? 1 : 0;
        if (type == "MULTIROW")
            return cells::ParseCellName(text, cellRow, cellColumn) ? 1 : 0;
        return 1;
    }
    // Columns other than the name keep their text in the list only; the remark is picked up below
    // once the row gets a name.
    if (column != 1)
        return 1;
    // Typing the name creates the field; if that fails, the name is dropped and the row stays
    // without a field.
    CSetItem* field = AddItemForRow(row, text);
    if (!field)
        return 0;
    const std::string cell = m_list->GetCellText(row, 0);
    // The place typed earlier is copied in; for GROUP, or for a MULTIROW text that doesn't parse,
    // it is left out.
    if (!cell.empty()) {
        if (type == "NOMAL") {
            field->Attributes().Put("Col", cell);
        } else if (type == "MULTIROW" && cells::ParseCellName(cell, cellRow, cellColumn)) {
            field->Attributes().Put("Row", std::to_string(cellRow));
            field->Attributes().Put("Col", std::to_string(cellColumn));
        }
    }
    const std::string remark = m_list->GetCellText(row, 2);
    if (!remark.empty())
        field->Attributes().Put("Demo", remark);
    return 1;
}

void CKaldraSetDlg::DeleteSet()
{
    CNamedSet* set = SelectedSet();
    if (!set)
        return;
    // The index is read before anything is removed, since it names the entry to drop from the set
    // list.
    const int index = m_sets->GetCurSel();
    // Emptying the list first means no row still points at a field of the removed set.
    m_list->RemoveAllRows();
    m_collection.Remove(set);
    m_sets->DeleteString(index);
    // The first remaining set becomes current, or none does, and ShowSet then refreshes the
    // controls and the grid marks.
    m_sets->SetCurSel(m_sets->GetCount() > 0 ? 0 : -1);
    ShowSet();
}

void CKaldraSetDlg::OnSingleSelect()
{
    if (!SelectedSet())
        return;
    // Checking stores the picker's current colour at once; unchecking empties the stored colour.
    if (IsDlgButtonChecked(SingleSelectId)) {
        m_colour->setEnabled(true);
        PutOnSet("Single-Select", "yes");
        PutOnSet("Single-Select-Color", ColourText(m_colour->GetColor()));
    } else {
        m_colour->setEnabled(false);
        PutOnSet("Single-Select", "no");
        PutOnSet("Single-Select-Color", "");
    }
}

void CKaldraSetDlg::OnOK()
{
    // Saving goes through the base dialog with this layout section and a Chinese prompt asking
    // whether to save a newly created Kaldra dataset.
    ConfirmAndClose(Section, "是否保存新创建的Kaldra数据集?",
        "当前报表第一次创建Kaldra数据集!\r\n"
        "是否保存新创建的Kaldra数据集?\r\n\r\n"
        "如果按\"是\",那么保存,否则不保存!\r\n\r\n");
}

} // namespace kaldra
