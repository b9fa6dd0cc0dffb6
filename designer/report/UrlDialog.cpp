/*
 * Builds and runs the cell hyperlink dialog. Template lays out the controls in dialog units for
 * one language. OnInitDialog fills the frame list and turns an empty address into the placeholder
 * before calling the base class. DoDataExchange pairs each control with a public member, and OnOK
 * reads the controls back, storing an untouched placeholder as an empty address. The frame list's
 * selection decides whether the modal check box is shown, both when the dialog opens and on each
 * selection change. Callers set the members, or call PresetForLink, before showing the dialog and
 * read them back after IDOK.
 */
#include "designer/report/UrlDialog.h"

#include "platform/base/Language.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"

#include <QLabel>

namespace {

using ui::ControlKind;
using ui::DialogControl;
namespace Style = ui::ControlStyle;

// The frame list: new window, same frame, whole page, parent window.
constexpr const char* Targets[] = { "新建窗口", "相同框架", "整页", "父窗口" };
// Index of the new-window entry in Targets. m_target is set to it and compared with it in several
// places, so it must match the order of Targets.
constexpr int NewWindow = 0;

// Both arguments are string literals, so the returned pointer stays valid after the call.
const char* Pick(bool chinese, const char* zh, const char* en)
{
    return chinese ? zh : en;
}

} // namespace

// The language is fixed when the dialog is built. The selection-change hook keeps the modal box in
// step with the frame list while the dialog is open.
CUrlDialog::CUrlDialog(QWidget* parent)
    : CDialog(Template(base::IsChineseUserInterface()), parent)
{
    MapNotification(IDC_TARGET, ui::Notification::SelectionChange, [this] { ShowModalBoxForTarget(); });
}

// Every control sits on a 320 x 262 client in dialog units, and labels without a number carry id
// 0. The script flag and script edit start disabled. The window-feature and size labels are
// English in both languages; only the pairs passed to Pick change.
ui::DialogTemplate CUrlDialog::Template(bool chinese)
{
    ui::DialogTemplate dialog;
    dialog.caption = Pick(chinese, "编辑单元格的超级联结URL", "editor cell's URL ");
    dialog.cx = 320;
    dialog.cy = 262;
    dialog.controls = {
        DialogControl { 0, ControlKind::Label, "URL:", 8, 9, 30, 8 },
        DialogControl { IDC_URL, ControlKind::Edit, "", 42, 7, 270, 12 },
        DialogControl { 0, ControlKind::Label, "TIP:", 8, 25, 30, 8 },
        DialogControl { IDC_TIP, ControlKind::Edit, "", 42, 23, 270, 12 },
        DialogControl {
            IDC_UNDERLINE, ControlKind::CheckBox, Pick(chinese, "文字带下划线", "text Underline"), 42, 40, 110, 10 },
        DialogControl { IDC_FONT_COLOR, ControlKind::CheckBox, Pick(chinese, "改变字体颜色", "change font color"), 160,
            40, 110, 10 },
        DialogControl { 0, ControlKind::GroupBox,
            Pick(chinese, "Tessel控件/插件 特殊支持", "Tessel WEB Plugin Support"), 7, 56, 306, 178 },
        DialogControl { 0, ControlKind::Label, Pick(chinese, "目标框架:", "Frame:"), 16, 72, 40, 8 },
        DialogControl { IDC_TARGET, ControlKind::DropDownList, "", 60, 70, 90, 12 },
        DialogControl {
            IDC_MODAL, ControlKind::CheckBox, Pick(chinese, "模式对话框", "Modal Dialog show"), 162, 71, 120, 10 },
        DialogControl { IDC_TOOLBAR, ControlKind::CheckBox, "Toolbar", 16, 89, 64, 10 },
        DialogControl { IDC_STATUS, ControlKind::CheckBox, "Status", 86, 89, 64, 10 },
        DialogControl { IDC_LOCATION, ControlKind::CheckBox, "Location", 156, 89, 64, 10 },
        DialogControl { IDC_RESIZABLE, ControlKind::CheckBox, "Resizable", 16, 102, 64, 10 },
        DialogControl { IDC_SCROLLBARS, ControlKind::CheckBox, "Scrollbars", 86, 102, 64, 10 },
        DialogControl { IDC_MENUBAR, ControlKind::CheckBox, "Menubar", 156, 102, 64, 10 },
        DialogControl { 0, ControlKind::Label, "Top", 16, 121, 26, 8 },
        DialogControl { IDC_TOP, ControlKind::NumberEdit, "0", 44, 118, 56, 13 },
        DialogControl { 0, ControlKind::Label, "Left", 112, 121, 26, 8 },
        DialogControl { IDC_LEFT, ControlKind::NumberEdit, "0", 140, 118, 56, 13 },
        DialogControl { 0, ControlKind::Label, "Height", 16, 138, 26, 8 },
        DialogControl { IDC_HEIGHT, ControlKind::NumberEdit, "0", 44, 135, 56, 13 },
        DialogControl { 0, ControlKind::Label, "Width", 112, 138, 26, 8 },
        DialogControl { IDC_WIDTH, ControlKind::NumberEdit, "0", 140, 135, 56, 13 },
        DialogControl { IDC_SCRIPT_NOTE, ControlKind::Label,
            Pick(chinese,
                "打开URL连接之前的初始化脚本，通过下面的脚本可以实现动态URL或者在打开URL之前，提交数据给WEB服务器程序进"
                "行处理：",
                "Click URL will exec Script "),
            16, 151, 290, 22 },
        DialogControl { IDC_SCRIPT_FLAG, ControlKind::CheckBox, "JavaScript", 16, 177, 80, 10, Style::Disabled },
        DialogControl { IDC_SCRIPT, ControlKind::MultiLineEdit, "", 16, 189, 290, 39, Style::Disabled },
        DialogControl { IDOK, ControlKind::DefaultButton, Pick(chinese, "确定", "OK"), 200, 242, 50, 14 },
        DialogControl { IDCANCEL, ControlKind::PushButton, Pick(chinese, "取消", "CANCEL"), 262, 242, 50, 14 },
    };
    return dialog;
}

