#pragma once

// The grid control as one report view sees it: every operation the designer
// asks of it, each a small call by dispatch id. Cells come back as
// CTesselCell objects, empty when the grid has none to give. Results the
// designer does not rely on are still returned; callers ignore them.

#include "designer/grid/DispatchDriver.h"
#include "designer/grid/TesselCell.h"
#include "platform/ui/WindowMessages.h"

#include <string>

class CTessel : public CDispatchDriver {
public:
    // The class and ProgIDs of the grid control and its cells.
    static constexpr const char* ProgId = "Tessel.Tessel";
    static constexpr const char* CellProgId = "Tessel.Cell";
    // Sent to the grid's window before a report is loaded into it.
    static constexpr UINT MessageBeforeLoad = 0x3410;

    // Dispatch ids of the grid's members.
    enum Member : DISPID {
        MemberImportXML = 0x01,
        MemberBackColor = 0x02,
        MemberOpenFile = 0x03,
        MemberPrintPreview = 0x04,
        MemberRuler = 0x07,
        MemberSelectFile = 0x13,
        MemberActivate = 0x14,
        MemberPrint = 0x17,
        MemberSaveFile = 0x24,
        MemberShowInExcel = 0x25,
        MemberRedraw = 0x2C,
        MemberGetCell = 0x35,
        MemberInsertRow = 0x3A,
        MemberDeleteRow = 0x3B,
        MemberInsertCol = 0x3C,
        MemberDeleteCol = 0x3D,
        MemberAppendRow = 0x3E,
        MemberAppendCol = 0x3F,
        MemberSetRowHeight = 0x40,
        MemberSetColWidth = 0x41,
        MemberRunSetup = 0x45,
        MemberRunScript = 0x46,
        MemberGetSelectStartCell = 0x47,
        MemberGetSelectEndCell = 0x48,
        MemberMergeCells = 0x4A,
        MemberUnmergeCell = 0x4B,
        MemberCopy = 0x4C,
        MemberCut = 0x4D,
        MemberPaste = 0x4E,
        MemberGetFocusCell = 0x4F,
        MemberEvaluate = 0x50,
        MemberChooseColor = 0x51,
        MemberSetOptions = 0x53,
        MemberRowHeight = 0x54,
        MemberColWidth = 0x55,
        MemberSplitCell = 0x59,
        MemberGetOption = 0x5A,
        // The grid's undo history.
        MemberUndo = 0x102,
        MemberRedo = 0x103,
        MemberCanUndo = 0x104,
        MemberCanRedo = 0x105,
        // True once the report differs from what was last opened or saved.
        MemberModified = 0x107,
        // Calls between these two are one undo step.
        MemberBeginStep = 0x108,
        MemberEndStep = 0x109,
        MemberPageSetup = 0x10A,
        MemberBindings = 0x10B,
        MemberRepeatRows = 0x10C,
        MemberSetTexts = 0x10D,
        MemberSaveCopy = 0x112,
        MemberRecording = 0x113,
        // What the last save left out because its format cannot hold it ("" for nothing).
        MemberLeftOut = 0x116,
        // Why the last OpenFile failed ("" once a report opened).
        MemberOpenFailure = 0x117,
    };

    // Events the grid fires at its container: the first three with one cell
    // (a cell's text changed through the grid's own window, the selection
    // moved, the focus cell moved); the fourth with the origin of a report
    // from the web whose script is about to run and a flag, by reference,
    // that keeps it from running.
    enum Event : DISPID {
        EventCellChanged = 1,
        EventSelectionChanged = 2,
        EventFocusChanged = 3,
        EventWebScriptStarting = 4,
    };

    CTessel() = default;
    // Takes a new reference; window is the grid's window handle (0: unknown).
    CTessel(IDispatch* grid, HWND window)
        : CDispatchDriver(grid)
        , m_window(window)
    {
    }
    void SetWindow(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }

    // Tells the grid that a report is about to be loaded (before OpenFile).
    void PrepareLoad() const;

