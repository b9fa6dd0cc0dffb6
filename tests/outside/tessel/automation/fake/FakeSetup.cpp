// Stand-ins for the setup components the grid runs, Kaldra.Setup and
// Pressel.Out, registered under their ProgIDs in a test's suite root. Each
// call appends "Method argument" (the argument's first line) to
// $PLINTH_ROOT/setup-calls.txt and writes its whole text argument to
// $PLINTH_ROOT/<Method>.in. The setup methods answer the text of
// $PLINTH_ROOT/setup-answer.xml when there is one (the text "!fail" makes them
// fail), and otherwise their input, as a cancelled setup does.

#include "platform/automation/Component.h"
#include "platform/automation/ComponentExports.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using automation::CDispatchCall;
using automation::MemberKind;

// These are the identifiers under which the two fakes, their interfaces and their shared type
// library are registered; the tables and Module refer to them by these names.
const CLSID CLSID_FakeSetup { 0x0FA4E5E7, 0x1111, 0x4A00, { 0x9B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 } };
const CLSID CLSID_FakeOut { 0x0FA4E5E7, 0x1111, 0x4A00, { 0x9B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02 } };
const IID IID_IFakeSetup { 0x0FA4E5E7, 0x1111, 0x4A00, { 0x9B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03 } };
const IID IID_IFakeOut { 0x0FA4E5E7, 0x1111, 0x4A00, { 0x9B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04 } };
const GUID LIBID_Fake { 0x0FA4E5E7, 0x1111, 0x4A00, { 0x9B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05 } };

// Every record and answer file lives in this folder: PLINTH_ROOT when it is set, otherwise the
// system temp folder.
std::filesystem::path Root()
{
    const char* root = std::getenv("PLINTH_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

// The log is appended to, so it keeps the order of all calls; each .in file is overwritten, so it
// holds only the last argument given to that method.
void Record(const std::string& method, const std::string& argument)
{
    // Only the text before the first newline is logged; when there is no newline, find gives npos
    // and substr keeps the whole argument.
    std::ofstream(Root() / "setup-calls.txt", std::ios::app | std::ios::binary)
        << method << " " << argument.substr(0, argument.find('\n')) << "\n";
    std::ofstream(Root() / (method + ".in"), std::ios::binary) << argument;
}

// The answer of a setup method: the answer file, or the input.
HRESULT Answer(CDispatchCall& call, const char* method)
{
    const std::string input = call.Ansi(0);
    Record(method, input);
    // The answer file is opened fresh on every call, so a test can write, change or remove it
    // between calls.
    std::ifstream file(Root() / "setup-answer.xml", std::ios::binary);
    if (!file) {
        call.SetAnsi(input);
        return S_OK;
    }
    const std::string answer((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only the exact text "!fail", with no trailing newline, raises an error instead of answering.
    if (answer == "!fail")
        return call.Raise(std::string_view("The fake setup failed"));
    call.SetAnsi(answer);
    return S_OK;
}

class CFakeSetup : public automation::CDispatchObject<CFakeSetup> {
public:
    static const automation::CDispatchTable<CFakeSetup>& Table()
    {
        using Row = automation::CDispatchTable<CFakeSetup>::Row;
        // Builds the row for one setup method: a single BSTR argument and a BSTR result, handled
        // by Answer under the method's name, which also names its .in file.
        const auto setup = [](DISPID id, const char* name) {
            return Row { id, name, MemberKind::Method, { { "strSetup", VT_BSTR } }, VT_BSTR,
                [name](CFakeSetup&, CDispatchCall& call) { return Answer(call, name); } };
        };
        static const automation::CDispatchTable<CFakeSetup> table(IID_IFakeSetup, "ISetup", "Fake setup",
            {
                setup(1, "SetupAlias"),
                { 5, "SetParentHwnd", MemberKind::Method, { { "hWndParent", VT_I4 } }, VT_EMPTY,
                    [](CFakeSetup&, CDispatchCall& call) {
                        // Only whether a handle was given is logged, as "window" or "none", so the
                        // log line is the same whatever value the handle has.
                        Record("SetParentHwnd", call.Long(0) != 0 ? "window" : "none");
                        return S_OK;
                    } },
                setup(6, "SetupKaldra"),
                setup(7, "SetupXForm"),
            });
        return table;
    }
};

class CFakeOut : public automation::CDispatchObject<CFakeOut> {
public:
    static const automation::CDispatchTable<CFakeOut>& Table()
    {
        static const automation::CDispatchTable<CFakeOut> table(IID_IFakeOut, "IOut", "Fake code output",
            {
                { 1, "Setup", MemberKind::Method, { { "strSetup", VT_BSTR } }, VT_BSTR,
                    [](CFakeOut&, CDispatchCall& call) {
                        // The output fake logs its input and always answers an empty string; it
                        // never looks at the answer file.
                        Record("Setup", call.Ansi(0));
                        call.SetAnsi("");
                        return S_OK;
                    } },
            });
        return table;
    }
};

automation::CComponentModule& Module()
{
    // Each fake is registered under a versioned and a version-free ProgID; both share one type
    // library that lists both interfaces.
    static automation::CComponentModule module(
        {
            { CLSID_FakeSetup, "Kaldra.Setup.1", "Kaldra.Setup", "Fake Setup", LIBID_Fake,
                &automation::CreateObject<CFakeSetup> },
            { CLSID_FakeOut, "Pressel.Out.1", "Pressel.Out", "Fake Out", LIBID_Fake,
                &automation::CreateObject<CFakeOut> },
        },
        automation::TypeLibrary { LIBID_Fake, "FAKESETUPLib", "Fake setup components", 1, 0,
            { { IID_IFakeSetup, "ISetup" }, { IID_IFakeOut, "IOut" } } });
    return module;
}

} // namespace

// Module() is a function-local static, so the module is built once, on first use.
PLINTH_COMPONENT_EXPORTS(Module())
