/*
 * Builds a SpreadsheetML 2003 workbook as one string, and refuses every read. Write first emits a
 * Column element per column, then collects the positions to write (stored cells plus the top-left
 * corners of merges), sorts them by row and column, and walks rows 1 to Rows() while consuming
 * that list with a single iterator. Each written cell's format becomes an XML style body through
 * StyleBody, and the styleOf lambda shares a body-to-id map, so equal bodies reuse one id. The
 * style list is filled while the table is built but is placed before it in the output. Formulas
 * are rewritten to R1C1 references relative to their own cell.
 */
#include "outside/tessel/files/SpreadsheetXmlFormat.h"

#include "common/cells/CellName.h"
#include "outside/tessel/files/ExportLosses.h"
#include "outside/tessel/files/ExportText.h"
#include "outside/tessel/files/LeftOut.h"
#include "outside/tessel/formula/ReferenceRewriter.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace tessel {

namespace {

// Formulas in SpreadsheetML use R1C1 references relative to their cell.
std::string R1C1(const CellAddress& target, int row, int col)
{
    // An offset appears in brackets only where the target differs from the cell, so the cell
    // itself gives "RC". For example, a target at row 5, column 2 seen from row 3, column 4 gives
    // "R[2]C[-2]".
    std::string text = "R";
    if (target.row != row)
        text += "[" + std::to_string(target.row - row) + "]";
    text += "C";
    if (target.col != col)
        text += "[" + std::to_string(target.col - col) + "]";
    return text;
}

std::string FormulaR1C1(std::string_view formula, int row, int col)
{
    // Every reference the rewriter finds is replaced by its R1C1 form, and a range becomes its two
    // corners joined by a colon. The third callback argument is not used.
    std::string relative = CReferenceRewriter::Rewrite(
        formula, [&](const CellRange& range, bool isRange, std::string_view) -> std::string {
            std::string text = R1C1(range.TopLeft(), row, col);
            if (isRange)
                text += ":" + R1C1({ range.bottom, range.right }, row, col);
            return text;
        });
    return SpreadsheetFormula(relative);
}

std::string Points(int pixels)
{
    char buffer[32];
    // Pixels become points at 0.75 each, with two decimals; 64 pixels gives "48.00".
    std::snprintf(buffer, sizeof buffer, "%.2f", pixels * 0.75);
    return buffer;
}

std::string Attribute(const char* name, const std::string& value)
{
    // The value is inserted unchanged, so callers pass it through XmlText first wherever it can
    // hold markup characters.
    return std::string(" ") + name + "=\"" + value + "\"";
}

const char* LineStyle(int style)
{
    // Only styles 3, 4 and 5 have their own names. Styles 1 and 2 both become Continuous, and
    // style 2 is told apart only by its weight further down.
    switch (style) {
    case 3:
        return "Dash";
    case 4:
        return "Dot";
    case 5:
        return "Double";
    default:
        return "Continuous";
    }
}

std::string StyleBody(const CellFormat& f)
{
    std::string body;
    // The alignment value is taken modulo 3 so that it indexes one of the three names.
    static const char* horizontal[] = { "Left", "Center", "Right" };
    static const char* vertical[] = { "Top", "Center", "Bottom" };
    body += "<Alignment" + Attribute("ss:Horizontal", horizontal[static_cast<int>(f.hAlign) % 3])
        + Attribute("ss:Vertical", vertical[static_cast<int>(f.vAlign) % 3]) + Attribute("ss:WrapText", "1") + "/>";
    const std::pair<const char*, const Border*> borders[]
        = { { "Left", &f.left }, { "Top", &f.top }, { "Right", &f.right }, { "Bottom", &f.bottom } };
    std::string lines;
    for (const auto& [position, border] : borders) {
        // Style 0 means the edge has no line, and the Borders element is written only when at
        // least one edge has one.
        if (border->style == 0)
            continue;
        lines += "<Border" + Attribute("ss:Position", position) + Attribute("ss:LineStyle", LineStyle(border->style))
            + Attribute("ss:Weight", border->style == 2 ? "2" : "1");
        if (border->colour != DefaultColour)
            lines += Attribute("ss:Color", HexColour(border->colour));
        lines += "/>";
    }
    if (!lines.empty())
        body += "<Borders>" + lines + "</Borders>";
    // The Font element is always written, even when it has no attributes. The whole body text is
    // the style key in Write.
    body += "<Font";
    if (!f.fontName.empty())
        body += Attribute("ss:FontName", XmlText(f.fontName, " "));
    if (f.fontSize > 0)
        body += Attribute("ss:Size", std::to_string(f.fontSize));
    if (f.bold)
        body += Attribute("ss:Bold", "1");
    if (f.italic)
        body += Attribute("ss:Italic", "1");
    if (f.underline)
        body += Attribute("ss:Underline", "Single");
    if (f.fontColour != DefaultColour)
        body += Attribute("ss:Color", HexColour(f.fontColour));
    body += "/>";
    if (f.backColour != DefaultColour)
        body += "<Interior" + Attribute("ss:Color", HexColour(f.backColour)) + Attribute("ss:Pattern", "Solid") + "/>";
    return body;
}

} // namespace

FileResult CSpreadsheetXmlFormat::Read(std::string_view, CReport&) const
{
    // CanRead is false for this format, so this path only reports the failure.
    return FileResult::Failure("The grid saves SpreadsheetML workbooks but does not open them.");
}

