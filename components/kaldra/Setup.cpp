/*
 * Exposes the setup object's automation members through one dispatch table that maps each id and
 * name to a handler. The three setup members pass RunEditor only a factory for their own dialog;
 * RunEditor reads the call's first argument as text, opens that dialog modally and answers either
 * the edited XML or the input unchanged. The grid window reaches the editors through m_grid, which
 * is 0 until SetParentHwnd has been called, so a host sets it before calling any setup member.
 * Every handler returns S_OK whatever the editor or the argument did.
 */
#include "components/kaldra/Setup.h"

#include "components/kaldra/AliasSetDlg.h"
#include "components/kaldra/KaldraSetDlg.h"
#include "components/kaldra/ModuleVersion.h"
#include "components/kaldra/PostFormDlg.h"

#include <QApplication>

namespace kaldra {

using automation::CDispatchCall;
using automation::MemberKind;

const CLSID CLSID_Setup = { 0x6B2F3C4D, 0x8E50, 0x4F71, { 0xAB, 0x92, 0x3D, 0x4E, 0x5F, 0x60, 0x71, 0x82 } };
const IID IID_ISetup = { 0x8D415E6F, 0xA072, 0x4193, { 0x8D, 0xB4, 0x5F, 0x60, 0x71, 0x82, 0x93, 0xA4 } };
const GUID LIBID_KALDRALib = { 0x7C304D5E, 0x9F61, 0x4082, { 0xBC, 0xA3, 0x4E, 0x5F, 0x60, 0x71, 0x82, 0x93 } };

namespace {

constexpr size_t MaxPath = 260;

} // namespace

const automation::CDispatchTable<CSetup>& CSetup::Table()
{
    using Row = automation::CDispatchTable<CSetup>::Row;
    // Wraps a member-function pointer into a table row whose handler calls it on the object, so
    // each entry below stays one line.
    const auto method = [](DISPID id, const char* name, std::vector<automation::DispatchParameter> parameters,
                            VARTYPE result, HRESULT (CSetup::*handler)(CDispatchCall&)) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result,
            [handler](CSetup& self, CDispatchCall& call) { return (self.*handler)(call); } };
    };
    // A function-local static, so the table is built once on the first call and shared by every
    // CSetup object; no row has id 2.
    static const automation::CDispatchTable<CSetup> table(IID_ISetup, "ISetup", "ISetup Interface",
        {
            method(1, "SetupAlias", { { "strSetup", VT_BSTR } }, VT_BSTR, &CSetup::SetupAlias),
            method(3, "GetVersion", {}, VT_BSTR, &CSetup::GetVersion),
            method(4, "GetDllPath", {}, VT_BSTR, &CSetup::GetDllPath),
            method(5, "SetParentHwnd", { { "hWndParent", VT_I4 } }, VT_EMPTY, &CSetup::SetParentHwnd),
            method(6, "SetupKaldra", { { "strSetup", VT_BSTR } }, VT_BSTR, &CSetup::SetupKaldra),
            method(7, "SetupXForm", { { "strSetup", VT_BSTR } }, VT_BSTR, &CSetup::SetupXForm),
        });
    return table;
}

HRESULT CSetup::RunEditor(CDispatchCall& call, const EditorFactory& make)
{
    // The answer starts as the input, so Cancel, or a process without a QApplication, hands the
    // caller's text back unchanged.
    std::string result = call.Ansi(0);
    // Without a graphical application no editor can open; the caller keeps
    // what it had.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The factory builds the dialog with the grid stored by SetParentHwnd; the unique_ptr
        // destroys it at the end of this block, after its output has been read.
        std::unique_ptr<CSetEditorDlg> editor = make(m_grid, result);
        if (editor->DoModal() == IDOK)
            result = editor->GetOutputXml();
    }
    call.SetAnsi(result);
    return S_OK;
}

HRESULT CSetup::SetupAlias(CDispatchCall& call)
{
    return RunEditor(call, [](HWND grid, const std::string& input) -> std::unique_ptr<CSetEditorDlg> {
        return std::make_unique<CAliasSetDlg>(grid, input);
    });
}

HRESULT CSetup::SetupKaldra(CDispatchCall& call)
{
    return RunEditor(call, [](HWND grid, const std::string& input) -> std::unique_ptr<CSetEditorDlg> {
        return std::make_unique<CKaldraSetDlg>(grid, input);
    });
}

HRESULT CSetup::SetupXForm(CDispatchCall& call)
{
    return RunEditor(call, [](HWND grid, const std::string& input) -> std::unique_ptr<CSetEditorDlg> {
        return std::make_unique<CPostFormDlg>(grid, input);
    });
}

HRESULT CSetup::GetVersion(CDispatchCall& call)
{
    call.SetAnsi(ModuleVersionText());
    return S_OK;
}

HRESULT CSetup::GetDllPath(CDispatchCall& call)
{
    std::string path = ModulePath();
    // Paths longer than MaxPath are cut rather than refused: a 300-byte path answers its first 260
    // bytes.
    if (path.size() > MaxPath)
        path.resize(MaxPath);
    call.SetAnsi(path);
    return S_OK;
}

HRESULT CSetup::SetParentHwnd(CDispatchCall& call)
{
    // The handle arrives as a 32-bit integer and is kept as it is, with no check; it only takes
    // effect for editors opened after this call.
    m_grid = static_cast<HWND>(call.Long(0));
    call.SetEmpty();
    return S_OK;
}

} // namespace kaldra
