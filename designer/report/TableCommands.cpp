/*
 * Implements the table commands on the view's grid: merging, unmerging, splitting, inserting and
 * deleting rows and columns, the report's background colour, and row and column sizes. The merge
 * commands reach from the selection's start cell to the end cell's position plus its spans.
 * Deletions and size setting stop at the end cell's own row or column. Insertions work at the
 * focus cell and are followed by a repaint, and sizes are asked of an outside editor object and
 * read back by SizeFromAnswer.
 */
#include "designer/report/TableCommands.h"

#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/automation/Variant.h"

#include <cstdint>

namespace {

// Messages shown when the size commands find no selection.
constexpr int SelectColsFirst = 6;
constexpr int SelectRowsFirst = 7;

// The last row and column the end cell covers, asked anew at every call.
LONG LastRow(const CTesselCell& end)
{
    // For example, an end cell at row 4 with a row span of 2 gives 6.
    LONG row = end.GetRow();
    return row + end.GetRowSpan();
}

LONG LastCol(const CTesselCell& end)
{
    LONG col = end.GetCol();
    return col + end.GetColSpan();
}

} // namespace

void CTableCommands::Map(CPlinthView& view)
{
    // The lambdas hold references to the view and its grid, so they stay valid only while the view
    // lives.
    const CTessel& grid = view.GetGrid();
    view.MapCommand(ID_TABLE_MERGECELLS, [&grid] { MergeCells(grid); });
    view.MapCommand(ID_TABLE_UNMERGECELLS, [&grid] { UnmergeCells(grid); });
    view.MapCommand(ID_TABLE_MERGE_ROWS, [&grid] { MergeRows(grid); });
    view.MapCommand(ID_TABLE_MERGE_COLS, [&grid] { MergeCols(grid); });
    view.MapCommand(ID_TABLE_SPLITE_COLS, [&grid] { SplitCell(grid); });
    view.MapCommand(ID_TABLE_INSERT_ROW, [&grid] { InsertRow(grid); });
    view.MapCommand(ID_TABLE_INSERT_COL, [&grid] { InsertCol(grid); });
    view.MapCommand(ID_TABLE_DELETE_ROW, [&grid] { DeleteRows(grid); });
    view.MapCommand(ID_TABLE_DELETE_COL, [&grid] { DeleteCols(grid); });
    // Appending a row leaves the repaint to the grid; a column is repainted.
    view.MapCommand(ID_TABLE_APPEND_ROW, [&grid] { grid.AppendRow(); });
    view.MapCommand(ID_TABLE_APPEND_COL, [&grid] {
        grid.AppendCol();
        grid.Redraw();
    });
    view.MapCommand(ID_TABLE_BK_COLOR, [&grid] { ReportBackColor(grid); });
    view.MapCommand(ID_TABLE_ROW_HEIGHT, [&view] { SetSizes(view, true); });
    view.MapCommand(ID_TABLE_COL_WIDTH, [&view] { SetSizes(view, false); });
}

void CTableCommands::MergeCells(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // The merge reaches over whatever the end cell itself covers.
    const LONG row1 = start.GetRow();
    const LONG col1 = start.GetCol();
    // With start (1,1) and an end cell at (2,3) that spans one column, the merge covers rows 1 to
    // 2 and columns 1 to 4.
    const LONG row2 = LastRow(end);
    const LONG col2 = LastCol(end);
    grid.MergeCells(row1, col1, row2, col2);
}

void CTableCommands::UnmergeCells(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // The bounds are worked out again on each pass, so they follow the end cell's spans as
    // unmerging changes them. Only cells with a span above zero are unmerged.
    for (LONG row = start.GetRow(); row <= LastRow(end); ++row) {
        for (LONG col = start.GetCol(); col <= LastCol(end); ++col) {
            CTesselCell cell = grid.GetCell(row, col);
            if (cell.IsEmpty())
                continue;
            if (cell.GetRowSpan() > 0 || cell.GetColSpan() > 0)
                grid.UnmergeCell(row, col);
        }
    }
}

void CTableCommands::MergeRows(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // One merge per row, each from the start column to the end cell's last column: start (2,1) and
    // end (3,4) without spans merge row 2 and row 3, each across columns 1 to 4.
    for (LONG row = start.GetRow(); row <= LastRow(end); ++row) {
        const LONG col1 = start.GetCol();
        const LONG col2 = LastCol(end);
        grid.MergeCells(row, col1, row, col2);
    }
}

