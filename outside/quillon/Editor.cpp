/*
 * CEditor answers the IEditor members. Table maps each dispatch id and name to a handler, and each
 * handler reads its arguments from the CDispatchCall, sets the result on it and returns S_OK.
 * Editing and size questions open modal dialogs only inside a CGuiApplicationScope that is Ready;
 * otherwise they give back the script unchanged or -1. The host kept by SetHost and the names
 * gathered by AddProgID together fill the completion list of the script dialog, and ImportXML
 * hands text on to the host's own ImportXML.
 */
#include "outside/quillon/Editor.h"

#include "outside/quillon/Resources.h"
#include "outside/quillon/ScriptEditDlg.h"
#include "outside/quillon/SizeDlg.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GuiApplicationScope.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PathName.h"
#include "platform/ui/ResourceTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quillon {

using automation::CDispatchCall;
using automation::MemberKind;

// The class, interface and library identifiers declared in Editor.h; Table and the component
// module use them.
const CLSID CLSID_Editor = { 0xD9B7EA3C, 0x8892, 0x4E31, { 0xBE, 0x0D, 0xA5, 0x5D, 0x12, 0x71, 0xA0, 0xC5 } };
const IID IID_IEditor = { 0x9470DA4A, 0x6457, 0x41EA, { 0x9B, 0xDC, 0x5B, 0xDA, 0xAB, 0x23, 0x8C, 0x48 } };
const GUID LIBID_QUILLONLib = { 0x53CF78A0, 0x82D4, 0x465C, { 0xA3, 0xD4, 0x0B, 0x9D, 0x18, 0xF8, 0xB8, 0x1E } };

namespace {

// Names the GUI scope and titles the message box shown for an unreadable file.
constexpr const char* ComponentName = "Quillon";
// The answer of GetRowHeight and GetColWidth when the dialog is cancelled or no window can be
// shown.
constexpr LONG Cancelled = -1;

// Opens the size dialog with the given size already filled in. Example: given 20, the user types
// 25 and presses OK, so the result is 25; pressing Cancel gives -1.
LONG AskSize(CSizeDlg::Kind kind, LONG size)
{
    ui::CGuiApplicationScope windowing(ComponentName);
    if (!windowing.Ready())
        return Cancelled;
    CSizeDlg dialog(kind, size);
    return dialog.DoModal() == IDOK ? dialog.m_size : Cancelled;
}

// The edit control keeps lines, not how they end: a script that came with
// CR LF line ends goes back with them, so an unchanged script comes back as
// it was given.
std::string WithLineEndsOf(const std::string& edited, const std::string& given)
{
    // A script that has no CR LF pair goes back exactly as it was edited.
    if (given.find("\r\n") == std::string::npos)
        return edited;
    std::string result;
    // Reserves about one sixteenth extra room for the inserted CRs; if more are needed, the string
    // simply grows.
    result.reserve(edited.size() + edited.size() / 16);
    for (char c : edited) {
        // Adds a CR only before an LF that has none. Example: "a\nb" becomes "a\r\nb", while
        // "a\r\nb" stays as it is, so no CR is doubled.
        if (c == '\n' && (result.empty() || result.back() != '\r'))
            result += '\r';
        result += c;
    }
    return result;
}

} // namespace

// Built once, as a function-local static, and shared by every editor. The ids 1 to 6 are the ones
// listed in Editor.h.
const automation::CDispatchTable<CEditor>& CEditor::Table()
{
    using Row = automation::CDispatchTable<CEditor>::Row;
    // Wraps a member-function pointer into a Row whose callable runs that member on the object it
    // is given.
    const auto method = [](DISPID id, const char* name, std::vector<automation::DispatchParameter> parameters,
                            VARTYPE result, HRESULT (CEditor::*handler)(CDispatchCall&)) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result,
            [handler](CEditor& self, CDispatchCall& call) { return (self.*handler)(call); } };
    };
    static const automation::CDispatchTable<CEditor> table(IID_IEditor, "IEditor", "IEditor Interface",
        {
            method(1, "SetHost", { { "host", VT_VARIANT } }, VT_EMPTY, &CEditor::SetHost),
            method(2, "AddProgID", { { "progId", VT_BSTR } }, VT_BOOL, &CEditor::AddProgID),
            method(3, "Edit", { { "script", VT_BSTR } }, VT_BSTR, &CEditor::Edit),
            method(4, "GetRowHeight", { { "rowHeight", VT_I4 }, { "colWidth", VT_I4 } }, VT_I4, &CEditor::GetRowHeight),
            method(5, "GetColWidth", { { "rowHeight", VT_I4 }, { "colWidth", VT_I4 } }, VT_I4, &CEditor::GetColWidth),
            method(6, "ImportXML", { { "text", VT_BSTR } }, VT_BOOL, &CEditor::ImportXML),
        });
    return table;
}

