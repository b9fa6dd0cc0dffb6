#pragma once

// What the three editors share: a modal dialog over one collection read from
// the grid's XML, a drop-down of the sets, an editable list of the current
// set's items (each row may carry its item), the caption with the
// component's version, and the list layout and window position kept in a
// profile section.

#include "components/kaldra/EditList.h"
#include "components/kaldra/SetCollection.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <string>

namespace ui {
class CComboBox;
}

namespace kaldra {

class CSetEditorDlg : public ui::CDialog {
public:
    CSetEditorDlg(const ui::DialogTemplate& dialogTemplate, HWND grid, std::string input, WORD setsId, WORD listId,
        QWidget* parent);
    ~CSetEditorDlg() override;

    // The edited definitions as XML, after OK.
    virtual std::string GetOutputXml() const = 0;

    CSetCollection& Collection() { return m_collection; }
    CEditList& List() { return *m_list; }
    ui::CComboBox& SetsCombo() { return *m_sets; }

protected:
    // The caption followed by " V" and the component's version.
    void SetVersionCaption(const char* chinese, const char* english);
    // Reads the input, or the default text when the input is empty.
    void ReadInput(const std::string& defaultText);
    // The sets into the drop-down, the first one selected.
    void FillSets();
    CNamedSet* SelectedSet() const;
    CSetItem* RowItem(int row) const;
    // Renames the item in the current set and its Name; false for an empty
    // name, when there is no current set or an item (this one included)
    // already has the name.
    bool RenameItem(CSetItem& item, const std::string& name);
    // The current set's new item for a row that has none, named as typed,
    // carried by the row from now on; null for an empty or used name.
    CSetItem* AddItemForRow(int row, const std::string& name);
    // Removes the selected row's item from the current set, and the row.
    void DeleteSelectedItem();

    // What the list's data-source column shows for an item: its Bind text,
    // or, as the written definitions keep only the table and the field,
    // table->field.
    static std::string BindingText(const AttributeTable& attributes);
    // The bind-field dialog for the row's item (rows without one are
    // ignored); on OK the cell shows the binding and the item keeps it.
    void BindRow(int row, int column);
    // Sets the list's four columns: headers, default widths, the button
    // column 3, header icons; editing on.
    void SetUpColumns(const char* const headers[4]);

    void LoadLayout(const char* section);
    void SaveLayout(const char* section);
    // OK of the alias and dataset editors: when the grid had no definitions
    // yet, first the question whether to keep the new ones (No closes as
    // Cancel, Cancel stays); then the layout is kept in the section.
    void ConfirmAndClose(const char* section, const std::string& caption, const std::string& text);

    LRESULT SendToGrid(UINT message, WPARAM wParam, LPARAM lParam) const;
    // UM_GRID_MARK_RANGE with the range packed; a range with a value that
    // does not fit a byte goes first in full (UM_GRID_MARK_RANGE_FULL).
    void MarkGridRange(int top, int left, int bottom, int right, LPARAM colourAndAction) const;

    HWND m_grid;
    std::string m_input;
    CSetCollection m_collection;
    std::unique_ptr<CEditList> m_list;
    ui::CComboBox* m_sets;
};

} // namespace kaldra
