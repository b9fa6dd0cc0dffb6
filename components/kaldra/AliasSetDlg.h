#pragma once

// The alias set editor: the report's alias sets in a drop-down and the
// current set's aliases in the list, one row each: cell, name, remark and
// binding. Choosing a row shows its cell in the grid; typed cell names are
// checked with the grid. OK gives the sets back as alias-set XML.

#include "components/kaldra/SetEditorDlg.h"

namespace kaldra {

class CAliasSetDlg : public CSetEditorDlg {
public:
    static constexpr WORD SetsId = 208;
    static constexpr WORD ListId = 202;
    static constexpr WORD AddId = 203;
    static constexpr WORD DeleteId = 204;
    static constexpr WORD UnbindId = 209;

    CAliasSetDlg(HWND grid, std::string input, QWidget* parent = nullptr);

    std::string GetOutputXml() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSet();
    void OnRowChange(int row);
    LRESULT OnEditDone(int row, int column, const std::string& text);
    LRESULT EditItemRow(CSetItem& item, int row, int column, const std::string& text);
    LRESULT EditNewRow(int row, int column, const std::string& text);
    // False (after telling the user) when the grid says the cell does not exist.
    bool GridKnowsCell(int row, int column);
    // Tells the user that the typed cell does not exist.
    void RefuseCell();
    void Unbind();
};

} // namespace kaldra
