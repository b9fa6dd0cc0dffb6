/*
 * Binds the format commands to a report view and carries them out. Most of them build a
 * CSelectionWalk over the view's grid and apply one cell setter to each selected cell. The style
 * and alignment commands then refresh the view from the walk's start cell. Font name and size come
 * from the main window's combos through CCellFontTarget, colours arrive by the palette message,
 * and the read-only toggle is handed to the grid as a script.
 */
#include "designer/report/FormatCommands.h"

#include "designer/report/CellFontTarget.h"
#include "designer/report/PlinthView.h"
#include "designer/report/SelectionWalk.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MdiFrame.h"

namespace {

struct FinancialTypeEntry {
    WORD command;
    const char* type;
};

constexpr FinancialTypeEntry FinancialTypes[] = {
    { ID_SET_CELL_FINANCIAL_HEAD, "NUM-FINANCIAL-HEAD" },
    { ID_SET_CELL_FINANCIAL_DETAIL, "NUM-FINANCIAL-DETAIL" },
    { ID_SET_CELL_FINANCIAL_MONEYUP, "NUM-FINANCIAL-MONEYUP" },
    // The grid's own spelling of an ordinary cell.
    { ID_DEL_CELL_FINANCIAL, "Nomal" },
};

struct AlignEntry {
    WORD command;
    bool horizontal;
    // The value follows the grid's alignment codes: 0, 1 and 2 mean left, centre and right across,
    // or top, middle and bottom down.
    LONG value;
};

constexpr AlignEntry Alignments[] = {
    { ID_ALIGN_LEFT, true, 0 },
    { ID_ALIGN_CENTER, true, 1 },
    { ID_ALIGN_RIGHT, true, 2 },
    { ID_ALIGN_TOP, false, 0 },
    { ID_ALIGN_VCENTER, false, 1 },
    { ID_ALIGN_BOTTOM, false, 2 },
};

// The format bar's combos, through the main window; null without one.
CCellFontTarget* FontTarget()
{
    ui::CApplication* app = ui::GetApp();
    // A main window that does not implement CCellFontTarget casts to null, and the font commands
    // then do nothing.
    return app ? dynamic_cast<CCellFontTarget*>(app->GetMainWnd()) : nullptr;
}

} // namespace

const char* CFormatCommands::FinancialType(WORD command)
{
    for (const FinancialTypeEntry& entry : FinancialTypes) {
        if (entry.command == command)
            return entry.type;
    }
    return nullptr;
}

std::string CFormatCommands::ReadOnlyToggleScript()
{
    // Loops in the grid's JavaScript over the rectangle from the start corner to the end corner
    // and flips each cell's ReadOnly, skipping absent cells. Nothing runs without both corners,
    // and a start beyond the end in either direction leaves the loop empty.
    std::string script = "psCell = Tessel.GetSelectStartCell();";
    script += "peCell = Tessel.GetSelectEndCell();";
    script += "if( psCell!=null && peCell!=null )";
    script += "for( row=psCell.Row;row<=peCell.Row;row++)";
    script += "for( col=psCell.Col;col<=peCell.Col;col++)";
    script += "{\t";
    script += "pCell = Tessel.GetCell(row,col);";
    script += "if( pCell==null ) continue;";
    script += "pCell.ReadOnly  = !pCell.ReadOnly;";
    script += "}";
    return script;
}

void CFormatCommands::Map(CPlinthView& view)
{
    const CTessel& grid = view.GetGrid();
    for (const FinancialTypeEntry& entry : FinancialTypes) {
        // The type points at a string literal, so the handler may keep it after the table loop
        // ends.
        view.MapCommand(entry.command, [&grid, type = entry.type] {
            CSelectionWalk(grid).ForEach([type](const CTesselCell& cell) { cell.SetType(type); });
        });
    }
    view.MapCommand(ID_FONT_BOLD, [&view] { ToggleStyle(view, Style::Bold); });
    view.MapCommand(ID_FONT_ITALIC, [&view] { ToggleStyle(view, Style::Italic); });
    view.MapCommand(ID_FONT_UNDERLINE, [&view] { ToggleStyle(view, Style::Underline); });
    for (const AlignEntry& entry : Alignments) {
        view.MapCommand(entry.command, [&view, entry] {
            CSelectionWalk walk(view.GetGrid());
            walk.ForEach([entry](const CTesselCell& cell) {
                if (entry.horizontal)
                    cell.SetHAlign(entry.value);
                else
                    cell.SetVAlign(entry.value);
            });
            // Shows the alignment just written for the walk's start cell.
            view.ShowCellState(walk.Start());
        });
    }
    view.MapCommand(ID_FONT_NAME, [&view] { ApplyFontName(view); });
    view.MapCommand(ID_FONT_SIZE, [&view] { ApplyFontSize(view); });
    // The handler answers 0 whatever the tag; an unknown tag changes no cell.
    view.MapMessage(MessageColourChosen, [&grid](WPARAM wParam, LPARAM lParam) {
        ApplyColour(grid, static_cast<COLORREF>(wParam), lParam);
        return LRESULT(0);
    });
    view.MapCommand(
        ID_SETUP_CELL_READONLY, [&grid] { grid.RunScript(ReadOnlyToggleScript(), "JavaScript", "Tessel"); });
}

void CFormatCommands::ToggleStyle(CPlinthView& view, Style style)
{
    // Each cell gets the opposite of its own value: a mixed selection stays
    // mixed, the other way round.
    CSelectionWalk walk(view.GetGrid());
    walk.ForEach([style](const CTesselCell& cell) {
        switch (style) {
        case Style::Bold:
            cell.SetBold(!cell.GetBold());
            break;
        case Style::Italic:
            cell.SetItalic(!cell.GetItalic());
            break;
        case Style::Underline:
            cell.SetUnderline(!cell.GetUnderline());
            break;
        }
    });
    view.ShowCellState(walk.Start());
}

void CFormatCommands::ApplyColour(const CTessel& grid, COLORREF colour, LPARAM tag)
{
    const auto value = static_cast<LONG>(colour);
    if (tag == TagBackground)
        CSelectionWalk(grid).ForEach([value](const CTesselCell& cell) { cell.SetBackColor(value); });
    else if (tag == TagFontColour)
        CSelectionWalk(grid).ForEach([value](const CTesselCell& cell) { cell.SetFontColor(value); });
}

void CFormatCommands::ApplyFontName(CPlinthView& view)
{
    CCellFontTarget* target = FontTarget();
    ui::CComboBox* combo = target ? target->GetFontNameCombo() : nullptr;
    // No combo, or a combo with nothing selected (index below 0), leaves the cells unchanged.
    if (!combo || combo->GetCurSel() < 0)
        return;
    const std::string name = combo->GetLBText(combo->GetCurSel());
    CSelectionWalk(view.GetGrid()).ForEach([&name](const CTesselCell& cell) { cell.SetFontName(name); });
    // Gives the keyboard back to the view after the user worked in the combo.
    view.setFocus();
}

void CFormatCommands::ApplyFontSize(CPlinthView& view)
{
    CCellFontTarget* target = FontTarget();
    ui::CComboBox* combo = target ? target->GetFontSizeCombo() : nullptr;
    if (!combo || combo->GetCurSel() < 0)
        return;
    // The size comes from the entry's item data, not its shown text, so each size entry must carry
    // its point size there.
    const auto points = static_cast<LONG>(combo->GetItemData(combo->GetCurSel()));
    CSelectionWalk(view.GetGrid()).ForEach([points](const CTesselCell& cell) { cell.SetFontSize(points); });
    view.setFocus();
}
