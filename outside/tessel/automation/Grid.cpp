#include "outside/tessel/automation/Grid.h"

#include "outside/tessel/automation/Cell.h"
#include "outside/tessel/automation/DispatchIds.h"
#include "outside/tessel/automation/GridDialogs.h"
#include "outside/tessel/automation/MenuCommands.h"
#include "outside/tessel/automation/RangePacking.h"
#include "outside/tessel/automation/TransferProgress.h"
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
using automation::MemberKind;

// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6071}
const CLSID CLSID_Tessel { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71 } };
// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6080}
const IID IID_ITessel { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x80 } };
// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6090}
const GUID LIBID_TesselLib { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x90 } };

namespace {

VARIANT_BOOL Bool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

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

bool IsWebOrMailLink(const std::string& url)
{
    const std::string upper = AsciiUpper(url);
    return upper.starts_with("HTTP://") || upper.starts_with("HTTPS://") || upper.starts_with("MAILTO:");
}

// A fresh name for the workbook ShowInExcel hands to the spreadsheet program.
std::string TemporaryWorkbook()
{
    static std::atomic<int> counter { 0 };
    const auto folder = std::filesystem::temp_directory_path();
    const std::string name = "Tessel-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".xlsx";
    return base::Utf8ToAnsi((folder / name).string());
}

} // namespace

CGrid::CGrid()
    : m_core(std::make_shared<CGridCore>())
{
    // Workbooks and pages get pictures of charts drawn as the grid draws them.
    CItemImageDrawer::Install();
    m_core->SetCellScriptRunner(
        [this](std::string_view script, IDispatch* cell) { return RunCellScript(script, cell); });
}

CGrid::~CGrid()
{
    Advise(nullptr);
    m_core->SetCellScriptRunner(nullptr);
    if (CGridView* view = m_core->View()) {
        m_core->SetView(nullptr);
        delete view;
    }
}

void* CGrid::QueryOther(REFIID iid)
{
    return iid == IID_IHostedControl ? static_cast<IHostedControl*>(this) : nullptr;
}

