/*
 * Writes a report as a single HTML page holding one table, and refuses to read one. Write emits
 * col widths, then one tr per row, skipping cells that a merge covers and giving merge anchors
 * rowspan and colspan. Pictures and charts are grouped by the top-left cell of their area and
 * drawn as inline data images inside that cell's td. Anything that cannot be drawn, together with
 * what NoteLeftOut finds, goes into the result's left-out list.
 */
#include "outside/tessel/files/HtmlFormat.h"

#include "outside/tessel/files/ExportLosses.h"
#include "outside/tessel/files/ExportText.h"
#include "outside/tessel/files/ItemImages.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <map>

namespace tessel {

namespace {

// Any style outside 2..5 falls back to a 1px solid line; style 0 never gets here, since CellStyle
// skips it.
const char* BorderStyle(int style)
{
    switch (style) {
    case 2:
        return "2px solid";
    case 3:
        return "1px dashed";
    case 4:
        return "1px dotted";
    case 5:
        return "3px double";
    default:
        return "1px solid";
    }
}

std::string CellStyle(const CellFormat& f)
{
    static const char* horizontal[] = { "left", "center", "right" };
    static const char* vertical[] = { "top", "middle", "bottom" };
    // The modulo keeps the alignment index within the three-entry tables.
    std::string style = std::string("text-align:") + horizontal[static_cast<int>(f.hAlign) % 3] + ";";
    style += std::string("vertical-align:") + vertical[static_cast<int>(f.vAlign) % 3] + ";";
    if (!f.fontName.empty())
        style += "font-family:'" + XmlText(f.fontName, " ") + "';";
    if (f.fontSize > 0)
        style += "font-size:" + std::to_string(f.fontSize) + "pt;";
    if (f.bold)
        style += "font-weight:bold;";
    if (f.italic)
        style += "font-style:italic;";
    if (f.underline)
        style += "text-decoration:underline;";
    if (f.fontColour != DefaultColour)
        style += "color:" + HexColour(f.fontColour) + ";";
    if (f.backColour != DefaultColour)
        style += "background-color:" + HexColour(f.backColour) + ";";
    const std::pair<const char*, const Border*> borders[]
        = { { "left", &f.left }, { "top", &f.top }, { "right", &f.right }, { "bottom", &f.bottom } };
    for (const auto& [side, border] : borders) {
        if (border->style == 0)
            continue;
        // A border in the default colour is written black.
        style += std::string("border-") + side + ":" + BorderStyle(border->style) + " "
            + (border->colour == DefaultColour ? std::string("#000000") : HexColour(border->colour)) + ";";
    }
    return style;
}

// The items of a cell's area as inline pictures, sized as the grid draws
// them: a picture as large as fits with its proportions, a chart filling
// the area. An item that cannot be drawn is noted as left out.
std::string ItemPictures(const CReport& report, const std::vector<const AnchoredItem*>& items, CLeftOut& leftOut)
{
    std::string html;
    for (const AnchoredItem* item : items) {
        const CellRange area = report.AreaAt(item->row, item->col);
        // Starting at -2 leaves a two-pixel margin. For example, columns of 60 and 40 give a width
        // of 98, and an area under 2 pixels either way is noted instead of drawn.
        int width = -2;
        int height = -2;
        for (int c = area.left; c <= area.right; ++c)
            width += report.ColWidth(c);
        for (int r = area.top; r <= area.bottom; ++r)
            height += report.RowHeight(r);
        ItemImage image;
        if (width < 2 || height < 2 || !CItemImages::Draw(*item, width, height, image)) {
            leftOut.Add(item->kind == "chart" ? "charts" : "pictures", item->row, item->col);
            continue;
        }
        // Fits the image inside the area and keeps its proportions. A 200x100 image in a 98x48
        // area gets scale min(0.49, 0.48) = 0.48 and is drawn at 96x48, never below 1 pixel.
        double scale = std::min(static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
        html += "<img alt=\"\" style=\"display:block;margin:auto;\" width=\""
            + std::to_string(std::max(1, static_cast<int>(image.width * scale))) + "\" height=\""
            + std::to_string(std::max(1, static_cast<int>(image.height * scale))) + "\" src=\"data:" + image.mimeType
            + ";base64," + image.base64 + "\"/>";
    }
    return html;
}

} // namespace

FileResult CHtmlFormat::Read(std::string_view, CReport&) const
{
    return FileResult::Failure("The grid saves HTML pages but does not open them.");
}

FileResult CHtmlFormat::Write(const CReport& report, std::string& out) const
{
    out.clear();
    out += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\"/>\r\n<title>Report</title>\r\n"
           "<style>table.report{border-collapse:collapse;table-layout:fixed;}"
           "table.report td{overflow:hidden;padding:0 2px;border:1px solid #D0D0D0;white-space:pre-wrap;}</style>\r\n"
           "</head>\r\n<body>\r\n";
    out += "<table class=\"report\"";
    if (report.BackColour() != DefaultColour)
        out += " style=\"background-color:" + HexColour(report.BackColour()) + ";\"";
    out += ">\r\n";
    // Keyed by the top-left of each item's area, because that is the only cell of a merge that
    // gets a td. Items of other kinds are left to NoteLeftOut.
    std::map<std::pair<int, int>, std::vector<const AnchoredItem*>> itemsByArea;
    for (const AnchoredItem& item : report.Items()) {
        if (item.kind == "picture" || item.kind == "chart") {
            const CellRange area = report.AreaAt(item.row, item.col);
            itemsByArea[{ area.top, area.left }].push_back(&item);
        }
    }
    CLeftOut leftOut;
    for (int col = 1; col <= report.Cols(); ++col) {
        int width = report.ColWidth(col);
        // A zero width is kept in the output and also collapsed, so the table's columns still line
        // up.
        out += "<col style=\"width:" + std::to_string(width) + "px;" + (width == 0 ? "visibility:collapse;" : "")
            + "\"/>\r\n";
    }
    for (int row = 1; row <= report.Rows(); ++row) {
        int height = report.RowHeight(row);
        out += "<tr style=\"height:" + std::to_string(height) + "px;" + (height == 0 ? "display:none;" : "") + "\">";
        for (int col = 1; col <= report.Cols(); ++col) {
            if (IsCovered(report, row, col))
                continue;
            CellRange area = report.AreaAt(row, col);
            const Cell& cell = report.CellAt(row, col);
            out += "<td";
            if (area.RowCount() > 1)
                out += " rowspan=\"" + std::to_string(area.RowCount()) + "\"";
            if (area.ColCount() > 1)
                out += " colspan=\"" + std::to_string(area.ColCount()) + "\"";
            // A hidden column is marked hidden only when the cell spans it alone. A merge reaching
            // across it stays visible.
            if (report.ColWidth(col) == 0 && area.ColCount() == 1)
                out += " hidden=\"hidden\"";
            out += " style=\"" + CellStyle(cell.format) + "\">";
            std::string shown = XmlText(report.DisplayText(row, col), "<br/>");
            if (!cell.url.empty())
                out += "<a href=\"" + XmlText(cell.url, " ") + "\">" + shown + "</a>";
            else
                out += shown;
            if (const auto items = itemsByArea.find({ row, col }); items != itemsByArea.end())
                out += ItemPictures(report, items->second, leftOut);
            out += "</td>";
        }
        out += "</tr>\r\n";
    }
    out += "</table>\r\n</body>\r\n</html>\r\n";
    // Only the shown text of a formula cell is written, so formulas are noted. Pictures and charts
    // count as held, because ItemPictures has already noted those it could not draw.
    NoteLeftOut(report, { .formulas = false }, leftOut);
    FileResult result = FileResult::Success();
    result.leftOut = std::move(leftOut);
    return result;
}

} // namespace tessel