// m_url and m_tip are left as the caller set them; every other exchanged member is overwritten.
void CUrlDialog::PresetForLink()
{
    m_target = NewWindow;
    m_modal = 0;
    m_toolbar = m_status = m_location = m_resizable = m_scrollbars = m_menubar = 1;
    m_scriptFlag = 1;
    m_top = m_left = m_height = m_width = 0;
}

bool CUrlDialog::OnInitDialog()
{
    // The entries are added in Targets order, so an index held in m_target names the matching
    // entry.
    if (ui::CComboBox* targets = GetComboBox(IDC_TARGET)) {
        for (const char* target : Targets)
            targets->AddString(target);
    }
    // With wrapping, the long note wraps inside the label's 290 x 22 area instead of being cut off
    // on one line.
    if (auto* note = dynamic_cast<QLabel*>(GetDlgItem(IDC_SCRIPT_NOTE)))
        note->setWordWrap(true);
    // For example, an empty m_url becomes the placeholder and m_target becomes 0. A cell that
    // already has an address keeps the target the caller set.
    if (m_url.empty() || m_url == EmptyLink) {
        m_url = EmptyLink;
        m_target = NewWindow;
    }
    // The script flag is forced on every time the dialog opens, whatever the caller set.
    m_scriptFlag = 1;
    CDialog::OnInitDialog();
    // This runs after the base call, so it sees the selection the controls hold at that point.
    ShowModalBoxForTarget();
    return true;
}

// Each call ties one control to one member. The four position and size edits exchange ints through
// Text.
void CUrlDialog::DoDataExchange(ui::CDataExchange& exchange)
{
    exchange.Text(IDC_URL, m_url);
    exchange.Text(IDC_TIP, m_tip);
    exchange.ComboIndex(IDC_TARGET, m_target);
    exchange.Check(IDC_MODAL, m_modal);
    exchange.Check(IDC_TOOLBAR, m_toolbar);
    exchange.Check(IDC_STATUS, m_status);
    exchange.Check(IDC_LOCATION, m_location);
    exchange.Check(IDC_RESIZABLE, m_resizable);
    exchange.Check(IDC_SCROLLBARS, m_scrollbars);
    exchange.Check(IDC_MENUBAR, m_menubar);
    exchange.Text(IDC_TOP, m_top);
    exchange.Text(IDC_LEFT, m_left);
    exchange.Text(IDC_HEIGHT, m_height);
    exchange.Text(IDC_WIDTH, m_width);
    exchange.Text(IDC_SCRIPT, m_script);
    exchange.Check(IDC_SCRIPT_FLAG, m_scriptFlag);
}

void CUrlDialog::OnOK()
{
    // If reading the controls fails, the dialog stays open. An address still equal to the
    // placeholder is cleared, so the cell gets no address.
    if (!UpdateData(true))
        return;
    if (m_url == EmptyLink)
        m_url.clear();
    EndDialog(IDOK);
}

void CUrlDialog::ShowModalBoxForTarget()
{
    // The box is hidden when the combo box is missing or its selection is anything but index 0,
    // including no selection.
    ui::CComboBox* targets = GetComboBox(IDC_TARGET);
    if (QWidget* modal = GetDlgItem(IDC_MODAL))
        modal->setVisible(targets && targets->GetCurSel() == NewWindow);
}
