#include "components/pressel/Resources.h"

#include "platform/ui/DialogResults.h"
#include "platform/ui/ResourceTable.h"

#include <mutex>

namespace pressel {

namespace {

ui::DialogTemplate OutTemplate()
{
    using ui::ControlKind;
    using ui::DialogControl;
    ui::DialogTemplate dialog;
    dialog.caption = "输出代码对话框";
    dialog.cx = 266;
    dialog.cy = 177;
    dialog.fontPointSize = 10;
    dialog.controls = {
        DialogControl { 0, ControlKind::GroupBox, "代码设置", 3, 3, 259, 82 },
        DialogControl { 0, ControlKind::Label, "WEB代码类型", 12, 17, 50, 8 },
        DialogControl { IDC_WEB_CODE_TYPE, ControlKind::DropDownList, "", 65, 15, 78, 85 },
        DialogControl { IDC_GENERATE_HTML, ControlKind::CheckBox, "产生HTML文件[包含Tessel控件]", 11, 32, 125, 10 },
        DialogControl { IDC_ALIAS_CODE, ControlKind::CheckBox, "代码对别名赋值", 11, 43, 72, 10 },
        DialogControl { IDC_DATASET_CODE, ControlKind::CheckBox, "代码对Kaldra数据集赋值", 98, 43, 99, 10 },
        DialogControl { IDC_BIND_DEFAULT, ControlKind::RadioButton, "代码绑定后台数据库[项目默认数据库]", 11, 55, 148,
            10, ui::ControlStyle::Group },
        DialogControl {
            IDC_BIND_OTHER, ControlKind::RadioButton, "代码绑定后台数据库[项目默认数据库]", 11, 69, 148, 10 },
        DialogControl { 0, ControlKind::GroupBox, "输出文件路径", 3, 91, 259, 62, ui::ControlStyle::Group },
        DialogControl { 0, ControlKind::Label, "HTML路径:", 10, 105, 38, 8 },
        DialogControl { IDC_HTML_PATH, ControlKind::Edit, "", 49, 103, 207, 12 },
        DialogControl { 0, ControlKind::Label, "ASP路径:", 10, 121, 32, 8 },
        DialogControl { IDC_ASP_PATH, ControlKind::Edit, "", 49, 119, 207, 12 },
        DialogControl { 0, ControlKind::Label, "Server脚本路径:", 10, 137, 57, 8 },
        DialogControl { IDC_SERVER_SCRIPT_PATH, ControlKind::Edit, "", 69, 135, 187, 12 },
        DialogControl { IDC_OUTPUT, ControlKind::PushButton, "输出", 36, 159, 50, 14 },
        DialogControl { IDOK, ControlKind::DefaultButton, "确定", 114, 159, 50, 14 },
        DialogControl { IDCANCEL, ControlKind::PushButton, "退出", 170, 159, 50, 14 },
    };
    return dialog;
}

} // namespace

void RegisterResources()
{
    static std::once_flag once;
    std::call_once(once, [] { ui::CResourceTable::Instance().AddDialog(IDD_OUT, ui::LanguageChinese, OutTemplate()); });
}

} // namespace pressel
