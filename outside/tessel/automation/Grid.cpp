/*
 * Implements the Tessel.Tessel automation object. A static dispatch table maps each dispatch id to
 * a member. Each member reads its arguments from a CDispatchCall, works on the shared CGridCore
 * and writes its answer back into the call. Changes go through the core's Editor(), and reads go
 * through Report(), Selection() and View(). Every member except Undo and Redo runs inside a
 * CEditStep that the table's handler opens, and members that can shrink the report call
 * ClampSelection afterwards. BeginStep and EndStep keep a count in m_containerSteps, so that
 * EndStep closes only the steps a container opened.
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
using automation::MemberKind;

// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6071}
const CLSID CLSID_Tessel { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71 } };
// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6080}
const IID IID_ITessel { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x80 } };
// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6090}
const GUID LIBID_TesselLib { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x90 } };

CGrid::CGrid()
    : m_core(std::make_shared<CGridCore>())
{
    // Workbooks and pages get pictures of charts drawn as the grid draws them.
    CItemImageDrawer::Install();
    // The runner captures a raw this, so the destructor must remove it before the object goes;
    // otherwise the core could call into a destroyed grid.
    m_core->SetCellScriptRunner(
        [this](std::string_view script, IDispatch* cell) { return RunCellScript(script, cell); });
}

CGrid::~CGrid()
{
    Advise(nullptr);
    // Cleared before the view is deleted and the object ends, so the core holds no callback into
    // this grid.
    m_core->SetCellScriptRunner(nullptr);
    // The view is detached from the core before it is deleted, so the core never hands out a
    // pointer to a deleted view.
    if (CGridView* view = m_core->View()) {
        m_core->SetView(nullptr);
        delete view;
    }
}

void* CGrid::QueryOther(REFIID iid)
{
    // Only IHostedControl is answered here; for every other interface id the answer is null.
    return iid == IID_IHostedControl ? static_cast<IHostedControl*>(this) : nullptr;
}

const automation::CDispatchTable<CGrid>& CGrid::Table()
{
    using Row = automation::CDispatchTable<CGrid>::Row;
    using Parameters = std::vector<automation::DispatchParameter>;
    // Wraps a member so that the whole call runs inside one CEditStep, which lives until the
    // member returns; everything the member changes becomes one undo step.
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
    // Method rows carry their parameter lists; property rows have none and take their value from
    // the call itself.
    const auto method = [&](DISPID id, const char* name, Parameters parameters, VARTYPE result, Member member) {
        return Row { id, name, MemberKind::Method, std::move(parameters), result, handler(member) };
    };
    // readOnly defaults to false. Only CanUndo, CanRedo, Bindings, LeftOut and OpenFailure pass
    // true.
    const auto property = [&](DISPID id, const char* name, VARTYPE type, Member member, bool readOnly = false) {
        return Row { id, name, MemberKind::Property, {}, type, handler(member), readOnly };
    };
    // Parameter lists that several rows share, by the names and types containers see.
    const Parameters row { { "nRow", VT_I4 } };
    const Parameters col { { "nCol", VT_I4 } };
    const Parameters cell { { "nRow", VT_I4 }, { "nCol", VT_I4 } };
    const Parameters text { { "strText", VT_BSTR } };
    // Static, so the table is built once, on the first call; the reference returned below stays
    // valid for the rest of the program.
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
            property(dispid::OpenFailure, "OpenFailure", VT_BSTR, &CGrid::OpenFailure, true),
        });
    return table;
}

// --- dialogs -----------------------------------------------------------------

HRESULT CGrid::SelectFile(CDispatchCall& call)
{
    // Nothing a sandboxed script could do with a file's name but send it away.
    if (Refused("ask for file names")) {
        // A refused call answers an empty name rather than an error and shows no dialog.
        call.SetAnsi("");
        return S_OK;
    }
    // The arguments are, in order, the initial name, the filter and whether the dialog is for
    // opening.
    call.SetAnsi(CGridDialogs::SelectFile(m_core->View(), call.Ansi(0), call.Ansi(1), call.Bool(2)));
    return S_OK;
}

HRESULT CGrid::ChooseColor(CDispatchCall& call)
{
    const COLORREF initial = static_cast<COLORREF>(call.Long(0));
    // The colour passes to and from the dialog as a COLORREF, reinterpreted as a LONG for the
    // container.
    call.SetLong(static_cast<LONG>(CGridDialogs::ChooseColour(m_core->View(), initial)));
    return S_OK;
}

// --- report properties -------------------------------------------------------

HRESULT CGrid::BackColor(CDispatchCall& call)
{
    if (call.IsPut()) {
        // Only the low 24 bits are kept; for example, 0x01FF0000 is stored as 0x00FF0000.
        m_core->Editor().SetBackColour(static_cast<COLORREF>(call.Long(0)) & 0x00FFFFFF);
        return S_OK;
    }
    const COLORREF colour = m_core->Report().BackColour();
    // The report's DefaultColour marker reads as white (0x00FFFFFF), so a container never sees the
    // marker value itself.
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
    // Without a view, nothing gets the focus, yet the call still answers True.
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
    // The redraw follows because options can change how the report is drawn; the call answers True
    // whatever the options text held.
    m_core->Editor().SetOptions(call.Ansi(0));
    m_core->Redraw();
    call.SetBool(VARIANT_TRUE);
    return S_OK;
}

HRESULT CGrid::GetOption(CDispatchCall& call)
{
    // Reads the option from the report's own options, not from any state of the view.
    call.SetAnsi(m_core->Report().Options().GetOption(call.Ansi(0)));
    return S_OK;
}

HRESULT CGrid::Evaluate(CDispatchCall& call)
{
    // The formula is evaluated against the report as it is now, and the result is returned as a
    // double.
    call.SetDouble(m_core->Report().Evaluate(call.Ansi(0)));
    return S_OK;
}

// --- cells -------------------------------------------------------------------

HRESULT CGrid::GetCell(CDispatchCall& call)
{
    // The LONG coordinates are narrowed to int and passed on unchecked; ReturnCell builds the
    // answer from the address.
    ReturnCell(call, { static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)) });
    return S_OK;
}

HRESULT CGrid::GetSelectStartCell(CDispatchCall& call)
{
    const CellRange range = m_core->SelectedRange();
    // An empty selection passes a default CellAddress instead of a corner.
    ReturnCell(call, range.IsEmpty() ? CellAddress {} : range.TopLeft());
    return S_OK;
}

HRESULT CGrid::GetSelectEndCell(CDispatchCall& call)
{
    const CellRange range = m_core->SelectedRange();
    // The end cell is the bottom-right corner of the normalized range.
    ReturnCell(call, range.IsEmpty() ? CellAddress {} : CellAddress { range.bottom, range.right });
    return S_OK;
}

HRESULT CGrid::GetFocusCell(CDispatchCall& call)
{
    // Without a focus, the same default address is passed as for an empty selection.
    ReturnCell(call, m_core->Selection().HasFocus() ? m_core->Selection().Focus() : CellAddress {});
    return S_OK;
}

HRESULT CGrid::SelectRange(CDispatchCall& call)
{
    // Spanning orders the corners; for example, (5,3) and (2,7) give top 2, left 3, bottom 5,
    // right 7.
    const CellRange range = CellRange::Spanning({ static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)) },
        { static_cast<int>(call.Long(2)), static_cast<int>(call.Long(3)) });
    const CReport& report = m_core->Report();
    // Because the range is normalized, checking its top-left and bottom-right corners decides
    // whether the whole rectangle lies inside the report.
    const bool inside = report.IsInside(range.top, range.left) && report.IsInside(range.bottom, range.right);
    if (inside) {
        // Only a range that lies inside is selected and redrawn; otherwise the selection stays as
        // it was.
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
    // Deleting can leave the selection beyond the report's new end. Clamping after the deletion
    // pulls it back in before the answer is set.
    const bool done = m_core->Editor().DeleteRows(static_cast<int>(call.Long(0)));
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::RepeatRows(CDispatchCall& call)
{
    // The arguments are, in order, the first row, the last row and the number of copies.
    call.SetBool(Bool(m_core->Editor().RepeatRows(
        static_cast<int>(call.Long(0)), static_cast<int>(call.Long(1)), static_cast<int>(call.Long(2)))));
    return S_OK;
}

HRESULT CGrid::SetTexts(CDispatchCall& call)
{
    const int row = static_cast<int>(call.Long(0));
    const int col = static_cast<int>(call.Long(1));
    const int step = static_cast<int>(call.Long(2));
    // The block is split into lines at LF and each line into cells at TAB. For example, "a\tb\nc"
    // gives [["a","b"],["c"]]. A trailing LF adds a last line holding one empty cell ("a\n" gives
    // [["a"],[""]]), and an empty block gives one line with one empty cell.
    const std::string block = call.Ansi(3);
    std::vector<std::vector<std::string>> lines;
    // The reserve is exact: one line for each LF, plus the last line.
    lines.reserve(static_cast<size_t>(std::count(block.begin(), block.end(), '\n')) + 1);
    // The loop runs while at <= size, so a line after a final LF is still read.
    for (size_t at = 0; at <= block.size();) {
        size_t end = block.find('\n', at);
        if (end == std::string::npos)
            end = block.size();
        std::vector<std::string> cells;
        // Lines of a block are mostly as wide as the one before.
        if (!lines.empty())
            cells.reserve(lines.back().size());
        // cell <= end lets a trailing TAB yield an empty last cell; for example, "a\t" gives
        // ["a",""].
        for (size_t cell = at; cell <= end;) {
            size_t stop = block.find('\t', cell);
            // A TAB found past this line's LF belongs to a later line, so the cell stops at the
            // line's end.
            if (stop == std::string::npos || stop > end)
                stop = end;
            // Each piece is unescaped on its own, so an escaped \t or \n inside a cell never
            // splits the block.
            cells.push_back(UnescapeText(std::string_view(block).substr(cell, stop - cell)));
            cell = stop + 1;
        }
        lines.push_back(std::move(cells));
        at = end + 1;
    }
    // The parsed lines, the starting row and column and the row step all go to the editor in one
    // call.
    call.SetBool(Bool(m_core->Editor().SetTexts(row, col, step, lines)));
    return S_OK;
}

HRESULT CGrid::Bindings(CDispatchCall& call)
{
    // An empty string stands for no bindings.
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
    // As in DeleteRow: the selection is clamped after the deletion, because removed columns can
    // leave it outside the report.
    const bool done = m_core->Editor().DeleteCols(static_cast<int>(call.Long(0)));
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::AppendRow(CDispatchCall& call)
{
    // Answers whatever the editor's AppendRow returns, as a LONG.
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
    // Column 1 stands for any column, so IsInside checks only the row; a row outside the report
    // answers 0.
    call.SetLong(m_core->Report().IsInside(row, 1) ? m_core->Report().RowHeight(row) : 0);
    return S_OK;
}

HRESULT CGrid::ColWidth(CDispatchCall& call)
{
    const int col = static_cast<int>(call.Long(0));
    // Row 1 stands for any row in the same way; a column outside the report answers 0.
    call.SetLong(m_core->Report().IsInside(1, col) ? m_core->Report().ColWidth(col) : 0);
    return S_OK;
}

HRESULT CGrid::MergeCells(CDispatchCall& call)
{
    // The corners may come in any order; Spanning normalizes them before the editor merges.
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
        // A count under 1, or a size CReport does not allow, is ignored without an error, and the
        // call still returns S_OK. For example, writing 0 keeps the row count as it is. The
        // selection is clamped in every case.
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
        // The same rule as for Rows, with the current row count held fixed.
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
    // Copy only reads the report, so it records nothing and passes no editor.
    call.SetBool(Bool(CGridClipboard::Copy(m_core->Report(), m_core->SelectedRange())));
    return S_OK;
}

HRESULT CGrid::Cut(CDispatchCall& call)
{
    // Cut goes through the editor, so clearing the cut cells joins the call's undo step.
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
    // The paste lands at the selection's top-left cell. An empty selection answers False without
    // reading the clipboard, and so does a paste whose optional result holds no value.
    const bool done = !range.IsEmpty() && CGridClipboard::Paste(m_core->Editor(), range.TopLeft()).has_value();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::Undo(CDispatchCall& call)
{
    // Undo can shrink the report, so the selection is clamped after it.
    const bool done = m_core->Editor().Undo();
    m_core->ClampSelection();
    call.SetBool(Bool(done));
    return S_OK;
}

HRESULT CGrid::Redo(CDispatchCall& call)
{
    // Redo can shrink the report as well, so the selection is clamped after it too.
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
    // The count rises before the editor opens its step, so that EndStep later closes only as many
    // steps as containers opened.
    ++m_containerSteps;
    m_core->Editor().BeginStep();
    return S_OK;
}

HRESULT CGrid::PageSetup(CDispatchCall& call)
{
    // Answers False when the user cancels the dialog.
    call.SetBool(Bool(CPageSetup::ShowDialog(m_core->View())));
    return S_OK;
}

HRESULT CGrid::EndStep(CDispatchCall&)
{
    // Only a step a container opened: the call's own step stays open.
    if (m_containerSteps == 0)
        return S_OK;
    // The count falls together with each step the editor closes, so each EndStep matches exactly
    // one BeginStep.
    --m_containerSteps;
    m_core->Editor().EndStep();
    return S_OK;
}

HRESULT CGrid::Recording(CDispatchCall& call)
{
    if (call.IsPut()) {
        // The written value goes straight to the editor, which keeps the recording state.
        m_core->Editor().SetRecording(call.Bool(0));
        return S_OK;
    }
    call.SetBool(Bool(m_core->Editor().Recording()));
    return S_OK;
}

HRESULT CGrid::Modified(CDispatchCall& call)
{
    if (call.IsPut()) {
        // Only writing False does anything: it takes the current report as the saved one. Writing
        // True changes nothing.
        if (!call.Bool(0))
            m_core->Editor().MarkSaved();
        return S_OK;
    }
    // Text being typed into a cell is a change too: saving would keep it.
    const CGridView* view = m_core->View();
    // The view may be null, in which case only the editor's own modified state counts.
    call.SetBool(Bool(m_core->Editor().IsModified() || (view && view->IsEditing())));
    return S_OK;
}

} // namespace tessel
