#pragma once

// Tessel.Tessel: the grid control's automation object. It works headless (a
// script host fills, formats and saves reports without any window) and, when
// a container asks through IHostedControl, shows the report in a CGridView.
// The members and their ids are listed in DispatchIds.h; every call that
// changes the report is one undo step. The window answers the messages listed
// there, on its own thread.

#include "outside/tessel/automation/GridCore.h"
#include "outside/tessel/automation/TransferWait.h"
#include "outside/tessel/model/PopupMenu.h"
#include "platform/automation/Component.h"
#include "platform/automation/Control.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

extern const CLSID CLSID_Tessel;
extern const IID IID_ITessel;
extern const GUID LIBID_TesselLib;

struct FileResult;

class CGrid : public automation::CDispatchObject<CGrid>, public IHostedControl {
public:
    CGrid();
    static const automation::CDispatchTable<CGrid>& Table();

    // IUnknown, shared by both interfaces.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        return CDispatchObject<CGrid>::QueryInterface(iid, object);
    }
    ULONG AddRef() override { return CDispatchObject<CGrid>::AddRef(); }
    ULONG Release() override { return CDispatchObject<CGrid>::Release(); }

    // IHostedControl
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;
    HRESULT GetWindowHandle(DWORD* handle) override;
    HRESULT Advise(IDispatch* sink) override;

    CGridCore& Core() { return *m_core; }
    // The window's message handling, on the grid's thread.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    ~CGrid() override;
    void* QueryOther(REFIID iid) override;

