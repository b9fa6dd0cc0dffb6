/*
 * Lays out the formula dialog in memory rather than from a resource. It chooses Chinese or English
 * texts once, when the dialog is built, from the user interface language, and binds its two edit
 * fields to m_cellName and m_formula.
 */
#include "designer/report/FormulaDialog.h"

#include "platform/base/Language.h"
#include "platform/ui/DataExchange.h"

namespace {

using ui::ControlKind;
using ui::DialogControl;

const char* Pick(bool chinese, const char* zh, const char* en)
{
    return chinese ? zh : en;
}

} // namespace

CFormulaDialog::CFormulaDialog(QWidget* parent)
    : CDialog(Template(base::IsChineseUserInterface()), parent)
{
}

std::string CFormulaDialog::HelpText(bool chinese)
{
    if (chinese)
        return "公式填写规范如下：\n"
               "1. D3+E3 表示C3=D3+E3 \n"
               "2. SUM(C4:C10) 表示C3的值等于C4到C10相加之和\n"
               "3. (D3+E3*F3)*G4*80/100 \n"
               "4. COUNT(C4:C10) 表示C3的值等于共有多少数\n"
               "备注： 关于计算函数请详细查看有关SDK文档说明";
    return "Formula Example:\n"
           "1. D3+E3 just like C3=D3+E3 \n"
           "2. SUM(C4:C10) \n"
           "3. (D3+E3*F3)*G4*80/100 \n"
           "4. COUNT(C4:C10) \n"
           "Please check SDK";
}

ui::DialogTemplate CFormulaDialog::Template(bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = Pick(chinese, "编辑当前单元的公式", "Edit Cell's Formula");
    dialog.cx = 270;
    dialog.cy = 128;
    // The help label is the one tall control, sized for the help text's lines, and no member is
    // bound to it.
    dialog.controls = {
        DialogControl { IDC_CELL_NAME, ControlKind::Edit, "", 7, 8, 40, 12, ui::ControlStyle::ReadOnly },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "公式=", "Formula="), 52, 10, 34, 8 },
        DialogControl { IDC_FORMULA, ControlKind::Edit, "", 88, 8, 175, 12 },
        DialogControl { IDC_FORMULA_HELP, ControlKind::Label, HelpText(chinese), 7, 28, 256, 72 },
        DialogControl { IDOK, ControlKind::DefaultButton, Pick(chinese, "确定", "OK"), 153, 106, 50, 14 },
        DialogControl { IDCANCEL, ControlKind::PushButton, Pick(chinese, "取消", "Cancel"), 213, 106, 50, 14 },
    };
    return dialog;
}

void CFormulaDialog::DoDataExchange(ui::CDataExchange& exchange)
{
    // The cell name is bound as well, so it shows when the dialog opens; its control is read only,
    // so the user cannot change it.
    exchange.Text(IDC_CELL_NAME, m_cellName);
    exchange.Text(IDC_FORMULA, m_formula);
}
