/*
 * Registers the designer's resources in the shared ui::CResourceTable singleton, keyed by resource
 * id and language. Menus come from MenuTables and tool-bar layouts and button texts from
 * ToolBarTables; accelerators, fixed strings and dialog templates are written out here. Register
 * runs the five steps in turn, and each step fetches Instance() itself. Menus, strings, tool-bar
 * button texts and the about box get both an English and a Chinese entry. Accelerators, tool-bar
 * layouts and the report form go in under English only.
 */
#include "designer/resources/PlinthResources.h"

#include "designer/resources/CommandIds.h"
#include "designer/resources/MenuTables.h"
#include "designer/resources/ResourceIds.h"
#include "designer/resources/ToolBarTables.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/StandardCommands.h"

#include <string>

namespace {

using ui::LanguageChinese;
using ui::LanguageEnglish;

// Writes one id twice, once per language. Ids whose text is the same in both languages, such as
// the status indicators, still pass it twice.
void AddBoth(UINT id, const std::string& english, const std::string& chinese)
{
    ui::CResourceTable& table = ui::CResourceTable::Instance();
    table.AddString(id, LanguageEnglish, english);
    table.AddString(id, LanguageChinese, chinese);
}

void RegisterMenus()
{
    ui::CResourceTable& table = ui::CResourceTable::Instance();
    // false comes first, so the English menus go in before the Chinese ones. Each pass adds all
    // five menus under the same ids; only the language id differs.
    for (bool chinese : { false, true }) {
        LANGID language = chinese ? LanguageChinese : LanguageEnglish;
        table.AddMenu(IDR_MAINFRAME, language, resources::EmptyWorkspaceMenu(chinese));
        table.AddMenu(IDR_PLINTHTYPE, language, resources::ReportMenu(chinese));
        table.AddMenu(IDR_CHART_MENU, language, resources::ChartMenu(chinese));
        table.AddMenu(IDR_FILE_NEW_MENU, language, resources::FileNewMenu(chinese));
        table.AddMenu(IDR_FILE_OPEN_MENU, language, resources::FileOpenMenu(chinese));
    }
}

void RegisterAccelerators()
{
    // Undo has two bindings here. Cut, copy and paste are bound through the Shift+Del and Ins keys
    // listed, not through Ctrl+X/C/V.
    ui::AcceleratorTable keys = {
        { "Ctrl+N", ID_FILE_NEW },
        { "Ctrl+O", ID_FILE_OPEN },
        { "Ctrl+P", ID_FILE_PRINT },
        { "Ctrl+S", ID_FILE_SAVE },
        { "Ctrl+Z", ID_EDIT_UNDO },
        { "Alt+Backspace", ID_EDIT_UNDO },
        { "Shift+Del", ID_EDIT_CUT },
        { "Ctrl+Ins", ID_EDIT_COPY },
        { "Shift+Ins", ID_EDIT_PASTE },
        { "F6", ID_NEXT_PANE },
        { "Shift+F6", ID_PREV_PANE },
    };
    // Stored under IDR_MAINFRAME, the same id that also keys the empty-workspace menu and the main
    // tool bar layout.
    ui::CResourceTable::Instance().AddAccelerators(IDR_MAINFRAME, LanguageEnglish, keys);
}

void RegisterToolBars()
{
    ui::CResourceTable& table = ui::CResourceTable::Instance();
    // ToolBarLayoutOf supplies the button list for each of the three bar ids.
    for (UINT layout : { IDR_MAINFRAME, IDR_TABLEBAR, IDR_FORMATBAR })
        table.AddToolBar(layout, LanguageEnglish, resources::ToolBarLayoutOf(layout));
    // Each button string is the prompt and the tip joined by a newline: a prompt P and a tip T
    // give "P\nT". The ID_VIEW_* entries below use the same two-part form.
    for (const resources::ButtonText& text : resources::ButtonTexts())
        AddBoth(text.id, std::string(text.englishPrompt) + "\n" + text.englishTip,
            std::string(text.chinesePrompt) + "\n" + text.chineseTip);
    // The bars' own strings title them when they float.
    AddBoth(ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToolbar", "显示或隐藏工具栏\n工具栏");
    AddBoth(ID_VIEW_TABLE_BAR, "Show or hide the table toolbar\nTable", "显示或隐藏快捷方式\n快捷方式");
    AddBoth(ID_VIEW_FORMAT_BAR, "Show or hide the font toolbar\nFont", "显示或隐藏字体工具条\n字体工具条");
    AddBoth(ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus bar", "显示或隐藏状态栏\n状态栏");
}

void RegisterStrings()
{
    AddBoth(AFX_IDS_APP_TITLE, "Plinth", "Plinth");
    AddBoth(IDS_IDLEMESSAGE, "Tessel Report ActiveX Control", "欢迎使用Plinth制表工具");
    AddBoth(IDP_SOCKETS_INIT_FAILED, "Windows 通信端口初始化失败。", "Windows 通信端口初始化失败。");
    // Seven newline-separated fields, of which the first, fourth and fifth are empty; both
    // languages get identical text.
    AddBoth(IDR_PLINTHTYPE, "\nPlinth\nPlinth\n\n\nPlinth.Document\nPlinth Document",
        "\nPlinth\nPlinth\n\n\nPlinth.Document\nPlinth Document");
    AddBoth(ID_INDICATOR_CAPS, "CAP", "CAP");
    AddBoth(ID_INDICATOR_NUM, "NUM", "NUM");
    AddBoth(ID_INDICATOR_SCRL, "SCRL", "SCRL");
}

void RegisterDialogs()
{
    ui::CResourceTable& table = ui::CResourceTable::Instance();
    // The report form: the grid fills it.
    ui::DialogTemplate form;
    // The hosted control's rectangle 0,0,403,209 equals cx by cy, so the control covers the whole
    // form.
    form.cx = 403;
    form.cy = 209;
    form.controls = { ui::DialogControl { IDC_TESSEL, ui::ControlKind::Hosted, "Tessel.Tessel", 0, 0, 403, 209, 0 } };
    table.AddDialog(IDD_PLINTH_FORM, LanguageEnglish, form);

    // One about box per language. Only the caption and the label and button texts depend on
    // chinese; ids, positions and sizes are the same in both.
    for (bool chinese : { false, true }) {
        ui::DialogTemplate about;
        about.caption = chinese ? "关于 Plinth" : "About Plinth";
        about.cx = 260;
        about.cy = 96;
        about.controls = {
            ui::DialogControl { 0xFFFF, ui::ControlKind::Label, "", 11, 14, 24, 24, 0 },
            ui::DialogControl { 1001, ui::ControlKind::Label,
                chinese ? "Plinth报表设计器 Version 1.0.1.7 For Tessel控件版"
                        : "Plinth Report Maked Tool Version 2.8.1.0 For Tessel ActiveX",
                44, 12, 208, 10, 0 },
            ui::DialogControl { 1002, ui::ControlKind::Label,
                chinese ? "岱沃软件 版权所有" : "Copyright (C) Corvane Software", 44, 28, 208, 10, 0 },
            ui::DialogControl { 1003, ui::ControlKind::Label,
                chinese ? "网站: http://www.corvane.example" : "Web: http://www.corvane.example", 44, 42, 208, 10,
                0 },
            ui::DialogControl { 1004, ui::ControlKind::Label,
                chinese ? "电子邮件: support@corvane.example" : "Mail: support@corvane.example", 44, 54, 208, 10,
                0 },
            ui::DialogControl { IDOK, ui::ControlKind::DefaultButton, chinese ? "确定" : "OK", 203, 74, 50, 14, 0 },
        };
        table.AddDialog(IDD_ABOUTBOX, chinese ? LanguageChinese : LanguageEnglish, about);
    }
}

} // namespace

void CPlinthResources::Register()
{
    RegisterMenus();
    RegisterAccelerators();
    RegisterToolBars();
    RegisterStrings();
    RegisterDialogs();
}