const automation::CDispatchTable<CGrid>& CGrid::Table()
{
    using Row = automation::CDispatchTable<CGrid>::Row;
    using Parameters = std::vector<automation::DispatchParameter>;
    const auto handler = [](Member member) {
        return [member](CGrid& self, CDispatchCall& call) {
            // Whatever one call changes is one undo step; the history's own
            // members stay outside any step.
            if (member == &CGrid::Undo || member == &CGrid::Redo)
                return (self.*member)(call);
            CEditStep step(self.m_core->Editor());
            return (self.*member)(call);
        };
    };
    const auto method = [&](DISPID id, const char* name, Parameters parameters, VARTYPE result, Member member) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result, handler(member) };
    };
    const auto property = [&](DISPID id, const char* name, VARTYPE type, Member member, bool readOnly = false) {
        return Row { id, name, MemberKind::Property, {}, type, handler(member), readOnly };
    };
    const Parameters row { { "nRow", VT_I4 } };
    const Parameters col { { "nCol", VT_I4 } };
    const Parameters cell { { "nRow", VT_I4 }, { "nCol", VT_I4 } };
    const Parameters text { { "strText", VT_BSTR } };
    static const automation::CDispatchTable<CGrid> table(IID_ITessel, "ITessel", "Tessel Control",
        {
            method(dispid::ImportXML, "ImportXML", text, VT_BOOL, &CGrid::ImportXML),
            property(dispid::BackColor, "BackColor", VT_I4, &CGrid::BackColor),
            method(dispid::OpenFile, "OpenFile", { { "strPath", VT_BSTR } }, VT_BOOL, &CGrid::OpenFile),
            method(dispid::PrintPreview, "PrintPreview", {}, VT_EMPTY, &CGrid::PrintPreview),
            property(dispid::Ruler, "Ruler", VT_BOOL, &CGrid::Ruler),
            method(dispid::SelectFile, "SelectFile",
                { { "strInitial", VT_BSTR }, { "strFilter", VT_BSTR }, { "bOpen", VT_BOOL } }, VT_BSTR,
                &CGrid::SelectFile),
            method(dispid::Activate, "Activate", {}, VT_BOOL, &CGrid::Activate),
            method(dispid::Print, "Print", { { "bShowDialog", VT_BOOL } }, VT_BOOL, &CGrid::Print),
            method(dispid::SaveFile, "SaveFile", { { "strPath", VT_BSTR } }, VT_BOOL, &CGrid::SaveFile),
            method(dispid::ShowInExcel, "ShowInExcel", {}, VT_BOOL, &CGrid::ShowInExcel),
            method(dispid::Redraw, "Redraw", {}, VT_EMPTY, &CGrid::Redraw),
            method(dispid::GetCell, "GetCell", cell, VT_DISPATCH, &CGrid::GetCell),
            method(dispid::InsertRow, "InsertRow", row, VT_BOOL, &CGrid::InsertRow),
            method(dispid::DeleteRow, "DeleteRow", row, VT_BOOL, &CGrid::DeleteRow),
            method(dispid::InsertCol, "InsertCol", col, VT_BOOL, &CGrid::InsertCol),
            method(dispid::DeleteCol, "DeleteCol", col, VT_BOOL, &CGrid::DeleteCol),
            method(dispid::AppendRow, "AppendRow", {}, VT_I4, &CGrid::AppendRow),
            method(dispid::AppendCol, "AppendCol", {}, VT_I4, &CGrid::AppendCol),
            method(dispid::SetRowHeight, "SetRowHeight", { { "nRow", VT_I4 }, { "nHeight", VT_I4 } }, VT_BOOL,
                &CGrid::SetRowHeight),
            method(dispid::SetColWidth, "SetColWidth", { { "nCol", VT_I4 }, { "nWidth", VT_I4 } }, VT_BOOL,
                &CGrid::SetColWidth),
            method(dispid::RunSetup, "RunSetup", { { "strKey", VT_BSTR } }, VT_BOOL, &CGrid::RunSetup),
            method(dispid::RunScript, "RunScript",
                { { "strScript", VT_BSTR }, { "strLanguage", VT_BSTR }, { "strEngine", VT_BSTR } }, VT_BOOL,
                &CGrid::RunScript),
            method(dispid::GetSelectStartCell, "GetSelectStartCell", {}, VT_DISPATCH, &CGrid::GetSelectStartCell),
            method(dispid::GetSelectEndCell, "GetSelectEndCell", {}, VT_DISPATCH, &CGrid::GetSelectEndCell),
            method(dispid::MergeCells, "MergeCells",
                { { "nRow1", VT_I4 }, { "nCol1", VT_I4 }, { "nRow2", VT_I4 }, { "nCol2", VT_I4 } }, VT_BOOL,
                &CGrid::MergeCells),
            method(dispid::UnmergeCell, "UnmergeCell", cell, VT_BOOL, &CGrid::UnmergeCell),
            method(dispid::Copy, "Copy", {}, VT_BOOL, &CGrid::Copy),
            method(dispid::Cut, "Cut", {}, VT_BOOL, &CGrid::Cut),
            method(dispid::Paste, "Paste", {}, VT_BOOL, &CGrid::Paste),
            method(dispid::GetFocusCell, "GetFocusCell", {}, VT_DISPATCH, &CGrid::GetFocusCell),
            method(dispid::Evaluate, "Evaluate", { { "strFormula", VT_BSTR } }, VT_R8, &CGrid::Evaluate),
            method(dispid::ChooseColor, "ChooseColor", { { "nColor", VT_I4 } }, VT_I4, &CGrid::ChooseColor),
            method(dispid::SetOptions, "SetOptions", { { "strOptions", VT_BSTR } }, VT_BOOL, &CGrid::SetOptions),
            method(dispid::RowHeight, "RowHeight", row, VT_I4, &CGrid::RowHeight),
            method(dispid::ColWidth, "ColWidth", col, VT_I4, &CGrid::ColWidth),
            method(dispid::SplitCell, "SplitCell", cell, VT_BOOL, &CGrid::SplitCell),
            method(dispid::GetOption, "GetOption", { { "strName", VT_BSTR } }, VT_BSTR, &CGrid::GetOption),
            property(dispid::Rows, "Rows", VT_I4, &CGrid::Rows),
            property(dispid::Cols, "Cols", VT_I4, &CGrid::Cols),
            method(dispid::Undo, "Undo", {}, VT_BOOL, &CGrid::Undo),
            method(dispid::Redo, "Redo", {}, VT_BOOL, &CGrid::Redo),
            property(dispid::CanUndo, "CanUndo", VT_BOOL, &CGrid::CanUndo, true),
            property(dispid::CanRedo, "CanRedo", VT_BOOL, &CGrid::CanRedo, true),
            method(dispid::SelectRange, "SelectRange",
                { { "nRow1", VT_I4 }, { "nCol1", VT_I4 }, { "nRow2", VT_I4 }, { "nCol2", VT_I4 } }, VT_BOOL,
                &CGrid::SelectRange),
            property(dispid::Modified, "Modified", VT_BOOL, &CGrid::Modified),
            method(dispid::BeginStep, "BeginStep", {}, VT_EMPTY, &CGrid::BeginStep),
            method(dispid::EndStep, "EndStep", {}, VT_EMPTY, &CGrid::EndStep),
            method(dispid::PageSetup, "PageSetup", {}, VT_BOOL, &CGrid::PageSetup),
            property(dispid::Bindings, "Bindings", VT_BSTR, &CGrid::Bindings, true),
            method(dispid::RepeatRows, "RepeatRows", { { "nFirst", VT_I4 }, { "nLast", VT_I4 }, { "nTimes", VT_I4 } },
                VT_BOOL, &CGrid::RepeatRows),
            method(dispid::SetTexts, "SetTexts",
                { { "nRow", VT_I4 }, { "nCol", VT_I4 }, { "nStep", VT_I4 }, { "strTexts", VT_BSTR } }, VT_BOOL,
                &CGrid::SetTexts),
            method(dispid::SaveCopy, "SaveCopy", { { "strPath", VT_BSTR } }, VT_BOOL, &CGrid::SaveCopy),
            property(dispid::Recording, "Recording", VT_BOOL, &CGrid::Recording),
            property(dispid::LeftOut, "LeftOut", VT_BSTR, &CGrid::LeftOut, true),
        });
    return table;
}