FileResult CSpreadsheetXmlFormat::Write(const CReport& report, std::string& out) const
{
    // One style per distinct format, named s1, s2, ...
    std::map<std::string, std::string> styles; // body -> id
    std::string styleList;
    // Ids follow the map's size: the first new body gets s1 and the second gets s2. A body is
    // appended to styleList only the first time it is seen.
    auto styleOf = [&](const CellFormat& format) -> std::string {
        std::string body = StyleBody(format);
        auto found = styles.find(body);
        if (found != styles.end())
            return found->second;
        std::string id = "s" + std::to_string(styles.size() + 1);
        styles.emplace(body, id);
        styleList += "<Style" + Attribute("ss:ID", id) + ">" + body + "</Style>\r\n";
        return id;
    };

    std::string table;
    // Every column from 1 to Cols() gets its width in points, and a width of 0 also marks the
    // column hidden.
    for (int col = 1; col <= report.Cols(); ++col) {
        table += "<Column" + Attribute("ss:Index", std::to_string(col))
            + Attribute("ss:Width", Points(report.ColWidth(col)));
        if (report.ColWidth(col) == 0)
            table += Attribute("ss:Hidden", "1");
        table += "/>\r\n";
    }
    // Merges whose top-left cell is blank still need a cell to carry them.
    std::map<std::pair<int, int>, CellRange> mergeStarts;
    for (const CellRange& merge : report.Merges())
        mergeStarts[{ merge.top, merge.left }] = merge;
    // The positions to write: the stored cells and the merges' top-left cells.
    std::vector<std::pair<int, int>> cells;
    cells.reserve(report.StoredCellCount() + mergeStarts.size());
    // A stored cell that is also a merge corner appears twice. Sorting by (row, column) and then
    // unique leaves each position once, in the order the row loop consumes them.
    report.ForEachCell([&](int row, int col, const Cell&) { cells.push_back({ row, col }); });
    for (const auto& [key, merge] : mergeStarts)
        cells.push_back(key);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

    auto next = cells.begin();
    for (int row = 1; row <= report.Rows(); ++row) {
        std::string rowCells;
        // Takes this row's positions in column order and stops at the first position of a later
        // row.
        for (; next != cells.end() && next->first == row; ++next) {
            int col = next->second;
            // Positions that IsCovered reports are skipped; only a merge's top-left cell carries
            // the merge.
            if (IsCovered(report, row, col))
                continue;
            const Cell cell = report.CellAt(row, col);
            rowCells += "<Cell" + Attribute("ss:Index", std::to_string(col));
            auto merge = mergeStarts.find(*next);
            if (merge != mergeStarts.end()) {
                // MergeAcross and MergeDown count the cells beyond the corner. A merge over
                // columns 2 to 4 written at column 2 gives MergeAcross 2.
                if (merge->second.right > col)
                    rowCells += Attribute("ss:MergeAcross", std::to_string(merge->second.right - col));
                if (merge->second.bottom > row)
                    rowCells += Attribute("ss:MergeDown", std::to_string(merge->second.bottom - row));
            }
            // Only a format that differs from the default gets a StyleID.
            if (!(cell.format == CellFormat {}))
                rowCells += Attribute("ss:StyleID", styleOf(cell.format));
            if (cell.HasFormula())
                rowCells += Attribute("ss:Formula", XmlText(FormulaR1C1(cell.formula, row, col), " "));
            if (!cell.url.empty())
                rowCells += Attribute("ss:HRef", XmlText(cell.url, " "));
            rowCells += ">";
            double number = 0;
            std::string shown = report.DisplayText(row, col);
            // A cell whose shown value is a number is written as Number. Otherwise, a formula
            // whose value is an error is written as Error, and any other non-empty shown text is
            // written as String with its line breaks as &#10;. An empty cell gets no Data element.
            if (ShownNumber(report, row, col, number))
                rowCells += "<Data ss:Type=\"Number\">" + FormatNumber(number) + "</Data>";
            else if (cell.HasFormula() && cell.value.IsError())
                rowCells += "<Data ss:Type=\"Error\">" + XmlText(shown, "&#10;") + "</Data>";
            else if (!shown.empty())
                rowCells += "<Data ss:Type=\"String\">" + XmlText(shown, "&#10;") + "</Data>";
            rowCells += "</Cell>";
        }
        int height = report.RowHeight(row);
        // A row with no cells and the default height is left out. Rows carry ss:Index, so skipped
        // rows leave no gap in numbering.
        if (rowCells.empty() && height == CReport::DefaultRowHeight)
            continue;
        table += "<Row" + Attribute("ss:Index", std::to_string(row)) + Attribute("ss:Height", Points(height));
        if (height == 0)
            table += Attribute("ss:Hidden", "1");
        table += ">" + rowCells + "</Row>\r\n";
    }

    // The output is cleared only after the table and style list are complete. It is then assembled
    // as the header, the styles, and the worksheet.
    out.clear();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n";
    out += "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r\n";
    out += "<Styles>\r\n" + styleList + "</Styles>\r\n";
    out += "<Worksheet ss:Name=\"Report\">\r\n<Table"
        + Attribute("ss:ExpandedColumnCount", std::to_string(report.Cols()))
        + Attribute("ss:ExpandedRowCount", std::to_string(report.Rows())) + ">\r\n";
    out += table;
    out += "</Table>\r\n</Worksheet>\r\n</Workbook>\r\n";
    FileResult result = FileResult::Success();
    // Records in the result what this format leaves out of the report, passing pictures and charts
    // as false.
    NoteLeftOut(report, { .pictures = false, .charts = false }, result.leftOut);
    return result;
}

} // namespace tessel
