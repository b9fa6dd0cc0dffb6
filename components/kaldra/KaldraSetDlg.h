#pragma once

// The dataset editor: the report's datasets in a drop-down; for the current
// one its row data type, start and end row, the fixed-rows and
// whole-record-selection options with the highlight colour, and its fields
// in the list (one per report column). While open it marks the dataset's
// rows and the current field's column in the grid. OK gives the datasets back
// as dataset XML.

#include "components/kaldra/SetEditorDlg.h"

namespace colour {
class CColorPicker;
}

namespace kaldra {

class CKaldraSetDlg : public CSetEditorDlg {
public:
    static constexpr WORD StartRowId = 210;
    static constexpr WORD EndRowId = 211;
    static constexpr WORD TypeId = 212;
    static constexpr WORD SetsId = 214;
    static constexpr WORD ListId = 215;
    static constexpr WORD FixedRowsId = 216;
    static constexpr WORD SingleSelectId = 217;
    static constexpr WORD AddId = 220;
    static constexpr WORD DeleteId = 221;
    static constexpr WORD ColourId = 222;
    static constexpr WORD DeleteSetId = 225;

    CKaldraSetDlg(HWND grid, std::string input, QWidget* parent = nullptr);
    // Clears the grid's marks.
    ~CKaldraSetDlg() override;

    std::string GetOutputXml() const override;
    colour::CColorPicker* ColourButton() const { return m_colour; }

    // The list row whose column was marked last, for every editor of the
    // process (-1 before the first mark).
    static int LastMarkedRow();
    static void SetLastMarkedRow(int row);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSet();
    void MarkRange();
    void OnRowChange(int row);
    // The report column of a row: its field's Col, else the column of the
    // cell name typed in column 0.
    bool ColumnOfRow(int row, int& column) const;
    LRESULT OnEditDone(int row, int column, const std::string& text);
    LRESULT EditFieldRow(CSetItem& field, int column, const std::string& text);
    LRESULT EditNewRow(int row, int column, const std::string& text);
    void DeleteSet();
    void OnSingleSelect();
    void PutOnSet(const char* name, const std::string& value);
    std::string RowDataType() const;

    colour::CColorPicker* m_colour = nullptr;
};

} // namespace kaldra
