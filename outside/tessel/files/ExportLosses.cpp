/*
 * Walks every cell, anchored item and the binding list of a report, and notes in a CLeftOut each
 * kind of content that an export format cannot hold. ExportHolds says which of formulas, pictures,
 * charts and financial types the calling writer keeps; the other kinds are noted whenever present.
 */
#include "outside/tessel/files/ExportLosses.h"

#include "outside/tessel/files/LeftOut.h"
#include "outside/tessel/model/Report.h"

#include <strings.h>

namespace tessel {

namespace {

// Compares without regard to letter case.
bool Is(const std::string& text, const char* name)
{
    return strcasecmp(text.c_str(), name) == 0;
}

bool OrdinaryType(const std::string& type)
{
    // An empty type, "Nomal" or "Normal" counts as an ordinary cell.
    return type.empty() || Is(type, "Nomal") || Is(type, "Normal");
}

bool NumberFormatType(const std::string& type)
{
    return Is(type, "NUM-FINANCIAL-DETAIL") || Is(type, "NUM-FINANCIAL-MONEYUP");
}

} // namespace

void NoteLeftOut(const CReport& report, const ExportHolds& holds, CLeftOut& leftOut)
{
    report.ForEachCell([&](int row, int col, const Cell& cell) {
        if (cell.HasFormula() && !holds.formulas)
            leftOut.Add("formulas (their values are kept)", row, col);
        if (!cell.script.empty())
            leftOut.Add("cell scripts", row, col);
        if (!cell.alias.empty())
            leftOut.Add("cell aliases", row, col);
        // A type is noted unless it is ordinary, or it is one of the two financial types and the
        // format holds those as number formats.
        if (!OrdinaryType(cell.type) && !(holds.financialTypes && NumberFormatType(cell.type)))
            leftOut.Add("cell types", row, col);
        if (cell.readOnly)
            leftOut.Add("read-only flags", row, col);
    });
    // Pictures and charts are noted only when the format does not hold them. Items of any other
    // kind are always noted.
    for (const AnchoredItem& item : report.Items()) {
        if (item.kind == "picture" && !holds.pictures)
            leftOut.Add("pictures", item.row, item.col);
        else if (item.kind == "chart" && !holds.charts)
            leftOut.Add("charts", item.row, item.col);
        else if (item.kind != "picture" && item.kind != "chart")
            leftOut.Add("anchored items", item.row, item.col);
    }
    // Bindings belong to the whole report, so they are noted once, without a cell.
    if (!report.Bindings().empty())
        leftOut.Add("binding definitions (alias sets, datasets, post forms)");
}

} // namespace tessel
