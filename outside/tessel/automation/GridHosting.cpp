/*
 * Connects the grid to a container: CreateWidget makes the CGridView once, wires its events back
 * into this object and registers HandleMessage for the window's messages; later calls only move
 * the window to a new parent. Events go to the one sink set by Advise and carry a fresh cell
 * object. Failures reach the user through ShowStatus. The sandbox checks the other members use
 * live here: a report is sandboxed while one of its scripts runs and its origin is web.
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

// The grid in its container: its window, events, messages and status.

// --- hosting -----------------------------------------------------------------

HRESULT CGrid::CreateWidget(QWidget* parent, QWidget** widget)
{
    // Both pointers are required; nothing is created when either is null.
    if (!parent || !widget)
        return E_POINTER;
    CGridView* view = m_core->View();
    if (!view) {
        // The view works directly on the core's editor and selection, so it and the automation
        // calls share one report and one undo history.
        view = new CGridView(m_core->Editor(), m_core->Selection(), parent);
        view->SetHeadersVisible(m_core->Ruler());
        m_core->SetView(view);
        CGridView::Events events;
        // Focus events carry the focused cell, selection events the top-left cell of the
        // selection, and edits the top-left cell of the edited range.
        events.focusChanged = [this] { Fire(dispid::FocusChanged, m_core->Selection().Focus()); };
        events.selectionChanged = [this] { Fire(dispid::SelectionChanged, m_core->SelectedRange().TopLeft()); };
        events.cellsEdited = [this](const CellRange& range) { Fire(dispid::CellChanged, range.TopLeft()); };
        events.cellClicked = [this](CellAddress cell) { ClickCell(cell); };
        events.menuCommand = [this](const std::string& name) { RunMenuCommand(name); };
        // Needs no grid: it only asks whether the name is one of the grid's commands.
        events.menuCommandKnown = [](const std::string& name) { return CMenuCommands::Find(name) != nullptr; };
        view->SetEvents(std::move(events));
        // Hands over a menu that was imported before the window existed, if there is one.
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
    // AddRef comes before Release, so passing the current sink again does not free it in between;
    // a null sink just drops the old one.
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
    // The local reference keeps the sink alive through Invoke even if its handler calls Advise and
    // replaces it.
    IDispatch* sink = m_sink;
    sink->AddRef();
    automation::CVariant argument;
    // When no cell object can be made, the event still fires, with an empty variant.
    if (IDispatch* object = CCell::Create(m_core, cell.row, cell.col)) {
        argument.vt = VT_DISPATCH;
        argument.pdispVal = object;
    }
    DISPPARAMS params { &argument, nullptr, 1, 0 };
    // One positional argument and no named ones; the handler's result and any exception
    // information are ignored.
    sink->Invoke(event, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink->Release();
}

bool CGrid::ContainerLetsWebScriptRun()
{
    if (!m_sink)
        return true;
    IDispatch* sink = m_sink;
    sink->AddRef();
    // Starts false, so a handler that leaves it alone lets the script run.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Dispatch arguments travel last first.
    VARIANT arguments[2];
    // Because arguments travel last first, the origin at index 1 is the handler's first parameter
    // and this by-reference flag its second.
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
        // wParam is the row and lParam the column; a cell outside the report answers -1 and
        // nothing moves.
        const int row = static_cast<int>(wParam);
        const int col = static_cast<int>(lParam);
        if (!core.Report().IsInside(row, col))
            return -1;
        // With a window the view moves to the cell itself; a headless grid only sets the
        // selection's focus.
        if (CGridView* view = core.View())
            view->GoToCell(row, col);
        else
            core.Selection().SetFocus({ row, col });
        return 0;
    }
    case message::MarkRangeFull:
        // Kept for the next range-mark message, which uses it in place of its own packed range.
        m_fullMark = UnpackFullRange(wParam, lParam);
        return 0;
    case message::MarkRange: {
        // lParam packs the action in its low byte and the colour in the three bytes above; action
        // 3 clears every mark, 1 adds a framed mark, 2 a tinted one, and any other value only
        // repaints.
        const int action = static_cast<int>(static_cast<DWORD>(lParam) & 0xFF);
        const COLORREF colour = (static_cast<DWORD>(lParam) >> 8) & 0x00FFFFFF;
        const DWORD packed = static_cast<DWORD>(wParam);
        CellRange range = UnpackRange(packed);
        // The announced range is used only when its low bytes pack to the same value as wParam; it
        // is dropped either way, so it serves one message at most.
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
        // Answers with the selection clipped to the report and packed into the result.
        return static_cast<LRESULT>(PackRange(core.SelectedRange()));
    default:
        return 0;
    }
}

void CGrid::ShowStatus(const std::string& text)
{
    // Kept for OpenFailure, printed to standard error as UTF-8 and set as the window's tooltip.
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
    // E.g. "A report from <origin> may not save files".
    ShowStatus("A report from " + m_core->Origin().Origin() + " may not " + what);
    return true;
}

void CGrid::ReturnCell(CDispatchCall& call, CellAddress cell)
{
    IDispatch* object = CCell::Create(m_core, cell.row, cell.col);
    // The result is an empty variant when no cell object can be made.
    if (!object) {
        call.SetEmpty();
        return;
    }
    call.SetDispatch(object);
    object->Release();
}

} // namespace tessel