private:
    using Member = HRESULT (CGrid::*)(automation::CDispatchCall&);

    // Fires an event carrying the cell (an empty variant when there is none).
    void Fire(DISPID event, CellAddress cell);
    // Asks the container whether a script of web content may start; true
    // when there is no container or it does not cancel.
    bool ContainerLetsWebScriptRun();
    void ShowStatus(const std::string& text);
    // Scripts of web content run sandboxed: they may change the report but
    // not write, export or print files, open files or other reports, ask
    // for file names, read the clipboard, run setups that write files or
    // fetch from another origin.
    bool InSandbox() const;
    // In the sandbox: says in the status that the report may not `what`
    // ("save files") and answers true; the caller then returns its failure.
    bool Refused(const std::string& what);
    // Ends the typing in a cell, keeping what was typed: it belongs in what
    // is saved, exported or printed.
    void CommitPendingEdit();
    // Puts a cell object (or an empty variant) into the call's result.
    void ReturnCell(automation::CDispatchCall& call, CellAddress cell);
    bool LoadReport(const std::string& pathOrUrl);
    // Network work off the ui thread (CTransferWait), one at a time: false,
    // with the status said, when it was cancelled. The work must not touch
    // the grid; the caller applies its result afterwards.
    bool RunTransfer(const std::string& address, const CTransferWait::Work& work);
    // While network work runs, opening and importing are refused: says so
    // in the status (naming `what`, "opening <path>") and answers true.
    bool TransferRunning(const std::string& what);
    // A stored cell script (the SCRIPT element) and a JavaScript source, run
    // with the cell as `Cell` when one is given; failures go to the status.
    bool RunCellScript(std::string_view script, IDispatch* cell);
    bool RunScriptSource(std::string_view source, IDispatch* cell);
    // A left click on a "Button" or hyperlink cell in the window.
    void ClickCell(CellAddress cell);
    // An item of the imported right-click menu; false when its name is no
    // command of the grid or the command did not run.
    bool RunMenuCommand(const std::string& name);
    // Calls one of the grid's own members as a container would (one undo step).
    automation::CVariant CallOwn(DISPID member, std::initializer_list<automation::CVariant> arguments = {});

    HRESULT ImportXML(automation::CDispatchCall& call);
    HRESULT Bindings(automation::CDispatchCall& call);
    HRESULT RepeatRows(automation::CDispatchCall& call);
    HRESULT SetTexts(automation::CDispatchCall& call);
    HRESULT SaveCopy(automation::CDispatchCall& call);
    HRESULT Recording(automation::CDispatchCall& call);
    HRESULT LeftOut(automation::CDispatchCall& call);
    HRESULT OpenFailure(automation::CDispatchCall& call);
    // Keeps and shows what a successful save left out.
    void NoteLeftOut(const std::string& path, const FileResult& result);
    HRESULT BackColor(automation::CDispatchCall& call);
    HRESULT OpenFile(automation::CDispatchCall& call);
    HRESULT PrintPreview(automation::CDispatchCall& call);
    HRESULT Ruler(automation::CDispatchCall& call);
    HRESULT SelectFile(automation::CDispatchCall& call);
    HRESULT Activate(automation::CDispatchCall& call);
    HRESULT Print(automation::CDispatchCall& call);
    HRESULT SaveFile(automation::CDispatchCall& call);
    HRESULT ShowInExcel(automation::CDispatchCall& call);
    HRESULT Redraw(automation::CDispatchCall& call);
    HRESULT GetCell(automation::CDispatchCall& call);
    HRESULT InsertRow(automation::CDispatchCall& call);
    HRESULT DeleteRow(automation::CDispatchCall& call);
    HRESULT InsertCol(automation::CDispatchCall& call);
    HRESULT DeleteCol(automation::CDispatchCall& call);
    HRESULT AppendRow(automation::CDispatchCall& call);
    HRESULT AppendCol(automation::CDispatchCall& call);
    HRESULT SetRowHeight(automation::CDispatchCall& call);
    HRESULT SetColWidth(automation::CDispatchCall& call);
    HRESULT RunSetup(automation::CDispatchCall& call);
    HRESULT RunScript(automation::CDispatchCall& call);
    HRESULT GetSelectStartCell(automation::CDispatchCall& call);
    HRESULT GetSelectEndCell(automation::CDispatchCall& call);
    HRESULT MergeCells(automation::CDispatchCall& call);
    HRESULT UnmergeCell(automation::CDispatchCall& call);
    HRESULT Copy(automation::CDispatchCall& call);
    HRESULT Cut(automation::CDispatchCall& call);
    HRESULT Paste(automation::CDispatchCall& call);
    HRESULT GetFocusCell(automation::CDispatchCall& call);
    HRESULT Evaluate(automation::CDispatchCall& call);
    HRESULT ChooseColor(automation::CDispatchCall& call);
    HRESULT SetOptions(automation::CDispatchCall& call);
    HRESULT RowHeight(automation::CDispatchCall& call);
    HRESULT ColWidth(automation::CDispatchCall& call);
    HRESULT SplitCell(automation::CDispatchCall& call);
    HRESULT GetOption(automation::CDispatchCall& call);
    HRESULT Rows(automation::CDispatchCall& call);
    HRESULT Cols(automation::CDispatchCall& call);
    HRESULT Undo(automation::CDispatchCall& call);
    HRESULT Redo(automation::CDispatchCall& call);
    HRESULT CanUndo(automation::CDispatchCall& call);
    HRESULT CanRedo(automation::CDispatchCall& call);
    HRESULT SelectRange(automation::CDispatchCall& call);
    HRESULT Modified(automation::CDispatchCall& call);
    HRESULT BeginStep(automation::CDispatchCall& call);
    HRESULT EndStep(automation::CDispatchCall& call);
    HRESULT PageSetup(automation::CDispatchCall& call);

    std::shared_ptr<CGridCore> m_core;
    IDispatch* m_sink = nullptr;
    std::optional<PopupMenu> m_popupMenu; // the imported right-click menu
    std::string m_leftOut; // what the last save left out, "" when nothing
    std::string m_openFailure; // why the last OpenFile failed, "" when it opened
    std::string m_status; // the last failure, shown in the window's tooltip and on standard error
    std::optional<CellRange> m_fullMark; // announced by 0x1405 for the next 0x1403
    int m_containerSteps = 0; // steps a container opened with BeginStep and has not closed
    bool m_transferRunning = false; // RunTransfer is waiting for network work
    std::string m_transferAddress; // what it fetches
};

} // namespace tessel