void CTableCommands::MergeCols(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // The column-wise counterpart: one merge per column, over the rows from the start row to the
    // end cell's last row.
    for (LONG col = start.GetCol(); col <= LastCol(end); ++col) {
        const LONG row1 = start.GetRow();
        const LONG row2 = LastRow(end);
        grid.MergeCells(row1, col, row2, col);
    }
}

void CTableCommands::SplitCell(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    if (start.IsEmpty())
        return;
    // Only the selection's start cell is split; the end cell is not read.
    const LONG row = start.GetRow();
    grid.SplitCell(row, start.GetCol());
}

void CTableCommands::InsertRow(const CTessel& grid)
{
    CTesselCell focus = grid.GetFocusCell();
    if (focus.IsEmpty())
        return;
    // The new row goes in at the focus cell's row, followed by a full repaint.
    grid.InsertRow(focus.GetRow());
    grid.Redraw();
}

void CTableCommands::InsertCol(const CTessel& grid)
{
    CTesselCell focus = grid.GetFocusCell();
    if (focus.IsEmpty())
        return;
    grid.InsertCol(focus.GetCol());
    grid.Redraw();
}

void CTableCommands::DeleteRows(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // Each deletion moves the following rows back onto the start row. A
    // reversed selection deletes nothing but still repaints.
    const LONG first = start.GetRow();
    const LONG count = end.GetRow() - first + 1;
    for (LONG i = 0; i < count; ++i)
        grid.DeleteRow(first);
    grid.Redraw();
}

void CTableCommands::DeleteCols(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // As in DeleteRows: start column 2 and end column 4 give a count of 3, and column 2 is deleted
    // three times.
    const LONG first = start.GetCol();
    const LONG count = end.GetCol() - first + 1;
    for (LONG i = 0; i < count; ++i)
        grid.DeleteCol(first);
    grid.Redraw();
}

void CTableCommands::ReportBackColor(const CTessel& grid)
{
    // The grid's colour dialog answers the colour to store, unexamined.
    grid.SetBackColor(grid.ChooseColor(grid.GetBackColor()));
}

std::optional<int> CTableCommands::SizeFromAnswer(const VARIANT* value)
{
    if (!value || value->vt == VT_EMPTY || value->vt == VT_NULL)
        return std::nullopt;
    automation::CVariant number;
    // Any answer VariantChangeType can turn into a 32-bit integer is accepted, for example a
    // numeric string.
    if (FAILED(VariantChangeType(&number, value, 0, VT_I4)))
        return std::nullopt;
    // Only the low 16 bits count, read as signed: 0x10014 gives 20 and 0xFFFF gives -1, which is
    // taken as no answer.
    const auto size = static_cast<std::int16_t>(number.lVal & 0xFFFF);
    if (size == -1)
        return std::nullopt;
    return size;
}

void CTableCommands::SetSizes(const CPlinthView& view, bool rows)
{
    const CTessel& grid = view.GetGrid();
    CTesselCell start = grid.GetSelectStartCell();
    if (start.IsEmpty()) {
        view.ShowCommandMessage(rows ? SelectRowsFirst : SelectColsFirst);
        return;
    }
    CLateBoundObject editor;
    // Without the editor object the command ends with no message.
    if (!editor.Create(EditorProgId, CLateBoundObject::CallerContext))
        return;
    // The dialog is given the height of the selection's first row and the
    // width of its first column, whichever size it asks for.
    const LONG height = grid.RowHeight(start.GetRow());
    const LONG width = grid.ColWidth(start.GetCol());
    std::optional<int> size = SizeFromAnswer(
        editor.InvokeMethod(rows ? "GetRowHeight" : "GetColWidth", static_cast<int>(height), static_cast<int>(width)));
    if (!size)
        return;
    // The end cell is read only after the dialog. The loops stop at its own row or column, not its
    // spans, unlike the merge commands.
    CTesselCell end = grid.GetSelectEndCell();
    if (end.IsEmpty())
        return;
    if (rows) {
        for (LONG row = start.GetRow(); row <= end.GetRow(); ++row)
            grid.SetRowHeight(row, *size);
    } else {
        for (LONG col = start.GetCol(); col <= end.GetCol(); ++col)
            grid.SetColWidth(col, *size);
    }
}
