/*
 * Sends a setup key to one of three paths: the binding setups and the code-output setup, which are
 * automation components reached through IDispatch, or the grid's own cell-format dialog. A
 * component run opens a CLibraryScope, creates a CComponent by ProgID and calls its methods by
 * name. Every failure is written into the caller's error text and returned as Outcome::Failed.
 * Edits reach the report only through the context's CReportEditor, and only when the answer
 * differs from what was there.
 */
#include "outside/tessel/setup/GridSetup.h"

#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/setup/BindingSetup.h"
#include "outside/tessel/setup/CellFormatDialog.h"
#include "platform/automation/Automation.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogResults.h"

#include <QApplication>

#include <optional>
#include <vector>

namespace tessel {

namespace {

const char* const SetupProgId = "Kaldra.Setup";
const char* const OutputProgId = "Pressel.Out";

bool HasWidgets()
{
    // Only a QApplication, not a bare QCoreApplication, can show windows, so a headless grid is
    // refused before any component or dialog is made.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The grid's own copy of the component library, initialised on this thread
// while a setup component is in use (the container initialised only its own).
class CLibraryScope {
public:
    CLibraryScope() { CoInitialize(nullptr); }
    ~CLibraryScope() { CoUninitialize(); }
    CLibraryScope(const CLibraryScope&) = delete;
    CLibraryScope& operator=(const CLibraryScope&) = delete;
};

// One setup component, created by ProgID and called by member name.
class CComponent {
public:
    // On any failure the constructor leaves m_object null and writes the reason into error;
    // callers check Created before calling.
    CComponent(const char* progId, std::string& error)
        : m_progId(progId)
    {
        CLSID clsid {};
        HRESULT hr = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(base::AnsiToUtf16(progId).c_str()), &clsid);
        if (FAILED(hr)) {
            error = "The setup component " + m_progId + " is not registered (" + automation::ResultText(hr) + ")";
            return;
        }
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
            reinterpret_cast<void**>(&m_object));
        // A success code with no interface pointer still counts as a failure and is reported as
        // E_NOINTERFACE.
        if (FAILED(hr) || !m_object) {
            m_object = nullptr;
            error = "The setup component " + m_progId + " cannot be created ("
                + automation::ResultText(FAILED(hr) ? hr : E_NOINTERFACE) + ")";
        }
    }
    ~CComponent()
    {
        if (m_object)
            m_object->Release();
    }
    CComponent(const CComponent&) = delete;
    CComponent& operator=(const CComponent&) = delete;

    bool Created() const { return m_object != nullptr; }

    // Calls the method with the arguments (in declaration order); the result,
    // or nothing with the reason.
    std::optional<automation::CVariant> Call(
        const char* method, std::vector<automation::CVariant> arguments, std::string& error)
    {
        const std::u16string name = base::AnsiToUtf16(method);
        LPOLESTR names[] = { const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(name.c_str())) };
        DISPID id = DISPID_UNKNOWN;
        // The member name is resolved to a DISPID first; an unknown name fails here with its own
        // message.
        HRESULT hr = m_object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (SUCCEEDED(hr)) {
            // Arguments travel last to first.
            std::vector<VARIANTARG> reversed(arguments.rbegin(), arguments.rend());
            DISPPARAMS params { reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
            automation::CVariant result;
            EXCEPINFO exception {};
            UINT argumentError = 0;
            hr = m_object->Invoke(
                id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &exception, &argumentError);
            // The description is copied before the three exception strings are freed, so it can be
            // added to the error text.
            std::string description = automation::BstrToAnsi(exception.bstrDescription);
            SysFreeString(exception.bstrSource);
            SysFreeString(exception.bstrDescription);
            SysFreeString(exception.bstrHelpFile);
            if (SUCCEEDED(hr))
                return result;
            if (!description.empty())
                description = ": " + description;
            error = m_progId + "." + method + " failed (" + automation::ResultText(hr) + ")" + description;
            return std::nullopt;
        }
        error
            = "The setup component " + m_progId + " has no method " + method + " (" + automation::ResultText(hr) + ")";
        return std::nullopt;
    }

private:
    std::string m_progId;
    IDispatch* m_object = nullptr;
};

automation::CVariant Text(const std::string& ansi)
{
    return automation::CVariant(std::u16string_view(base::AnsiToUtf16(ansi)));
}

CGridSetup::Outcome Fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return CGridSetup::Outcome::Failed;
}

