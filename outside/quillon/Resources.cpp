/*
 * RegisterResources fills the shared ui::CResourceTable, once per process, with the script and
 * size dialog templates and the strings the editor loads, in English and in Chinese. Both
 * languages use the same layouts; only the texts differ. Editor.cpp then finds these entries by id
 * through ui::LoadString and its dialogs.
 */
#include "outside/quillon/Resources.h"

#include "platform/ui/DialogResults.h"
#include "platform/ui/ResourceTable.h"

#include <mutex>

namespace quillon {

namespace {

using ui::ControlKind;
using ui::DialogControl;

// The five texts each language puts inside the dialog templates; all other strings come as id and
// text pairs.
struct Texts {
    const char* scriptCaption;
    const char* trialRun;
    const char* ok;
    const char* cancel;
    const char* sizeCaption;
};

// The edit control fills the top; the trial-run button, a state label, OK and Cancel sit in one
// row below. OK is the default button, so Enter confirms.
ui::DialogTemplate ScriptTemplate(const Texts& texts)
{
    ui::DialogTemplate dialog;
    dialog.caption = texts.scriptCaption;
    dialog.cx = 360;
    dialog.cy = 240;
    dialog.controls = {
        DialogControl { IDC_SCRIPT, ControlKind::MultiLineEdit, "", 7, 7, 346, 204 },
        DialogControl { IDC_TRIAL_RUN, ControlKind::PushButton, texts.trialRun, 7, 219, 60, 14 },
        DialogControl { IDC_RUN_STATE, ControlKind::Label, "", 73, 222, 160, 10 },
        DialogControl { IDOK, ControlKind::DefaultButton, texts.ok, 239, 219, 54, 14 },
        DialogControl { IDCANCEL, ControlKind::PushButton, texts.cancel, 299, 219, 54, 14 },
    };
    return dialog;
}

ui::DialogTemplate SizeTemplate(const Texts& texts)
{
    ui::DialogTemplate dialog;
    dialog.caption = texts.sizeCaption;
    dialog.cx = 170;
    dialog.cy = 56;
    dialog.controls = {
        DialogControl { IDC_SIZE_LABEL, ControlKind::Label, "", 7, 10, 70, 10 },
        DialogControl { IDC_SIZE, ControlKind::NumberEdit, "0", 80, 8, 83, 13 },
        DialogControl { IDOK, ControlKind::DefaultButton, texts.ok, 53, 35, 52, 14 },
        DialogControl { IDCANCEL, ControlKind::PushButton, texts.cancel, 111, 35, 52, 14 },
    };
    return dialog;
}

// Registers both dialogs and every given string under one language id, with the same resource ids
// used in each language.
void AddLanguage(LANGID language, const Texts& texts, std::initializer_list<std::pair<UINT, const char*>> strings)
{
    ui::CResourceTable& table = ui::CResourceTable::Instance();
    table.AddDialog(IDD_SCRIPT, language, ScriptTemplate(texts));
    table.AddDialog(IDD_SIZE, language, SizeTemplate(texts));
    for (const auto& [id, text] : strings)
        table.AddString(id, language, text);
}

} // namespace

void RegisterResources()
{
    // call_once makes repeated or concurrent calls register the entries only once; later calls
    // return right away.
    static std::once_flag once;
    std::call_once(once, [] {
        // The "&" marks the access-key letter, T in "&Trial Run". The file filter uses "|" between
        // each description and its pattern and ends with "||".
        AddLanguage(ui::LanguageEnglish, { "Edit Script", "&Trial Run", "OK", "Cancel", "Size" },
            {
                { IDS_ROW_HEIGHT_CAPTION, "Row Height" },
                { IDS_ROW_HEIGHT_LABEL, "Row height:" },
                { IDS_COL_WIDTH_CAPTION, "Column Width" },
                { IDS_COL_WIDTH_LABEL, "Column width:" },
                { IDS_TRIAL_RAN, "The script ran without error." },
                { IDS_TRIAL_FAILED, "The script failed; the grid's status bar says why." },
                { IDS_NO_HOST, "No grid to run the script in." },
                { IDS_XML_FILTER, "XML files (*.xml)|*.xml|All files (*.*)|*.*||" },
                { IDS_XML_UNREADABLE, "The file cannot be read." },
            });
        // The Chinese set covers the same ids as the English one, so every entry can be found in
        // either language.
        AddLanguage(ui::LanguageChinese, { "编辑脚本", "试运行(&T)", "确定", "取消", "尺寸" },
            {
                { IDS_ROW_HEIGHT_CAPTION, "行高" },
                { IDS_ROW_HEIGHT_LABEL, "行高:" },
                { IDS_COL_WIDTH_CAPTION, "列宽" },
                { IDS_COL_WIDTH_LABEL, "列宽:" },
                { IDS_TRIAL_RAN, "脚本运行完毕,没有错误。" },
                { IDS_TRIAL_FAILED, "脚本运行失败,原因见表格的状态栏。" },
                { IDS_NO_HOST, "没有可以运行脚本的表格。" },
                { IDS_XML_FILTER, "XML文件 (*.xml)|*.xml|所有文件 (*.*)|*.*||" },
                { IDS_XML_UNREADABLE, "不能读取该文件。" },
            });
    });
}

} // namespace quillon
