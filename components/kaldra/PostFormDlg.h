#pragma once

// The post-form editor: the report's post forms in a drop-down; for the
// current one the receiving program, the posting kind, and its items (the
// aliases and datasets it posts, each with the name the receiving program
// expects) in the list. It keeps no settings and sends nothing to the grid.
// OK gives the forms back as post-form XML.

#include "components/kaldra/SetEditorDlg.h"

namespace kaldra {

class CPostFormDlg : public CSetEditorDlg {
public:
    static constexpr WORD ListId = 202;
    static constexpr WORD AddId = 203;
    static constexpr WORD DeleteId = 204;
    static constexpr WORD SetsId = 217;
    static constexpr WORD ActionId = 218;
    static constexpr WORD PostingKindId = 222;

    CPostFormDlg(HWND grid, std::string input, QWidget* parent = nullptr);

    std::string GetOutputXml() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSet();
    void OnPostingKind();
    void AddRow();
    LRESULT OnEditDone(int row, int column, const std::string& text);
    LRESULT EditItemRow(CSetItem& item, int column, const std::string& text);
    LRESULT EditNewRow(int row, int column, const std::string& text);
};

} // namespace kaldra