// --- hosting -----------------------------------------------------------------

HRESULT CGrid::CreateWidget(QWidget* parent, QWidget** widget)
{
    if (!parent || !widget)
        return E_POINTER;
    CGridView* view = m_core->View();
    if (!view) {
        view = new CGridView(m_core->Editor(), m_core->Selection(), parent);
        view->SetHeadersVisible(m_core->Ruler());
        m_core->SetView(view);
        CGridView::Events events;
        events.focusChanged = [this] { Fire(dispid::FocusChanged, m_core->Selection().Focus()); };
        events.selectionChanged = [this] { Fire(dispid::SelectionChanged, m_core->SelectedRange().TopLeft()); };
        events.cellsEdited = [this](const CellRange& range) { Fire(dispid::CellChanged, range.TopLeft()); };
        events.cellClicked = [this](CellAddress cell) { ClickCell(cell); };
        events.menuCommand = [this](const std::string& name) { RunMenuCommand(name); };
        events.menuCommandKnown = [](const std::string& name) { return CMenuCommands::Find(name) != nullptr; };
        view->SetEvents(std::move(events));
        view->SetPopupMenu(m_popupMenu);
        ui::CWindowRegistry::Instance().SetHandler(view,
            [this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); });
    } else if (view->parentWidget() != parent) {
        view->setParent(parent);
    }
    *widget = view;
    return S_OK;
}

HRESULT CGrid::GetWindowHandle(DWORD* handle)
{
    if (!handle)
        return E_POINTER;
    CGridView* view = m_core->View();
    *handle = view ? ui::CWindowRegistry::Instance().HandleOf(view) : 0;
    return S_OK;
}

HRESULT CGrid::Advise(IDispatch* sink)
{
    if (sink)
        sink->AddRef();
    if (m_sink)
        m_sink->Release();
    m_sink = sink;
    return S_OK;
}

