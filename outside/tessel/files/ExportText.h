#pragma once

// Pieces shared by the formats that other programs open (HTML, SpreadsheetML,
// workbooks): the report's texts in UTF-8, escaped for XML element text, and
// what a cell is worth to a spreadsheet.

#include <string>
#include <string_view>

namespace tessel {

class CReport;
struct Cell;

// UTF-8 text with < & > ' " written as entities and each line break as
// `lineBreak` ("&#10;" for spreadsheets, "<br/>" for pages).
std::string XmlText(std::string_view ansi, std::string_view lineBreak);
// "#RRGGBB" in CSS and spreadsheet order from a colour with red in the low byte.
std::string HexColour(unsigned colour);
// True when a spreadsheet should see the cell's shown value as a number.
bool ShownNumber(const CReport& report, int row, int col, double& number);
// True when a merge covers the cell and it is not the merge's top-left cell.
bool IsCovered(const CReport& report, int row, int col);
// The formula in the usual spreadsheet spelling: "=SUM(A1:B2)", "#REF!" for
// deleted references, "," between arguments.
std::string SpreadsheetFormula(std::string_view formula);

} // namespace tessel
