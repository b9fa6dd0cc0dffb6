/*
 * Builds a dialog template at run time, with a label and an edit field for each parameter name,
 * and exchanges each field with a map of values keyed by name. The constructor fills the map from
 * the previous values. Template lays out the rows, and DoDataExchange binds field FirstField + i
 * to the i-th name.
 */
#include "designer/report/ParameterDialog.h"

#include "platform/base/Language.h"
#include "platform/ui/DataExchange.h"

namespace {

using ui::ControlKind;
using ui::DialogControl;

constexpr short RowHeight = 18;
constexpr short Top = 26;

} // namespace

CParameterDialog::CParameterDialog(
    const std::vector<std::string>& names, const std::map<std::string, std::string>& values, QWidget* parent)
    : CDialog(Template(names, base::IsChineseUserInterface()), parent)
    , m_names(names)
{
    // A name with no previous value starts as empty text; entries for names not asked about are
    // not copied.
    for (const std::string& name : m_names) {
        const auto found = values.find(name);
        m_values[name] = found == values.end() ? std::string() : found->second;
    }
}

ui::DialogTemplate CParameterDialog::Template(const std::vector<std::string>& names, bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = chinese ? "数据预览 - 查询参数" : "Preview with Data - Query Parameters";
    dialog.cx = 250;
    const auto rows = static_cast<short>(names.size());
    // Height is the top margin, plus one 18-unit row per name, plus 30 for the buttons. Three
    // names give 26 + 54 + 30 = 110, with the buttons at 88.
    dialog.cy = static_cast<short>(Top + rows * RowHeight + 30);
    dialog.controls.push_back(DialogControl { 0, ControlKind::Label,
        chinese ? "数据源的查询需要以下参数的值:" : "The data source's queries need these values:", 8, 8, 234, 10 });
    for (short i = 0; i < rows; ++i) {
        const auto y = static_cast<short>(Top + i * RowHeight);
        dialog.controls.push_back(
            DialogControl { 0, ControlKind::Label, names[i] + ":", 8, static_cast<short>(y + 2), 76, 10 });
        dialog.controls.push_back(
            DialogControl { static_cast<WORD>(FirstField + i), ControlKind::Edit, "", 88, y, 154, 13 });
    }
    const auto buttons = static_cast<short>(dialog.cy - 22);
    dialog.controls.push_back(
        DialogControl { IDOK, ControlKind::DefaultButton, chinese ? "确定" : "OK", 130, buttons, 52, 14 });
    dialog.controls.push_back(
        DialogControl { IDCANCEL, ControlKind::PushButton, chinese ? "取消" : "Cancel", 190, buttons, 52, 14 });
    return dialog;
}

void CParameterDialog::DoDataExchange(ui::CDataExchange& exchange)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        exchange.Text(static_cast<WORD>(FirstField + i), m_values[m_names[i]]);
}
