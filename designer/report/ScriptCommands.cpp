/*
 * Implements the script commands on the focus cell through an outside editor object made for each
 * command. OpenEditor creates the editor and hands it the grid's object; EditCellScript and
 * ImportXml then call its methods by name. Running a script goes straight to the cell, without the
 * editor. A missing focus cell shows a numbered command message.
 */
#include "designer/report/ScriptCommands.h"

#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/Bstr.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Language.h"

namespace {

// Command message codes shown by ShowCommandMessage when there is no focus cell.
constexpr int NeedCellForScriptEdit = 8;
constexpr int NeedCellForScriptRun = 9;

} // namespace

void CScriptCommands::Map(CPlinthView& view)
{
    view.MapCommand(ID_SCRIPT_CELL_EDIT, [&view] { EditCellScript(view, true); });
    view.MapCommand(ID_SCRIPT_IMPORT, [&view] { EditCellScript(view, false); });
    view.MapCommand(ID_SCRIPT_CELL_RUN, [&view] { RunCellScript(view); });
    view.MapCommand(ID_IMPORT_XML, [&view] { ImportXml(view); });
}

std::string CScriptCommands::DefaultCellScript(bool chinese)
{
    std::string script = "<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">\r\n";
    if (chinese) {
        script += "//如果要调用IE浏览器的功能,把上面的代码改为 Engine=\"IE\"\r\n";
        script += "//在下面输入你的单元格脚本代码\r\n\r\n";
    } else {
        script += "//if u need to call IE Function,please update Engine=\"IE\"\r\n";
        script += "//Add your command code here \r\n\r\n";
    }
    script += "</SCRIPT>";
    return script;
}

bool CScriptCommands::OpenEditor(CLateBoundObject& editor, const CTessel& grid)
{
    // When creation fails, this returns false before SetHost is called, and the caller stops
    // without a message.
    if (!editor.Create(EditorProgId, CLateBoundObject::CallerContext))
        return false;
    // The editor is handed the grid's own object, not a copy of a cell.
    VARIANT host;
    VariantInit(&host);
    host.vt = VT_UNKNOWN;
    host.punkVal = grid.Dispatch();
    editor.InvokeMethod("SetHost", host);
    return true;
}

void CScriptCommands::EditCellScript(const CPlinthView& view, bool keep)
{
    const CTessel& grid = view.GetGrid();
    CTesselCell focus = grid.GetFocusCell();
    if (focus.IsEmpty()) {
        view.ShowCommandMessage(NeedCellForScriptEdit);
        return;
    }
    std::string script = focus.GetScript();
    if (script.empty())
        script = DefaultCellScript(base::IsChineseUserInterface());
    CLateBoundObject editor;
    if (!OpenEditor(editor, grid))
        return;
    // The grid's and the cell's ProgIDs are named to the editor before it edits.
    editor.InvokeMethod("AddProgID", "Tessel.Tessel.1");
    editor.InvokeMethod("AddProgID", "Tessel.Cell");
    const VARIANT* edited = editor.InvokeMethod("Edit", script.c_str());
    // With keep false the answer is dropped, and an answer that is not a string counts as nothing
    // edited.
    if (!keep || !edited || edited->vt != VT_BSTR)
        return;
    // The default text left as it was stores nothing.
    std::string result = automation::BstrToAnsi(edited->bstrVal);
    // An unchanged answer is not written back, so a cell without a script whose default text was
    // left alone still has none.
    if (result != script)
        focus.SetScript(result);
}

void CScriptCommands::RunCellScript(const CPlinthView& view)
{
    CTesselCell focus = view.GetGrid().GetFocusCell();
    if (focus.IsEmpty()) {
        view.ShowCommandMessage(NeedCellForScriptRun);
        return;
    }
    focus.RunScript();
}

void CScriptCommands::ImportXml(const CPlinthView& view)
{
    CLateBoundObject editor;
    if (!OpenEditor(editor, view.GetGrid()))
        return;
    editor.InvokeMethod("ImportXML", "");
}
