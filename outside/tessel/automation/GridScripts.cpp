/*
 * Runs the grid's scripts and cell clicks, and runs right-click menu commands by name. RunScript
 * and RunCellScript both end in RunScriptSource, which brackets the script with EnterScript and
 * LeaveScript and keeps the grid referenced while it runs. ClickCell runs a cell's script first
 * and then opens its link. Menu commands either go straight to the view or call the grid's own
 * dispatch members through CallOwn, which reverses the argument order for Invoke. Content whose
 * origin is the web may run cell scripts only if the container lets it, and may open web and mail
 * links only.
 */
#include "outside/tessel/automation/Grid.h"

#include "outside/tessel/automation/Cell.h"
#include "outside/tessel/automation/DispatchIds.h"
#include "outside/tessel/automation/GridDialogs.h"
#include "outside/tessel/automation/MenuCommands.h"
#include "outside/tessel/automation/RangePacking.h"
#include "outside/tessel/automation/TransferProgress.h"
#include "outside/tessel/automation/VariantBool.h"
#include "outside/tessel/automation/WebFetch.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/chart/ItemImageDrawer.h"
#include "outside/tessel/chart/PictureLoader.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/files/XmlImport.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/print/PageSetup.h"
#include "outside/tessel/print/ReportPrinter.h"
#include "outside/tessel/script/GridScript.h"
#include "outside/tessel/setup/GridSetup.h"
#include "outside/tessel/view/GridClipboard.h"
#include "outside/tessel/view/GridView.h"
#include "platform/base/CodePage.h"
#include "platform/system/ShellExecute.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowRegistry.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace tessel {

using automation::CDispatchCall;

namespace {

bool IsWebOrMailLink(const std::string& url)
{
    const std::string upper = AsciiUpper(url);
    return upper.starts_with("HTTP://") || upper.starts_with("HTTPS://") || upper.starts_with("MAILTO:");
}

} // namespace

// Scripts: RunScript, cell scripts, clicks on cells and menu commands run by name.

HRESULT CGrid::RunScript(CDispatchCall& call)
{
    // The engine argument names the object model ("Tessel"); there is one.
    const std::string language = call.Ansi(1);
    // Another language is not an automation error: the call succeeds and answers false.
    if (!CGridScript::IsJavaScript(language)) {
        ShowStatus("Scripts in \"" + language + "\" cannot run here; the grid runs JavaScript");
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    // A script run this way gets no cell object.
    call.SetBool(Bool(RunScriptSource(call.Ansi(0), nullptr)));
    return S_OK;
}

bool CGrid::RunCellScript(std::string_view script, IDispatch* cell)
{
    // An empty script answers false without any status message.
    if (script.empty())
        return false;
    std::string body;
    std::string error;
    // CellScriptBody either gives the code to run or an error, which is shown as the status.
    if (!CGridScript::CellScriptBody(script, body, error)) {
        ShowStatus(error);
        return false;
    }
    // While a script is already running, the web check is skipped, so a script that passed it may
    // run cell scripts.
    if (!m_core->ScriptRunning() && m_core->Origin().IsWeb() && !ContainerLetsWebScriptRun()) {
        ShowStatus("The scripts of the report from " + m_core->Origin().Origin() + " were not allowed to run");
        return false;
    }
    return RunScriptSource(body, cell);
}

void CGrid::ClickCell(CellAddress address)
{
    // A button runs its script; a hyperlink runs its script, if any, then opens.
    const Cell cell = m_core->Report().CellAt(address.row, address.col);
    // A script runs only on a Button cell or on a cell with a link; other cells' scripts are not
    // run by a click.
    if (!cell.script.empty() && (cell.type == "Button" || !cell.url.empty())) {
        // The cell object is released right after the script, whether or not the script succeeded.
        if (IDispatch* object = CCell::Create(m_core, address.row, address.col)) {
            RunCellScript(cell.script, object);
            object->Release();
        }
    }
    if (cell.url.empty())
        return;
    // The desktop hands a local file or another scheme to whatever program
    // it likes: web content's links open web and mail addresses only.
    if (m_core->Origin().IsWeb() && !IsWebOrMailLink(cell.url)) {
        ShowStatus("A report from " + m_core->Origin().Origin() + " may not open " + cell.url);
        return;
    }
    // A failed open only sets the status; it does not report an error.
    if (!QDesktopServices::openUrl(QUrl(ui::ToQString(cell.url))))
        ShowStatus("No program could open " + cell.url);
}

bool CGrid::RunMenuCommand(const std::string& name)
{
    // A name that is no command answers false, and nothing runs.
    const MenuCommand* command = CMenuCommands::Find(name);
    if (!command)
        return false;
    automation::CVariant result;
    switch (command->action) {
    case MenuCommand::Action::View: {
        CGridView* view = m_core->View();
        // With no view, the command fails.
        return view && view->RunCommand(command->viewCommand);
    }
    case MenuCommand::Action::Setup:
        // The setup key is passed as one UTF-16 string argument.
        result = CallOwn(
            dispid::RunSetup, { automation::CVariant(std::u16string_view(base::AnsiToUtf16(command->setupKey))) });
        break;
    case MenuCommand::Action::PrintPreview:
        // Print preview answers true whatever its call returns.
        CallOwn(dispid::PrintPreview);
        return true;
    case MenuCommand::Action::Print:
        result = CallOwn(dispid::Print, { automation::CVariant::FromBool(true) });
        break;
    }
    // Success means a VT_BOOL result that is not false; any other result type counts as failure.
    return result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
}

automation::CVariant CGrid::CallOwn(DISPID member, std::initializer_list<automation::CVariant> arguments)
{
    // Dispatch arguments travel last first.
    std::vector<VARIANT> values(arguments.size());
    // Writing through rbegin reverses the order: for { a, b }, values holds b then a.
    std::transform(arguments.begin(), arguments.end(), values.rbegin(),
        [](const automation::CVariant& argument) { return static_cast<const VARIANT&>(argument); });
    // The parameters carry no named arguments.
    DISPPARAMS params { values.data(), nullptr, static_cast<UINT>(values.size()), 0 };
    automation::CVariant result;
    AddRef(); // the command may drop every other reference to the grid
    // The HRESULT is ignored; callers judge only the result variant.
    Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    Release();
    return result;
}

bool CGrid::RunScriptSource(std::string_view source, IDispatch* cell)
{
    AddRef(); // the script may drop every other reference to the grid
    std::string error;
    // ScriptRunning stays true between these calls, which RunCellScript checks to let nested cell
    // scripts run.
    m_core->EnterScript();
    const bool ok = CGridScript::Run(source, static_cast<IDispatch*>(this), cell, m_core->Editor(), error);
    m_core->LeaveScript();
    if (!ok)
        ShowStatus(error);
    // The grid redraws even after a failed script, since it may have changed cells before it
    // failed.
    m_core->Redraw();
    Release();
    return ok;
}

} // namespace tessel