void CGrid::Fire(DISPID event, CellAddress cell)
{
    if (!m_sink)
        return;
    IDispatch* sink = m_sink;
    sink->AddRef();
    automation::CVariant argument;
    if (IDispatch* object = CCell::Create(m_core, cell.row, cell.col)) {
        argument.vt = VT_DISPATCH;
        argument.pdispVal = object;
    }
    DISPPARAMS params { &argument, nullptr, 1, 0 };
    sink->Invoke(event, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink->Release();
}

bool CGrid::ContainerLetsWebScriptRun()
{
    if (!m_sink)
        return true;
    IDispatch* sink = m_sink;
    sink->AddRef();
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Dispatch arguments travel last first.
    VARIANT arguments[2];
    arguments[0].vt = VT_BOOL | VT_BYREF;
    arguments[0].pboolVal = &cancel;
    automation::CVariant origin(std::u16string_view(base::AnsiToUtf16(m_core->Origin().Origin())));
    arguments[1] = origin;
    DISPPARAMS params { arguments, nullptr, 2, 0 };
    sink->Invoke(dispid::WebScriptStarting, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
        nullptr);
    sink->Release();
    return cancel == VARIANT_FALSE;
}

LRESULT CGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CGridCore& core = *m_core;
    switch (message) {
    case message::PrepareLoad:
        core.PrepareLoad();
        return 0;
    case message::GotoCell: {
        const int row = static_cast<int>(wParam);
        const int col = static_cast<int>(lParam);
        if (!core.Report().IsInside(row, col))
            return -1;
        if (CGridView* view = core.View())
            view->GoToCell(row, col);
        else
            core.Selection().SetFocus({ row, col });
        return 0;
    }
    case message::MarkRangeFull:
        m_fullMark = UnpackFullRange(wParam, lParam);
        return 0;
    case message::MarkRange: {
        const int action = static_cast<int>(static_cast<DWORD>(lParam) & 0xFF);
        const COLORREF colour = (static_cast<DWORD>(lParam) >> 8) & 0x00FFFFFF;
        const DWORD packed = static_cast<DWORD>(wParam);
        CellRange range = UnpackRange(packed);
        if (m_fullMark && PackRangeLowBytes(*m_fullMark) == packed)
            range = *m_fullMark;
        m_fullMark.reset();
        if (action == 3) {
            core.Report().ClearMarks();
        } else if (action == 1 || action == 2) {
            core.Report().AddMark({ range, colour, action == 1 ? MarkStyle::Frame : MarkStyle::Tint });
        }
        core.Redraw();
        return 0;
    }
    case message::GetSelection:
        return static_cast<LRESULT>(PackRange(core.SelectedRange()));
    default:
        return 0;
    }
}

void CGrid::ShowStatus(const std::string& text)
{
    m_status = text;
    std::fprintf(stderr, "Tessel: %s\n", base::AnsiToUtf8(text).c_str());
    if (CGridView* view = m_core->View())
        view->setToolTip(ui::ToQString(text));
}

bool CGrid::InSandbox() const
{
    return m_core->ScriptRunning() && m_core->Origin().IsWeb();
}

bool CGrid::Refused(const std::string& what)
{
    if (!InSandbox())
        return false;
    ShowStatus("A report from " + m_core->Origin().Origin() + " may not " + what);
    return true;
}

void CGrid::ReturnCell(CDispatchCall& call, CellAddress cell)
{
    IDispatch* object = CCell::Create(m_core, cell.row, cell.col);
    if (!object) {
        call.SetEmpty();
        return;
    }
    call.SetDispatch(object);
    object->Release();
}

// --- files -------------------------------------------------------------------

bool CGrid::LoadReport(const std::string& pathOrUrl)
{
    CReport loaded;
    FileResult result;
    std::string notes;
    const bool web = IsWebAddress(pathOrUrl);
    if (web) {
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
        const size_t slash = pathOrUrl.find_last_of('/');
        ShowStatus(result.leftOut.Summary(slash == std::string::npos ? pathOrUrl : pathOrUrl.substr(slash + 1), true));
    }
    m_core->PrepareLoad();
    m_core->Editor().ReplaceReport(loaded);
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
    if (deferRelease)
        AddRef();
    m_transferRunning = true;
    m_transferAddress = address;
    // The report may be replaced when the work ends: it takes no typing meanwhile.
    const QPointer<QWidget> view = m_core->View();
    const bool wasEnabled = view && view->isEnabled();
    if (view)
        view->setEnabled(false);
    bool finished = false;
    std::string failure;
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
    return finished;
}

