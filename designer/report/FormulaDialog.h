#pragma once

// The formula dialog of a cell: the cell's name, read only, and its formula
// after "Formula=", with a short help on what a formula may say.

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

#include <string>

class CFormulaDialog : public ui::CDialog {
public:
    static constexpr UINT TemplateId = 145;
    enum Control : WORD {
        IDC_FORMULA = 1070,
        IDC_CELL_NAME = 1071,
        IDC_FORMULA_HELP = 1072,
    };

    explicit CFormulaDialog(QWidget* parent = nullptr);
    static ui::DialogTemplate Template(bool chinese);
    // The help text, one line per example.
    static std::string HelpText(bool chinese);

    std::string m_cellName;
    std::string m_formula;

protected:
    void DoDataExchange(ui::CDataExchange& exchange) override;
};
