/*
 * Carries out the formula commands on a report view's grid. EditFormula moves the selection start
 * cell's name and formula through CFormulaDialog. SumAcross and SumDown read the two selection
 * corners; for each row or column of the rectangle they write a SUM formula over the other cells
 * into its last cell, evaluate it with the grid, and show the whole part through ShownSum.
 */
#include "designer/report/FormulaCommands.h"

#include "designer/report/FormulaDialog.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/DialogResults.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int NoCellsSelected = 5;
constexpr LONG AlignRight = 2;

// Writes SUM(first:last) into the target cell and shows its value there.
void WriteSum(const CTessel& grid, const CTesselCell& target, const CTesselCell& first, const CTesselCell& last)
{
    // An absent cell has an empty name.
    const std::string firstName = first.GetName();
    const std::string lastName = last.GetName();
    const std::string formula = "SUM(" + firstName + ":" + lastName + ")";
    target.SetFormula(formula);
    target.SetText(CFormulaCommands::ShownSum(grid.Evaluate(formula)));
    target.SetHAlign(AlignRight);
}

} // namespace

void CFormulaCommands::Map(CPlinthView& view)
{
    view.MapCommand(ID_FORMULA_EDIT, [&view] { EditFormula(view); });
    view.MapCommand(ID_FORMULA_SUMH, [&view] { SumAcross(view.GetGrid()); });
    view.MapCommand(ID_FORMULA_SUMV, [&view] { SumDown(view.GetGrid()); });
    // The across pass runs first, so the down pass also sums the last column's row totals: the
    // bottom-right cell ends as the total of those row sums, replacing its own row sum.
    view.MapCommand(ID_FORMULA_SUMHV, [&view] {
        SumAcross(view.GetGrid());
        SumDown(view.GetGrid());
    });
}

std::string CFormulaCommands::StoredFormula(const std::string& typed)
{
    if (!typed.empty() && typed.front() == '=')
        return typed.substr(1);
    return typed;
}

std::string CFormulaCommands::ShownSum(double sum)
{
    // The fraction goes toward zero. A sum beyond what a 32-bit number holds
    // still shows whole rather than wrapped.
    const double whole = std::trunc(sum);
    if (!std::isfinite(whole) || whole == 0)
        return "0";
    // Large enough for any finite double in %.0f form, which has at most 309 digits.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

void CFormulaCommands::EditFormula(CPlinthView& view)
{
    CTesselCell start = view.GetGrid().GetSelectStartCell();
    if (start.IsEmpty()) {
        view.ShowCommandMessage(NoCellsSelected);
        return;
    }
    CFormulaDialog dialog(&view);
    dialog.m_cellName = start.GetName();
    dialog.m_formula = start.GetFormula();
    if (dialog.DoModal() != IDOK)
        return;
    start.SetFormula(StoredFormula(dialog.m_formula));
    view.ShowCellState(start);
}

void CFormulaCommands::SumAcross(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    // Needs at least two columns, with the end to the right of the start and the rows in order;
    // any other selection leaves the grid unchanged.
    if (!(end.GetCol() > start.GetCol() && start.GetRow() <= end.GetRow()))
        return;
    for (LONG row = start.GetRow(); row <= end.GetRow(); ++row) {
        CTesselCell target = grid.GetCell(row, end.GetCol());
        if (target.IsEmpty())
            continue;
        CTesselCell first = grid.GetCell(row, start.GetCol());
        // E.g. start (2,2) and end (4,5): for rows 2 to 4, the cell in column 5 gets the sum of
        // columns 2 to 4 of its own row.
        CTesselCell last = grid.GetCell(row, end.GetCol() - 1);
        WriteSum(grid, target, first, last);
    }
}

void CFormulaCommands::SumDown(const CTessel& grid)
{
    CTesselCell start = grid.GetSelectStartCell();
    CTesselCell end = grid.GetSelectEndCell();
    if (start.IsEmpty() || end.IsEmpty())
        return;
    if (!(end.GetRow() > start.GetRow() && start.GetCol() <= end.GetCol()))
        return;
    for (LONG col = start.GetCol(); col <= end.GetCol(); ++col) {
        CTesselCell target = grid.GetCell(end.GetRow(), col);
        if (target.IsEmpty())
            continue;
        CTesselCell first = grid.GetCell(start.GetRow(), col);
        CTesselCell last = grid.GetCell(end.GetRow() - 1, col);
        WriteSum(grid, target, first, last);
    }
}