HRESULT CGrid::OpenFile(CDispatchCall& call)
{
    if (Refused("open files or other reports") || TransferRunning("opening " + call.Ansi(0))) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    call.SetBool(Bool(LoadReport(call.Ansi(0))));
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
    const std::string path = TemporaryWorkbook();
    const FileResult result = CReportFiles::Save(path, m_core->Report());
    NoteLeftOut(path, result);
    if (!result) {
        ShowStatus(result.error);
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    const HINSTANCE started = ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const bool ok = reinterpret_cast<intptr_t>(started) > 32;
    if (!ok)
        ShowStatus("No spreadsheet program could be started for " + path);
    call.SetBool(Bool(ok));
    return S_OK;
}

HRESULT CGrid::ImportXML(CDispatchCall& call)
{
    std::string xml = call.Ansi(0);
    const bool fromWeb = IsWebAddress(xml);
    if (TransferRunning("importing XML")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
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
    const auto prepare = [&](CTransferProgress& progress) {
        if (fromWeb && !CWebFetch::Text(url, progress, xml, result.error)) {
            result.ok = false;
            return;
        }
        result = import.Read(xml);
        if (result && import.ChangesReport())
            result = import.FetchPictures(CWebFetch::Pictures(after, progress), pictures);
    };
    if (fromWeb || CCellDataImport::HasPicturesToFetch(xml)) {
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
        m_core->Editor().Run(std::make_unique<CSnapshotCommand>([&](CReport& report) {
            result = import.Apply(report, fetched);
            return result.ok;
        }));
    }
    if (!result) {
        ShowStatus(result.error);
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    m_core->Origin() = after;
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
    GetWindowHandle(&window);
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
    m_core->Redraw();
    call.SetBool(Bool(outcome == CGridSetup::Outcome::Done));
    return S_OK;
}

HRESULT CGrid::RunScript(CDispatchCall& call)
{
    // The engine argument names the object model ("Tessel"); there is one.
    const std::string language = call.Ansi(1);
    if (!CGridScript::IsJavaScript(language)) {
        ShowStatus("Scripts in \"" + language + "\" cannot run here; the grid runs JavaScript");
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    call.SetBool(Bool(RunScriptSource(call.Ansi(0), nullptr)));
    return S_OK;
}

bool CGrid::RunCellScript(std::string_view script, IDispatch* cell)
{
    if (script.empty())
        return false;
    std::string body;
    std::string error;
    if (!CGridScript::CellScriptBody(script, body, error)) {
        ShowStatus(error);
        return false;
    }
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
    if (!cell.script.empty() && (cell.type == "Button" || !cell.url.empty())) {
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
    if (!QDesktopServices::openUrl(QUrl(ui::ToQString(cell.url))))
        ShowStatus("No program could open " + cell.url);
}

bool CGrid::RunMenuCommand(const std::string& name)
{
    const MenuCommand* command = CMenuCommands::Find(name);
    if (!command)
        return false;
    automation::CVariant result;
    switch (command->action) {
    case MenuCommand::Action::View: {
        CGridView* view = m_core->View();
        return view && view->RunCommand(command->viewCommand);
    }
    case MenuCommand::Action::Setup:
        result = CallOwn(
            dispid::RunSetup, { automation::CVariant(std::u16string_view(base::AnsiToUtf16(command->setupKey))) });
        break;
    case MenuCommand::Action::PrintPreview:
        CallOwn(dispid::PrintPreview);
        return true;
    case MenuCommand::Action::Print:
        result = CallOwn(dispid::Print, { automation::CVariant::FromBool(true) });
        break;
    }
    return result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
}

automation::CVariant CGrid::CallOwn(DISPID member, std::initializer_list<automation::CVariant> arguments)
{
    // Dispatch arguments travel last first.
    std::vector<VARIANT> values(arguments.size());
    std::transform(arguments.begin(), arguments.end(), values.rbegin(),
        [](const automation::CVariant& argument) { return static_cast<const VARIANT&>(argument); });
    DISPPARAMS params { values.data(), nullptr, static_cast<UINT>(values.size()), 0 };
    automation::CVariant result;
    AddRef(); // the command may drop every other reference to the grid
    Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    Release();
    return result;
}

bool CGrid::RunScriptSource(std::string_view source, IDispatch* cell)
{
    AddRef(); // the script may drop every other reference to the grid
    std::string error;
    m_core->EnterScript();
    const bool ok = CGridScript::Run(source, static_cast<IDispatch*>(this), cell, m_core->Editor(), error);
    m_core->LeaveScript();
    if (!ok)
        ShowStatus(error);
    m_core->Redraw();
    Release();
    return ok;
}

// --- dialogs -----------------------------------------------------------------

HRESULT CGrid::SelectFile(CDispatchCall& call)
{
    // Nothing a sandboxed script could do with a file's name but send it away.
    if (Refused("ask for file names")) {
        call.SetAnsi("");
        return S_OK;
    }
    call.SetAnsi(CGridDialogs::SelectFile(m_core->View(), call.Ansi(0), call.Ansi(1), call.Bool(2)));
    return S_OK;
}

HRESULT CGrid::ChooseColor(CDispatchCall& call)
{
    const COLORREF initial = static_cast<COLORREF>(call.Long(0));
    call.SetLong(static_cast<LONG>(CGridDialogs::ChooseColour(m_core->View(), initial)));
    return S_OK;
}

// --- report properties -------------------------------------------------------

HRESULT CGrid::BackColor(CDispatchCall& call)
{
    if (call.IsPut()) {
        m_core->Editor().SetBackColour(static_cast<COLORREF>(call.Long(0)) & 0x00FFFFFF);
        return S_OK;
    }
    const COLORREF colour = m_core->Report().BackColour();
    call.SetLong(static_cast<LONG>(colour == DefaultColour ? 0x00FFFFFF : colour));
    return S_OK;
}

HRESULT CGrid::Ruler(CDispatchCall& call)
{
    if (call.IsPut()) {
        m_core->SetRuler(call.Bool(0));
        return S_OK;
    }
    call.SetBool(Bool(m_core->Ruler()));
    return S_OK;
}

HRESULT CGrid::Activate(CDispatchCall& call)
{
    if (CGridView* view = m_core->View())
        view->setFocus();
    call.SetBool(VARIANT_TRUE);
    return S_OK;
}

HRESULT CGrid::Redraw(CDispatchCall&)
{
    m_core->Redraw();
    return S_OK;
}

HRESULT CGrid::SetOptions(CDispatchCall& call)
{
    m_core->Editor().SetOptions(call.Ansi(0));
    m_core->Redraw();
    call.SetBool(VARIANT_TRUE);
    return S_OK;
}

HRESULT CGrid::GetOption(CDispatchCall& call)
{
    call.SetAnsi(m_core->Report().Options().GetOption(call.Ansi(0)));
    return S_OK;
}

HRESULT CGrid::Evaluate(CDispatchCall& call)
{
    call.SetDouble(m_core->Report().Evaluate(call.Ansi(0)));
    return S_OK;
}

// --- cells -------------------------------------------------------------------

HRESULT CGrid::GetCell(CDispatchCall& call)
{
    ReturnCell(call, { static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)) });
    return S_OK;
}

HRESULT CGrid::GetSelectStartCell(CDispatchCall& call)
{
    const CellRange range = m_core->SelectedRange();
    ReturnCell(call, range.IsEmpty() ? CellAddress {} : range.TopLeft());
    return S_OK;
}

HRESULT CGrid::GetSelectEndCell(CDispatchCall& call)
{
    const CellRange range = m_core->SelectedRange();
    ReturnCell(call, range.IsEmpty() ? CellAddress {} : CellAddress { range.bottom, range.right });
    return S_OK;
}

HRESULT CGrid::GetFocusCell(CDispatchCall& call)
{
    ReturnCell(call, m_core->Selection().HasFocus() ? m_core->Selection().Focus() : CellAddress {});
    return S_OK;
}

HRESULT CGrid::SelectRange(CDispatchCall& call)
{
    const CellRange range = CellRange::Spanning({ static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)) },
        { static_cast<int>(call.Long(2)), static_cast<int>(call.Long(3)) });
    const CReport& report = m_core->Report();
    const bool inside = report.IsInside(range.top, range.left) && report.IsInside(range.bottom, range.right);
    if (inside) {
        m_core->Selection().SelectRange(range);
        m_core->Redraw();
    }
    call.SetBool(Bool(inside));
    return S_OK;
}

// --- structure ---------------------------------------------------------------

HRESULT CGrid::InsertRow(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().InsertRows(static_cast<int>(call.Long(0)))));
    return S_OK;
}

