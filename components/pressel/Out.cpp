#include "components/pressel/Out.h"

#include "components/pressel/CodeOutputDlg.h"
#include "components/pressel/ComponentFile.h"
#include "platform/ui/GuiApplicationScope.h"

namespace pressel {

using automation::CDispatchCall;
using automation::MemberKind;

const CLSID CLSID_Out = { 0xC18592A3, 0xE4B6, 0x45D7, { 0x91, 0xF8, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8 } };
const IID IID_IOut = { 0xE3A7B4C5, 0x06D8, 0x47F9, { 0xB3, 0x1A, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9, 0x0A } };
const GUID LIBID_PRESSELLib = { 0xD296A3B4, 0xF5C7, 0x46E8, { 0xA2, 0x09, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9 } };

namespace {

constexpr const char* ComponentName = "Pressel";

} // namespace

const automation::CDispatchTable<COut>& COut::Table()
{
    using Row = automation::CDispatchTable<COut>::Row;
    const auto method = [](DISPID id, const char* name, std::vector<automation::DispatchParameter> parameters,
                            VARTYPE result, HRESULT (COut::*handler)(CDispatchCall&)) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result,
            [handler](COut& self, CDispatchCall& call) { return (self.*handler)(call); } };
    };
    static const automation::CDispatchTable<COut> table(IID_IOut, "IOut", "IOut Interface",
        {
            method(1, "Setup", { { "strSetup", VT_BSTR } }, VT_BSTR, &COut::Setup),
            method(3, "GetDllPath", {}, VT_BSTR, &COut::GetDllPath),
            method(4, "GetVersion", {}, VT_BSTR, &COut::GetVersion),
        });
    return table;
}

HRESULT COut::Setup(CDispatchCall& call)
{
    ui::CGuiApplicationScope windowing(ComponentName);
    if (windowing.Ready()) {
        CCodeOutputDlg dialog(call.Ansi(0));
        dialog.DoModal();
    }
    call.SetAnsi("");
    return S_OK;
}

HRESULT COut::GetDllPath(CDispatchCall& call)
{
    call.SetAnsi(ComponentPath());
    return S_OK;
}

HRESULT COut::GetVersion(CDispatchCall& call)
{
    const auto version = ComponentVersion();
    call.SetAnsi(version ? DottedVersion(*version) : std::string());
    return S_OK;
}

} // namespace pressel