    // Files and exchange.
    bool ImportXML(const std::string& text) const { return CallBool(MemberImportXML, { String(text) }); }
    bool OpenFile(const std::string& path) const { return CallBool(MemberOpenFile, { String(path) }); }
    bool SaveFile(const std::string& path) const { return CallBool(MemberSaveFile, { String(path) }); }
    // Writes the report to path without taking it as saved: Modified and
    // where the report came from stay as they are.
    bool SaveCopy(const std::string& path) const { return CallBool(MemberSaveCopy, { String(path) }); }
    std::string GetLeftOut() const { return GetString(MemberLeftOut); }
    std::string GetOpenFailure() const { return GetString(MemberOpenFailure); }
    std::string SelectFile(const std::string& initialName, const std::string& filter, bool open) const
    {
        return CallString(MemberSelectFile, { String(initialName), String(filter), Bool(open) });
    }
    bool ShowInExcel() const { return CallBool(MemberShowInExcel); }
    bool Print(bool showDialog) const { return CallBool(MemberPrint, { Bool(showDialog) }); }
    void PrintPreview() const { Call(MemberPrintPreview); }
    bool Copy() const { return CallBool(MemberCopy); }
    bool Cut() const { return CallBool(MemberCut); }
    bool Paste() const { return CallBool(MemberPaste); }
    bool Activate() const { return CallBool(MemberActivate); }
    bool SetOptions(const std::string& options) const { return CallBool(MemberSetOptions, { String(options) }); }
    std::string GetOption(const std::string& name) const { return CallString(MemberGetOption, { String(name) }); }
    bool GetRuler() const { return GetBool(MemberRuler); }
    void SetRuler(bool shown) const { CDispatchDriver::SetBool(MemberRuler, shown); }
    // Whether the report has changed since it was opened or saved; false
    // takes the report as it is now as unchanged.
    bool GetModified() const { return GetBool(MemberModified); }
    void SetModified(bool modified) const { CDispatchDriver::SetBool(MemberModified, modified); }
    // Off, changes are made without undo steps and the history is forgotten
    // (for a report a program fills); on by default.
    void SetRecording(bool recording) const { CDispatchDriver::SetBool(MemberRecording, recording); }
    // Takes back the last step, or makes again the last one taken back;
    // false when there is none.
    bool Undo() const { return CallBool(MemberUndo); }
    bool Redo() const { return CallBool(MemberRedo); }
    bool CanUndo() const { return GetBool(MemberCanUndo); }
    bool CanRedo() const { return GetBool(MemberCanRedo); }
    // Every change between BeginStep and the matching EndStep is undone at once.
    void BeginStep() const { Call(MemberBeginStep); }
    void EndStep() const { Call(MemberEndStep); }
    // The page-setup dialog; what the user accepts is used for every print.
    bool PageSetup() const { return CallBool(MemberPageSetup); }

    // Structure and formats.
    bool InsertRow(LONG row) const { return CallBool(MemberInsertRow, { Long(row) }); }
    bool DeleteRow(LONG row) const { return CallBool(MemberDeleteRow, { Long(row) }); }
    bool InsertCol(LONG col) const { return CallBool(MemberInsertCol, { Long(col) }); }
    bool DeleteCol(LONG col) const { return CallBool(MemberDeleteCol, { Long(col) }); }
    LONG AppendRow() const { return CallLong(MemberAppendRow); }
    LONG AppendCol() const { return CallLong(MemberAppendCol); }
    bool MergeCells(LONG row1, LONG col1, LONG row2, LONG col2) const
    {
        return CallBool(MemberMergeCells, { Long(row1), Long(col1), Long(row2), Long(col2) });
    }
    bool UnmergeCell(LONG row, LONG col) const { return CallBool(MemberUnmergeCell, { Long(row), Long(col) }); }
    bool SplitCell(LONG row, LONG col) const { return CallBool(MemberSplitCell, { Long(row), Long(col) }); }
    LONG RowHeight(LONG row) const { return CallLong(MemberRowHeight, { Long(row) }); }
    LONG ColWidth(LONG col) const { return CallLong(MemberColWidth, { Long(col) }); }
    bool SetRowHeight(LONG row, LONG height) const { return CallBool(MemberSetRowHeight, { Long(row), Long(height) }); }
    bool SetColWidth(LONG col, LONG width) const { return CallBool(MemberSetColWidth, { Long(col), Long(width) }); }
    void Redraw() const { Call(MemberRedraw); }
    LONG GetBackColor() const { return GetLong(MemberBackColor); }
    void SetBackColor(LONG colour) const { SetLong(MemberBackColor, colour); }
    LONG ChooseColor(LONG colour) const { return CallLong(MemberChooseColor, { Long(colour) }); }
    bool RunSetup(const std::string& key) const { return CallBool(MemberRunSetup, { String(key) }); }
    bool RunScript(const std::string& script, const std::string& language, const std::string& engine) const
    {
        return CallBool(MemberRunScript, { String(script), String(language), String(engine) });
    }
    double Evaluate(const std::string& formula) const { return CallDouble(MemberEvaluate, { String(formula) }); }

    // Cells.
    CTesselCell GetCell(LONG row, LONG col) const { return Cell(MemberGetCell, { Long(row), Long(col) }); }
    CTesselCell GetFocusCell() const { return Cell(MemberGetFocusCell, {}); }
    CTesselCell GetSelectStartCell() const { return Cell(MemberGetSelectStartCell, {}); }
    CTesselCell GetSelectEndCell() const { return Cell(MemberGetSelectEndCell, {}); }

private:
    CTesselCell Cell(DISPID id, std::vector<automation::CVariant> arguments) const;

    HWND m_window = 0;
};