HRESULT CGrid::DeleteRow(CDispatchCall& call)
{
    const bool done = m_core->Editor().DeleteRows(static_cast<int>(call.Long(0)));
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::RepeatRows(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().RepeatRows(
        static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)), static_cast<int>(call.Long(2)))));
    return S_OK;
}

HRESULT CGrid::SetTexts(CDispatchCall& call)
{
    const int row = static_cast<int>(call.Long(0));
    const int col = static_cast<int>(call.Long(1));
    const int step = static_cast<int>(call.Long(2));
    const std::string block = call.Ansi(3);
    std::vector<std::vector<std::string>> lines;
    size_t width = 0;
    for (size_t at = 0; at <= block.size();) {
        size_t end = block.find('\n', at);
        if (end == std::string::npos)
            end = block.size();
        std::vector<std::string> cells;
        for (size_t cell = at; cell <= end;) {
            size_t stop = block.find('\t', cell);
            if (stop == std::string::npos || stop > end)
                stop = end;
            cells.push_back(UnescapeText(std::string_view(block).substr(cell, stop - cell)));
            cell = stop + 1;
        }
        width = std::max(width, cells.size());
        lines.push_back(std::move(cells));
        at = end + 1;
    }
    const CReport& report = m_core->Report();
    const long long last = static_cast<long long>(row) + static_cast<long long>(lines.size() - 1) * step;
    if (row < 1 || col < 1 || step < 1 || last > report.Rows()
        || static_cast<long long>(col) + static_cast<long long>(width) - 1 > report.Cols()) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    // The change visits the block's cells row by row, left to right.
    const CellRange range { row, col, static_cast<int>(last), col + static_cast<int>(width) - 1 };
    long long visited = 0;
    const bool done = m_core->Editor().ChangeCells(range, [&](Cell& cell) {
        const long long offset = visited / static_cast<long long>(width);
        const size_t index = static_cast<size_t>(visited % static_cast<long long>(width));
        ++visited;
        if (offset % step != 0)
            return;
        const std::vector<std::string>& cells = lines[static_cast<size_t>(offset / step)];
        if (index < cells.size())
            cell.text = cells[index];
    });
    call.SetBool(Bool(done));
    return S_OK;
}

