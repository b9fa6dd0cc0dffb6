#include "components/pressel/Out.h"

#include "components/pressel/CodeOutputDlg.h"
#include "components/pressel/ComponentFile.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pressel {

using automation::CDispatchCall;
using automation::MemberKind;

const CLSID CLSID_Out = { 0xC18592A3, 0xE4B6, 0x45D7, { 0x91, 0xF8, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8 } };
const IID IID_IOut = { 0xE3A7B4C5, 0x06D8, 0x47F9, { 0xB3, 0x1A, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9, 0x0A } };
const GUID LIBID_PRESSELLib = { 0xD296A3B4, 0xF5C7, 0x46E8, { 0xA2, 0x09, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9 } };

namespace {

bool HasWindowSystem()
{
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// A caller without a Qt application of its own gets one for the dialog's
// run. A caller whose application cannot show windows (or a machine without
// a window system) cannot be shown the dialog: it learns why on standard
// error, and nothing is written.
class CWindowingScope {
public:
    CWindowingScope()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            m_ready = true;
            return;
        }
        if (QCoreApplication::instance()) {
            std::fprintf(
                stderr, "Pressel: the calling program cannot show windows; the code-output dialog is not shown.\n");
            return;
        }
        if (!HasWindowSystem()) {
            std::fprintf(
                stderr, "Pressel: no window system (DISPLAY is not set); the code-output dialog is not shown.\n");
            return;
        }
        static int argc = 1;
        static char name[] = "Pressel";
        static char* argv[] = { name, nullptr };
        m_application = std::make_unique<QApplication>(argc, argv);
        m_ready = true;
    }

    bool Ready() const { return m_ready; }

private:
    std::unique_ptr<QApplication> m_application;
    bool m_ready = false;
};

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
    CWindowingScope windowing;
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