HRESULT CEditor::SetHost(CDispatchCall& call)
{
    // Drops the previous host. A value that has no IDispatch leaves the editor with no host.
    m_host.Set(call.Argument(0));
    call.SetEmpty();
    return S_OK;
}

HRESULT CEditor::AddProgID(CDispatchCall& call)
{
    // Holds nothing when the ProgID cannot be created; then no names are added and false is
    // returned. Adding the same ProgID twice adds its names twice, and Completions removes the
    // copies.
    const auto names = MemberNamesOfProgId(call.Ansi(0));
    if (names)
        m_progIdNames.insert(m_progIdNames.end(), names->begin(), names->end());
    call.SetBool(names ? VARIANT_TRUE : VARIANT_FALSE);
    return S_OK;
}

std::vector<std::string> CEditor::Completions() const
{
    // Names can come from the host, from several ProgIDs and from the fixed "Tessel", so the list
    // is sorted and made unique.
    std::vector<std::string> names = m_host.MemberNames();
    names.insert(names.end(), m_progIdNames.begin(), m_progIdNames.end());
    names.push_back("Tessel");
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

HRESULT CEditor::Edit(CDispatchCall& call)
{
    const std::string script = call.Ansi(0);
    // Starts as the given script, so a cancelled dialog, or no windows at all, gives it back
    // unchanged.
    std::string result = script;
    ui::CGuiApplicationScope windowing(ComponentName);
    if (windowing.Ready()) {
        CScriptEditDlg dialog(script, m_host, Completions());
        if (dialog.DoModal() == IDOK)
            result = WithLineEndsOf(dialog.m_script, script);
    }
    call.SetAnsi(result);
    return S_OK;
}

HRESULT CEditor::GetRowHeight(CDispatchCall& call)
{
    // Both members receive both arguments: GetRowHeight starts the dialog from argument 0
    // (rowHeight), GetColWidth from argument 1 (colWidth).
    call.SetLong(AskSize(CSizeDlg::Kind::RowHeight, call.Long(0)));
    return S_OK;
}

HRESULT CEditor::GetColWidth(CDispatchCall& call)
{
    call.SetLong(AskSize(CSizeDlg::Kind::ColumnWidth, call.Long(1)));
    return S_OK;
}

std::optional<std::string> CEditor::ChooseXmlText()
{
    // Offers only existing files. The filter text comes from the resource table, so
    // RegisterResources must have run first, which ImportXML does.
    ui::CFileDialog dialog(true, "xml", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, ui::LoadString(IDS_XML_FILTER));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // Reads the whole file in binary mode, so its bytes reach the host without any line-end
    // translation.
    std::ifstream file(ui::FileSystemPath(dialog.GetPathName()), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that failed to open, or failed while being read, gets the message and yields nothing.
    if (!file) {
        ui::MessageBox(0, ui::LoadString(IDS_XML_UNREADABLE), ComponentName, MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return text.str();
}

HRESULT CEditor::ImportXML(CDispatchCall& call)
{
    // Without a host there is nothing to import into, so no file is asked for.
    bool imported = false;
    std::optional<std::string> text = call.Ansi(0);
    // Text that is not empty goes to the host as it is. Only empty text together with a host leads
    // to asking for a file.
    if (m_host.IsSet() && text->empty()) {
        RegisterResources();
        ui::CGuiApplicationScope windowing(ComponentName);
        // When no window can be shown, nothing is imported and the answer is false.
        text = windowing.Ready() ? ChooseXmlText() : std::nullopt;
    }
    if (text && m_host.IsSet()) {
        const auto result = m_host.Call(u"ImportXML", { *text });
        // Only a VT_BOOL result that is true counts as imported; a result of any other type counts
        // as false.
        imported = result && result->vt == VT_BOOL && result->boolVal != VARIANT_FALSE;
    }
    call.SetBool(imported ? VARIANT_TRUE : VARIANT_FALSE);
    return S_OK;
}

} // namespace quillon