CGridSetup::Outcome RunBindings(
    const char* method, BindingKind kind, const CGridSetup::Context& context, std::string& error)
{
    if (!HasWidgets())
        return Fail(error, std::string("The setup ") + method + " needs a desktop session; this grid has none");
    // Declared before the component, so the component is destroyed and released before the library
    // scope ends.
    const CLibraryScope library;
    CComponent component(SetupProgId, error);
    if (!component.Created())
        return CGridSetup::Outcome::Failed;
    // The component is given the grid's window handle before the setup method is called.
    if (!component.Call("SetParentHwnd", { automation::CVariant::FromLong(static_cast<LONG>(context.window)) }, error))
        return CGridSetup::Outcome::Failed;
    const std::string bindings = context.editor.Report().Bindings();
    // Only the definitions of this kind are sent, and the answer is read back as definitions of
    // the same kind.
    const std::string input = CBindingSetup::Definitions(bindings, kind);
    const std::optional<automation::CVariant> answer = component.Call(method, { Text(input) }, error);
    if (!answer)
        return CGridSetup::Outcome::Failed;
    automation::CVariant text;
    // An empty answer reads as an empty text; any other answer that cannot be turned into a BSTR
    // fails.
    if (answer->vt != VT_EMPTY && FAILED(VariantChangeType(&text, &*answer, 0, VT_BSTR)))
        return Fail(error, std::string(SetupProgId) + "." + method + " answered something other than a text");
    const std::string answered = text.vt == VT_BSTR ? automation::BstrToAnsi(text.bstrVal) : std::string();
    // The input given back is a cancel (or an edit that changed nothing).
    if (answered == input)
        return CGridSetup::Outcome::Done;
    std::string result;
    // Apply merges the answered definitions of this kind back into the full bindings text, or
    // fails with its reason.
    if (!CBindingSetup::Apply(bindings, kind, answered, result, error))
        return CGridSetup::Outcome::Failed;
    // When the merged result equals the old bindings, the editor is not called, so the report is
    // left untouched.
    if (result != bindings)
        context.editor.SetBindings(result);
    return CGridSetup::Outcome::Done;
}

CGridSetup::Outcome RunOutput(std::string& error)
{
    if (!HasWidgets())
        return Fail(error, "The code-output setup needs a desktop session; this grid has none");
    const CLibraryScope library;
    CComponent component(OutputProgId, error);
    // The component's return value is not read; only a failed creation or call matters.
    if (!component.Created() || !component.Call("Setup", { Text("") }, error))
        return CGridSetup::Outcome::Failed;
    return CGridSetup::Outcome::Done;
}

CGridSetup::Outcome RunFormat(int page, const CGridSetup::Context& context, std::string& error)
{
    if (context.selection.IsEmpty())
        return Fail(error, "Select the cells to format first");
    if (!HasWidgets())
        return Fail(error, "The cell format dialog needs a desktop session; this grid has none");
    const CReport& report = context.editor.Report();
    // The model is the focus cell when it lies in the selection, and otherwise the selection's
    // top-left: with B2:D4 selected and the focus on A1, B2 seeds the dialog.
    const CellAddress model = context.selection.Contains(context.focus.row, context.focus.col)
        ? context.focus
        : context.selection.TopLeft();
    const FormatChoice before = FormatChoice::Of(report.CellAt(model.row, model.col));
    CCellFormatDialog dialog(before, page, context.owner);
    if (dialog.DoModal() != IDOK)
        return CGridSetup::Outcome::Cancelled;
    const FormatChoice after = dialog.Choice();
    // When the dialog returns the model's own choice, nothing is edited. Otherwise each selected
    // cell gets only the attributes that differ, so the attributes the user left alone stay as
    // each cell had them.
    if (!(after == before))
        context.editor.ChangeCells(context.selection, [&](Cell& cell) { FormatChoice::Change(before, after, cell); });
    return CGridSetup::Outcome::Done;
}

} // namespace

CGridSetup::Outcome CGridSetup::Run(const std::string& key, const Context& context, std::string& error)
{
    // The fixed keys are compared upper-cased, while the page keys go to PageOfKey unchanged. A
    // key matching neither fails with the key in the message.
    const std::string upper = AsciiUpper(key);
    if (upper == "ALIASSETUP")
        return RunBindings("SetupAlias", BindingKind::AliasSets, context, error);
    if (upper == "KALDRASETUP")
        return RunBindings("SetupKaldra", BindingKind::Datasets, context, error);
    if (upper == "XFORM")
        return RunBindings("SetupXForm", BindingKind::PostForms, context, error);
    if (upper == "PRESSEL")
        return RunOutput(error);
    if (const std::optional<int> page = CCellFormatDialog::PageOfKey(key))
        return RunFormat(*page, context, error);
    return Fail(error, "There is no setup \"" + key + "\"");
}

} // namespace tessel
