/*
 * Carries the grid's file and network members: opening a report from a path or web address,
 * saving, saving a copy, handing a temporary workbook to a spreadsheet program, importing XML,
 * printing and running setups. Anything fetched goes through RunTransfer, which runs the work off
 * the ui thread while the window is disabled and refuses overlapping opens and imports; results
 * are applied to the grid only after the wait returns. Loads replace the report through the editor
 * and reset the selection, marks and origin. Saves commit pending typing first and keep in
 * m_leftOut what the file could not hold. Members that write, print or export ask Refused first,
 * so a web report's own scripts get a false answer.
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

bool IsWebAddress(const std::string& path)
{
    static constexpr std::string_view Scheme = "http://";
    if (path.size() <= Scheme.size())
        return false;
    for (size_t i = 0; i < Scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i])) != Scheme[i])
            return false;
    }
    return true;
}

// A fresh name for the workbook ShowInExcel hands to the spreadsheet program.
std::string TemporaryWorkbook()
{
    // The counter is process-wide and atomic and the name carries the process id, so successive
    // calls and separate processes get different names, e.g. Tessel-4242-1.xlsx and then
    // Tessel-4242-2.xlsx.
    static std::atomic<int> counter { 0 };
    const auto folder = std::filesystem::temp_directory_path();
    const std::string name = "Tessel-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".xlsx";
    return base::Utf8ToAnsi((folder / name).string());
}

} // namespace

// Files and addresses: opening, saving, importing, printing and setups; what a save left out.

// --- files -------------------------------------------------------------------

bool CGrid::LoadReport(const std::string& pathOrUrl)
{
    // The report is read into a separate object first, so a failed read or a cancelled fetch
    // leaves the current report, selection and origin as they were.
    CReport loaded;
    FileResult result;
    std::string notes;
    const bool web = IsWebAddress(pathOrUrl);
    if (web) {
        // The work fills only the locals loaded, result and notes; it must not touch the grid
        // while the wait handles events.
        if (!RunTransfer(pathOrUrl,
                [&](CTransferProgress& progress) { result = CWebFetch::Report(pathOrUrl, progress, loaded, notes); }))
            return false;
    } else {
        result = CReportFiles::Open(pathOrUrl, loaded);
    }
    if (!result) {
        ShowStatus(result.error);
        return false;
    }
    if (!result.leftOut.Empty()) {
        // The summary names only the part after the last slash, e.g. "reports/q3.orn" gives
        // "q3.orn"; it is shown before notes, so notes, when present, end up as the status.
        const size_t slash = pathOrUrl.find_last_of('/');
        ShowStatus(result.leftOut.Summary(slash == std::string::npos ? pathOrUrl : pathOrUrl.substr(slash + 1), true));
    }
    // PrepareLoad runs only after the read succeeded; the loaded report then replaces the old one,
    // and MarkSaved makes it count as unmodified.
    m_core->PrepareLoad();
    m_core->Editor().ReplaceReport(loaded);
    // A web load records its address as the origin that the sandbox checks use later; a local file
    // makes the report local.
    if (web)
        m_core->Origin().SetLoaded(pathOrUrl);
    else
        m_core->Origin().SetLocal();
    m_core->Editor().MarkSaved();
    m_core->Selection().SetFocus({ 1, 1 });
    m_core->Redraw();
    if (!notes.empty())
        ShowStatus(notes);
    return true;
}

bool CGrid::TransferRunning(const std::string& what)
{
    if (!m_transferRunning)
        return false;
    ShowStatus("The grid is still fetching " + m_transferAddress + "; " + what + " was refused");
    return true;
}

bool CGrid::RunTransfer(const std::string& address, const CTransferWait::Work& work)
{
    // The wait handles events: the container may let the grid go meanwhile,
    // so it is kept until the call has returned.
    const bool deferRelease = QCoreApplication::instance() != nullptr;
    // The extra reference is taken only when an application exists, because its Release is posted
    // through that application's event loop.
    if (deferRelease)
        AddRef();
    // Set before the wait, so that opens and imports arriving through events handled meanwhile are
    // refused by TransferRunning.
    m_transferRunning = true;
    m_transferAddress = address;
    // The report may be replaced when the work ends: it takes no typing meanwhile.
    const QPointer<QWidget> view = m_core->View();
    // The earlier enabled state is restored rather than forced on, so a window that was already
    // disabled stays disabled.
    const bool wasEnabled = view && view->isEnabled();
    if (view)
        view->setEnabled(false);
    bool finished = false;
    std::string failure;
    // Every exception from the work is caught here, so the flag, the window state and the extra
    // reference are restored in all cases.
    try {
        finished = CTransferWait::Run(view, work);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "an unexpected error";
    }
    if (view)
        view->setEnabled(wasEnabled);
    m_transferRunning = false;
    if (!failure.empty())
        ShowStatus("Fetching " + address + " failed (" + failure + "); nothing was changed");
    else if (!finished)
        ShowStatus("Fetching " + address + " was cancelled; nothing was changed");
    if (deferRelease)
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { Release(); });
    // True only when the work ran to its end; a cancel or an exception both give false.
    return finished;
}

HRESULT CGrid::OpenFile(CDispatchCall& call)
{
    const std::string path = call.Ansi(0);
    // Cleared so that m_status afterwards holds only what this call said.
    m_status.clear();
    const bool opened
        = !Refused("open files or other reports") && !TransferRunning("opening " + path) && LoadReport(path);
    // OpenFailure then reports the text of a refusal, a running transfer or a failed load, or a
    // generic text when none was said; it is empty after a successful open.
    m_openFailure = opened ? std::string() : m_status.empty() ? "the report could not be read" : m_status;
    call.SetBool(Bool(opened));
    return S_OK;
}

void CGrid::CommitPendingEdit()
{
    if (CGridView* view = m_core->View())
        view->CommitEdit();
}

HRESULT CGrid::SaveFile(CDispatchCall& call)
{
    if (Refused("save files")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    // The text in the cell editor is committed first, so that it is part of what is written.
    CommitPendingEdit();
    const std::string path = call.Ansi(0);
    const FileResult result = CReportFiles::Save(path, m_core->Report());
    NoteLeftOut(path, result);
    if (!result)
        ShowStatus(result.error);
    // Kept in the grid's own format at the container's request, the report is
    // the user's own from now on.
    if (result && !m_core->ScriptRunning() && !IsWebAddress(path) && AsciiUpper(path).ends_with(".ORN"))
        m_core->Origin().SetLocal();
    // An export (a table that cannot be read back) leaves the report unsaved,
    // and so does a save that left something out.
    const auto format = CReportFiles::FormatFor(path);
    // MarkSaved needs all three: a successful save, a path whose format can also be read back, and
    // nothing left out.
    if (result && format && format->CanRead() && result.leftOut.Empty())
        m_core->Editor().MarkSaved();
    call.SetBool(Bool(result.ok));
    return S_OK;
}

HRESULT CGrid::SaveCopy(CDispatchCall& call)
{
    if (Refused("save files")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    // Text being typed is part of what the user sees; committing it changes
    // nothing Modified reports (a cell being typed into counts as a change).
    CommitPendingEdit();
    // Unlike SaveFile, this changes neither the saved mark, the origin nor m_leftOut, so the copy
    // does not affect Modified or LeftOut.
    const FileResult result = CReportFiles::Save(call.Ansi(0), m_core->Report());
    if (!result)
        ShowStatus(result.error);
    call.SetBool(Bool(result.ok));
    return S_OK;
}

HRESULT CGrid::ShowInExcel(CDispatchCall& call)
{
    if (Refused("export files")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    CommitPendingEdit();
    // Each call writes a new file in the temporary folder; the spreadsheet program opens it after
    // this returns.
    const std::string path = TemporaryWorkbook();
    const FileResult result = CReportFiles::Save(path, m_core->Report());
    // NoteLeftOut runs for this export too, so LeftOut reports what the workbook lacks.
    NoteLeftOut(path, result);
    if (!result) {
        ShowStatus(result.error);
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    const HINSTANCE started = ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    const bool ok = reinterpret_cast<intptr_t>(started) > 32;
    if (!ok)
        ShowStatus("No spreadsheet program could be started for " + path);
    call.SetBool(Bool(ok));
    return S_OK;
}

HRESULT CGrid::ImportXML(CDispatchCall& call)
{
    // Holds either the XML text itself or an http address; after a fetch the fetched text
    // overwrites it.
    std::string xml = call.Ansi(0);
    const bool fromWeb = IsWebAddress(xml);
    // Refused while a transfer runs, whether or not this import needs the network.
    if (TransferRunning("importing XML")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    // In the sandbox, a web import may go only to addresses the current origin may fetch; XML
    // given as text passes this check.
    if (fromWeb && InSandbox() && !m_core->Origin().MayFetch(xml)) {
        Refused("fetch from " + xml);
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    const std::string url = fromWeb ? xml : std::string();
    // Web content takes pictures from its own origin only, never local files,
    // whoever imports it.
    CContentOrigin after = m_core->Origin();
    if (fromWeb)
        after.AddImported(url);
    // Read and fetched ahead, on a worker when anything is to be fetched; all
    // or nothing: the menu is taken only when the report's part applied.
    CXmlImport import;
    FileResult result = FileResult::Success();
    CCellDataImport::FetchedPictures pictures;
    // The lambda fills only locals (xml, result, import, pictures), so it can run on the worker;
    // pictures are fetched only when the read succeeded and the import changes the report.
    const auto prepare = [&](CTransferProgress& progress) {
        if (fromWeb && !CWebFetch::Text(url, progress, xml, result.error)) {
            result.ok = false;
            return;
        }
        result = import.Read(xml);
        if (result && import.ChangesReport())
            result = import.FetchPictures(CWebFetch::Pictures(after, progress), pictures);
    };
    // RunTransfer is used only for network work, that is a web address or XML naming pictures to
    // fetch; otherwise the lambda runs here with a local progress object.
    if (fromWeb || CCellDataImport::HasPicturesToFetch(xml)) {
        // On a cancel or an exception the call answers false, and the report, origin and menu stay
        // as they were.
        if (!RunTransfer(fromWeb ? url : std::string("the pictures of the imported XML"), prepare)) {
            call.SetBool(VARIANT_FALSE);
            return S_OK;
        }
    } else {
        CTransferProgress here;
        prepare(here);
    }
    if (result && import.ChangesReport()) {
        const CCellDataImport::PictureFetch fetched = CCellDataImport::FromFetched(std::move(pictures));
        // The apply runs inside one snapshot command, making it one undo step; its lambda answers
        // false when applying fails, and result carries that failure out.
        m_core->Editor().Run(std::make_unique<CSnapshotCommand>([&](CReport& report) {
            result = import.Apply(report, fetched);
            return result.ok;
        }));
    }
    // A failure from fetching, reading, fetching pictures or applying lands here, before the
    // origin or the menu are touched.
    if (!result) {
        ShowStatus(result.error);
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    m_core->Origin() = after;
    // The imported menu replaces the previous one only when the XML carried one; an existing
    // window gets it at once, and a later one gets it in CreateWidget.
    if (import.Menu()) {
        m_popupMenu = import.Menu();
        if (CGridView* view = m_core->View())
            view->SetPopupMenu(m_popupMenu);
    }
    call.SetBool(VARIANT_TRUE);
    return S_OK;
}

HRESULT CGrid::PrintPreview(CDispatchCall&)
{
    CommitPendingEdit();
    CReportPrinter(m_core->Report()).Preview(m_core->View());
    return S_OK;
}

HRESULT CGrid::Print(CDispatchCall& call)
{
    if (Refused("print")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    CommitPendingEdit();
    call.SetBool(Bool(CReportPrinter(m_core->Report()).Print(call.Bool(0), m_core->View())));
    return S_OK;
}

HRESULT CGrid::RunSetup(CDispatchCall& call)
{
    // The code output writes files where its dialog is told to.
    if (AsciiUpper(call.Ansi(0)) == "PRESSEL" && Refused("write files through the code output")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    DWORD window = 0;
    // The handle stays 0 for a headless grid, since GetWindowHandle reports 0 when there is no
    // view.
    GetWindowHandle(&window);
    // The setup gets the editor, so its changes go through undo, together with the clipped
    // selection, the focus, the window and its handle.
    const CGridSetup::Context context { m_core->Editor(), m_core->SelectedRange(), m_core->Selection().Focus(),
        m_core->View(), window };
    std::string error;
    const CGridSetup::Outcome outcome = CGridSetup::Run(call.Ansi(0), context, error);
    if (outcome == CGridSetup::Outcome::Failed) {
        ShowStatus(error);
        // In a window the user asked for the setup and is told why it did not open.
        if (CGridView* view = m_core->View())
            ui::MessageBox(ui::CWindowRegistry::Instance().HandleOf(view), error, "", MB_OK | MB_ICONEXCLAMATION);
    }
    // Repaints whatever the outcome; the call answers true only for Done, and false for a failure
    // or any other outcome.
    m_core->Redraw();
    call.SetBool(Bool(outcome == CGridSetup::Outcome::Done));
    return S_OK;
}

void CGrid::NoteLeftOut(const std::string& path, const FileResult& result)
{
    const size_t slash = path.find_last_of('/');
    // A failed save clears m_leftOut instead of keeping the previous save's summary; a success
    // stores the summary for the name after the last slash, and it is shown only when it is not
    // empty.
    m_leftOut = result ? result.leftOut.Summary(slash == std::string::npos ? path : path.substr(slash + 1)) : "";
    if (!m_leftOut.empty())
        ShowStatus(m_leftOut);
}

HRESULT CGrid::LeftOut(CDispatchCall& call)
{
    call.SetAnsi(m_leftOut);
    return S_OK;
}

HRESULT CGrid::OpenFailure(CDispatchCall& call)
{
    call.SetAnsi(m_openFailure);
    return S_OK;
}

} // namespace tessel