void CGrid::NoteLeftOut(const std::string& path, const FileResult& result)
{
    const size_t slash = path.find_last_of('/');
    m_leftOut = result ? result.leftOut.Summary(slash == std::string::npos ? path : path.substr(slash + 1)) : "";
    if (!m_leftOut.empty())
        ShowStatus(m_leftOut);
}

HRESULT CGrid::LeftOut(CDispatchCall& call)
{
    call.SetAnsi(m_leftOut);
    return S_OK;
}

HRESULT CGrid::Bindings(CDispatchCall& call)
{
    call.SetAnsi(m_core->Report().Bindings());
    return S_OK;
}

HRESULT CGrid::InsertCol(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().InsertCols(static_cast<int>(call.Long(0)))));
    return S_OK;
}

HRESULT CGrid::DeleteCol(CDispatchCall& call)
{
    const bool done = m_core->Editor().DeleteCols(static_cast<int>(call.Long(0)));
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::AppendRow(CDispatchCall& call)
{
    call.SetLong(m_core->Editor().AppendRow());
    return S_OK;
}

HRESULT CGrid::AppendCol(CDispatchCall& call)
{
    call.SetLong(m_core->Editor().AppendCol());
    return S_OK;
}

HRESULT CGrid::SetRowHeight(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().SetRowHeight(static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)))));
    return S_OK;
}

HRESULT CGrid::SetColWidth(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().SetColWidth(static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)))));
    return S_OK;
}

HRESULT CGrid::RowHeight(CDispatchCall& call)
{
    const int row = static_cast<int>(call.Long(0));
    call.SetLong(m_core->Report().IsInside(row, 1) ? m_core->Report().RowHeight(row) : 0);
    return S_OK;
}

HRESULT CGrid::ColWidth(CDispatchCall& call)
{
    const int col = static_cast<int>(call.Long(0));
    call.SetLong(m_core->Report().IsInside(1, col) ? m_core->Report().ColWidth(col) : 0);
    return S_OK;
}

HRESULT CGrid::MergeCells(CDispatchCall& call)
{
    const CellRange range = CellRange::Spanning({ static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)) },
        { static_cast<int>(call.Long(2)), static_cast<int>(call.Long(3)) });
    call.SetBool(Bool(m_core->Editor().Merge(range)));
    return S_OK;
}

HRESULT CGrid::UnmergeCell(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().Unmerge(static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)))));
    return S_OK;
}

HRESULT CGrid::SplitCell(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().SplitCell(static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)))));
    return S_OK;
}

HRESULT CGrid::Rows(CDispatchCall& call)
{
    if (call.IsPut()) {
        const LONG rows = call.Long(0);
        if (rows >= 1 && CReport::IsAllowedSize(rows, m_core->Report().Cols()))
            m_core->Editor().SetRowCount(static_cast<int>(rows));
        m_core->ClampSelection();
        return S_OK;
    }
    call.SetLong(m_core->Report().Rows());
    return S_OK;
}

HRESULT CGrid::Cols(CDispatchCall& call)
{
    if (call.IsPut()) {
        const LONG cols = call.Long(0);
        if (cols >= 1 && CReport::IsAllowedSize(m_core->Report().Rows(), cols))
            m_core->Editor().SetColCount(static_cast<int>(cols));
        m_core->ClampSelection();
        return S_OK;
    }
    call.SetLong(m_core->Report().Cols());
    return S_OK;
}

// --- clipboard and history ---------------------------------------------------

HRESULT CGrid::Copy(CDispatchCall& call)
{
    call.SetBool(Bool(CGridClipboard::Copy(m_core->Report(), m_core->SelectedRange())));
    return S_OK;
}

HRESULT CGrid::Cut(CDispatchCall& call)
{
    call.SetBool(Bool(CGridClipboard::Cut(m_core->Editor(), m_core->SelectedRange())));
    return S_OK;
}

HRESULT CGrid::Paste(CDispatchCall& call)
{
    if (Refused("read the clipboard")) {
        call.SetBool(VARIANT_FALSE);
        return S_OK;
    }
    const CellRange range = m_core->SelectedRange();
    const bool done = !range.IsEmpty() && CGridClipboard::Paste(m_core->Editor(), range.TopLeft()).has_value();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::Undo(CDispatchCall& call)
{
    const bool done = m_core->Editor().Undo();
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::Redo(CDispatchCall& call)
{
    const bool done = m_core->Editor().Redo();
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::CanUndo(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().CanUndo()));
    return S_OK;
}

HRESULT CGrid::CanRedo(CDispatchCall& call)
{
    call.SetBool(Bool(m_core->Editor().CanRedo()));
    return S_OK;
}

HRESULT CGrid::BeginStep(CDispatchCall&)
{
    ++m_containerSteps;
    m_core->Editor().BeginStep();
    return S_OK;
}

HRESULT CGrid::PageSetup(CDispatchCall& call)
{
    call.SetBool(Bool(CPageSetup::ShowDialog(m_core->View())));
    return S_OK;
}

HRESULT CGrid::EndStep(CDispatchCall&)
{
    // Only a step a container opened: the call's own step stays open.
    if (m_containerSteps == 0)
        return S_OK;
    --m_containerSteps;
    m_core->Editor().EndStep();
    return S_OK;
}

HRESULT CGrid::Recording(CDispatchCall& call)
{
    if (call.IsPut()) {
        m_core->Editor().SetRecording(call.Bool(0));
        return S_OK;
    }
    call.SetBool(Bool(m_core->Editor().Recording()));
    return S_OK;
}

HRESULT CGrid::Modified(CDispatchCall& call)
{
    if (call.IsPut()) {
        if (!call.Bool(0))
            m_core->Editor().MarkSaved();
        return S_OK;
    }
    // Text being typed into a cell is a change too: saving would keep it.
    const CGridView* view = m_core->View();
    call.SetBool(Bool(m_core->Editor().IsModified() || (view && view->IsEditing())));
    return S_OK;
}

} // namespace tessel
