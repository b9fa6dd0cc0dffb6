/*
 * Writes a report as a minimal single-sheet xlsx package without any workbook library. The fixed
 * parts (content types, package and workbook relations, workbook) are added first; the sheet is
 * then streamed through the zip writer's buffer by SheetWriter. SheetWriter joins the stored cells
 * with the empty styled cells that merges cover and records every cell format in a StyleSheet as
 * it goes. styles.xml is written last, because the style indexes used in the sheet are known only
 * once the sheet is done. Reports with anchored items, or with cells that have URLs, are returned
 * as NotHandled for another writer.
 */
#include "outside/tessel/files/XlsxStream.h"

#include "outside/tessel/files/ExportText.h"
#include "outside/tessel/files/XlsxFormat.h"
#include "outside/tessel/files/ZipWriter.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace tessel {

namespace {

constexpr const char* XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* MainSpace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* RelationSpace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr int FirstCustomNumberFormat = 164;

// Writes the shortest text that reads back as the same double; if to_chars fails, nothing is
// appended.
void AppendNumber(std::string& out, double number)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    out.append(text, error == std::errc() ? end : text);
}

void AppendInt(std::string& out, long long number)
{
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    out.append(text, error == std::errc() ? end : text);
}

// "FFRRGGBB" from a colour with red in the low byte.
std::string Argb(COLORREF colour)
{
    static const char digits[] = "0123456789ABCDEF";
    // The inverse of the reader's ColourOf: colour 0x794E1F (red 0x1F) gives rgb 0x1F4E79 and so
    // "FF1F4E79", always fully opaque.
    const unsigned rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::string out = "FF";
    // Six hex digits, most significant first, from shifts 20, 16, ..., 0.
    for (int shift = 20; shift >= 0; shift -= 4)
        out.push_back(digits[(rgb >> shift) & 0xF]);
    return out;
}

// The reverse of the reader's border mapping; style 1 and any unknown value write "thin", so
// "hair" and "thick" come back as dotted and medium.
const char* BorderName(int style)
{
    switch (style) {
    case 2:
        return "medium";
    case 3:
        return "dashed";
    case 4:
        return "dotted";
    case 5:
        return "double";
    default:
        return "thin";
    }
}

// Cell text as sheet XML: UTF-8, entities, and the control characters XML
// cannot carry written as _xHHHH_ as workbooks do.
void AppendText(std::string& out, std::string_view ansi)
{
    // Text of printable ASCII with no XML-special characters is appended as it is, skipping the
    // conversion.
    bool plain = true;
    for (char c : ansi) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || u < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += ansi;
        return;
    }
    for (char c : XmlText(ansi, "\n")) {
        const unsigned char u = static_cast<unsigned char>(c);
        // After conversion, bytes of 0x80 and above are UTF-8 and pass through; remaining control
        // bytes other than newline and tab become, e.g., 0x01 → "_x0001_".
        if (u < 0x20 && c != '\n' && c != '\t') {
            static const char digits[] = "0123456789ABCDEF";
            out += "_x00";
            out.push_back(digits[u >> 4]);
            out.push_back(digits[u & 0xF]);
            out.push_back('_');
        } else {
            out.push_back(c);
        }
    }
}

// Leading or trailing whitespace needs xml:space="preserve", or readers may trim it.
bool HasOuterBlank(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// The cell formats the sheet uses, as the workbook's list of cell styles;
// index 0 is the plain cell.
class StyleSheet {
public:
    // Returns the cellXfs index for a format plus number format; the plain format with no number
    // format is 0, and new combinations get the next index starting at 1, matching their place
    // after the plain xf.
    int For(const CellFormat& format, const char* numberFormat)
    {
        if (format == CellFormat {} && !numberFormat)
            return 0;
        // Consecutive cells mostly share a format, so repeating the last lookup skips building the
        // key; the number format is compared by pointer here but by text in the key, so a cache
        // miss still finds an equal entry.
        if (m_lastIndex > 0 && m_lastNumberFormat == numberFormat && m_last == format)
            return m_lastIndex;
        // '\x02' separates the format's key from the number format code so the two parts cannot
        // run together.
        std::string key = CXlsxStream::FormatKey(format);
        key += '\x02';
        key += numberFormat ? numberFormat : "";
        auto found = m_indexes.find(key);
        int index = 0;
        if (found != m_indexes.end()) {
            index = found->second;
        } else {
            m_styles.push_back({ format, numberFormat });
            index = static_cast<int>(m_styles.size());
            m_indexes.emplace(std::move(key), index);
        }
        m_last = format;
        m_lastNumberFormat = numberFormat;
        m_lastIndex = index;
        return index;
    }

    // Builds styles.xml: entry 0 of each list is the plain default, and each style adds one font
    // and xf, plus a fill and a border only when it needs them.
    std::string Xml() const
    {
        std::string numberFormats;
        std::vector<std::string> codes;
        std::string fonts = "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
        // The first two fills are the ones the format reserves (none and gray125), so solid fills
        // start at index 2.
        std::string fills = "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
                            "patternType=\"gray125\"/></fill>";
        std::string borders = "<border><left/><right/><top/><bottom/><diagonal/></border>";
        std::string xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
        int fillCount = 2;
        int borderCount = 1;
        for (size_t n = 0; n < m_styles.size(); ++n) {
            const CellFormat& f = m_styles[n].format;
            int numberFormat = 0;
            if (const char* code = m_styles[n].numberFormat) {
                // Codes are deduplicated by text; the first distinct code gets ID 164, the second
                // 165, and so on, as IDs below 164 are built-in.
                auto known = std::find(codes.begin(), codes.end(), code);
                if (known == codes.end()) {
                    codes.push_back(code);
                    known = codes.end() - 1;
                    numberFormats += "<numFmt numFmtId=\""
                        + std::to_string(FirstCustomNumberFormat + (known - codes.begin())) + "\" formatCode=\"";
                    AppendText(numberFormats, code);
                    numberFormats += "\"/>";
                }
                numberFormat = FirstCustomNumberFormat + static_cast<int>(known - codes.begin());
            }
            // Each style gets its own font even when identical to another, so font n + 1 belongs
            // to style n and the fonts count is styles + 1.
            fonts += "<font>";
            if (f.bold)
                fonts += "<b/>";
            if (f.italic)
                fonts += "<i/>";
            if (f.underline)
                fonts += "<u/>";
            // A size of 0 or less means the grid's default and is written as 11, the size of font
            // 0.
            fonts += "<sz val=\"" + std::to_string(f.fontSize > 0 ? f.fontSize : 11) + "\"/>";
            if (f.fontColour != DefaultColour)
                fonts += "<color rgb=\"" + Argb(f.fontColour) + "\"/>";
            fonts += "<name val=\"";
            AppendText(fonts, f.fontName.empty() ? std::string_view("Calibri") : std::string_view(f.fontName));
            fonts += "\"/><family val=\"2\"/></font>";
            int fill = 0;
            if (f.backColour != DefaultColour) {
                fills += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + Argb(f.backColour)
                    + "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
                fill = fillCount++;
            }
            int border = 0;
            if (f.left.style || f.top.style || f.right.style || f.bottom.style) {
                borders += "<border>";
                // Edges are written in left, right, top, bottom order, the order the schema
                // requires; an edge without a style is written empty.
                const std::pair<const char*, const Border*> edges[]
                    = { { "left", &f.left }, { "right", &f.right }, { "top", &f.top }, { "bottom", &f.bottom } };
                for (const auto& [name, edge] : edges) {
                    if (edge->style == 0) {
                        borders += std::string("<") + name + "/>";
                        continue;
                    }
                    borders += std::string("<") + name + " style=\"" + BorderName(edge->style) + "\">";
                    if (edge->colour != DefaultColour)
                        borders += "<color rgb=\"" + Argb(edge->colour) + "\"/>";
                    borders += std::string("</") + name + ">";
                }
                borders += "<diagonal/></border>";
                border = borderCount++;
            }
            // The enum value indexes the three names, and % 3 keeps any value inside the array.
            static const char* const horizontal[] = { "left", "center", "right" };
            static const char* const vertical[] = { "top", "center", "bottom" };
            // Every xf applies its font and alignment, with text wrapping always on; number
            // format, fill and border are marked applied only when the style has one.
            xfs += "<xf numFmtId=\"" + std::to_string(numberFormat) + "\" fontId=\"" + std::to_string(n + 1)
                + "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" + std::to_string(border) + "\" xfId=\"0\""
                + (numberFormat ? " applyNumberFormat=\"1\"" : "") + " applyFont=\"1\""
                + (fill ? " applyFill=\"1\"" : "") + (border ? " applyBorder=\"1\"" : "")
                + " applyAlignment=\"1\"><alignment horizontal=\"" + horizontal[static_cast<int>(f.hAlign) % 3]
                + "\" vertical=\"" + vertical[static_cast<int>(f.vAlign) % 3] + "\" wrapText=\"1\"/></xf>";
        }
        std::string xml = std::string(XmlHead) + "<styleSheet xmlns=\"" + MainSpace + "\">";
        if (!codes.empty())
            xml += "<numFmts count=\"" + std::to_string(codes.size()) + "\">" + numberFormats + "</numFmts>";
        xml += "<fonts count=\"" + std::to_string(m_styles.size() + 1) + "\">" + fonts + "</fonts>";
        xml += "<fills count=\"" + std::to_string(fillCount) + "\">" + fills + "</fills>";
        xml += "<borders count=\"" + std::to_string(borderCount) + "\">" + borders + "</borders>";
        xml += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
        xml += "<cellXfs count=\"" + std::to_string(m_styles.size() + 1) + "\">" + xfs + "</cellXfs>";
        xml += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
        xml += "</styleSheet>";
        return xml;
    }

private:
    struct Style {
        CellFormat format;
        const char* numberFormat = nullptr;
    };
    std::vector<Style> m_styles;
    std::map<std::string, int> m_indexes;
    CellFormat m_last;
    const char* m_lastNumberFormat = nullptr;
    int m_lastIndex = 0;
};

// What a row holds besides its stored cells: the cells of merges over it.
struct MergePart {
    // Column of one cell of a merge in the current row, with the style of the merge's top-left
    // cell.
    int col = 0;
    int style = 0;
    bool topLeft = false; // the merge's own cell: its stored cell, if any, goes instead
};

// Streams sheet1.xml into the zip's buffer row by row; only the merges over the current row are
// held, and the styles it collects give styles.xml afterwards.
class SheetWriter {
public:
    SheetWriter(const CReport& report, CZipWriter& zip)
        : m_report(report)
        , m_zip(zip)
        , m_out(zip.Buffer())
    {
        // Merges are sorted by first row so OpenRow can take them in as rows advance; the column
        // letters are built once for all columns.
        m_merges = report.Merges();
        std::sort(
            m_merges.begin(), m_merges.end(), [](const CellRange& a, const CellRange& b) { return a.top < b.top; });
        m_columns.reserve(static_cast<size_t>(report.Cols()));
        for (int col = 1; col <= report.Cols(); ++col)
            m_columns.push_back(ColumnName(col));
    }

    // False when a cell holds what this writer leaves to the library.
    bool Write()
    {
        m_out += XmlHead;
        m_out += "<worksheet xmlns=\"";
        m_out += MainSpace;
        m_out += "\" xmlns:r=\"";
        m_out += RelationSpace;
        m_out += "\"><sheetFormatPr defaultRowHeight=\"";
        AppendNumber(m_out, CReport::DefaultRowHeight * 0.75);
        m_out += "\" customHeight=\"1\"/><cols>";
        // Adjacent columns of equal width share one <col> run: pixel widths 64, 64, 80 give a run
        // for columns 1–2 at 64/7 ≈ 9.14 and one for column 3 at 80/7 ≈ 11.43.
        for (int first = 1; first <= m_report.Cols();) {
            const int width = m_report.ColWidth(first);
            int last = first;
            while (last < m_report.Cols() && m_report.ColWidth(last + 1) == width)
                ++last;
            m_out += "<col min=\"";
            AppendInt(m_out, first);
            m_out += "\" max=\"";
            AppendInt(m_out, last);
            m_out += "\" width=\"";
            // In widths of a digit of the default font, padding included.
            AppendNumber(m_out, width / 7.0);
            // Zero width is written as a hidden column.
            m_out += width == 0 ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>";
            first = last + 1;
        }
        m_out += "</cols><sheetData>";
        bool handled = true;
        // Relies on cells arriving in row order and, within a row, in column order, since rows are
        // opened as the row changes and merge parts are merged in by column.
        m_report.ForEachCell([&](int row, int col, const Cell& cell) {
            if (!handled)
                return;
            // Moving to a new row closes the current one and writes any rows in between that need
            // their own element.
            if (row != m_row) {
                CloseRow();
                RowsBefore(row);
                OpenRow(row);
            }
            // Merge cells to the left come first; a cell a merge covers gives way.
            while (m_part < m_parts.size() && m_parts[m_part].col < col)
                WritePart(m_parts[m_part++]);
            if (m_part < m_parts.size() && m_parts[m_part].col == col) {
                const MergePart part = m_parts[m_part++];
                if (!part.topLeft) {
                    WritePart(part);
                    return;
                }
            }
            // A cell with a URL stops the walk; the sheet is given up and the caller returns
            // NotHandled.
            if (!cell.url.empty()) {
                handled = false;
                return;
            }
            WriteCell(row, col, cell);
        });
        if (!handled)
            return false;
        CloseRow();
        // Rows after the last stored cell still need elements when they have a height or lie under
        // a merge.
        RowsBefore(m_report.Rows() + 1);
        m_out += "</sheetData>";
        if (!m_merges.empty()) {
            m_out += "<mergeCells count=\"";
            AppendInt(m_out, static_cast<long long>(m_merges.size()));
            m_out += "\">";
            for (const CellRange& merge : m_merges) {
                m_out += "<mergeCell ref=\"";
                AppendName(merge.top, merge.left);
                m_out += ':';
                AppendName(merge.bottom, merge.right);
                m_out += "\"/>";
                m_zip.Flush();
            }
            m_out += "</mergeCells>";
        }
        m_out += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                 "footer=\"0.3\"/></worksheet>";
        return true;
    }

    const StyleSheet& Styles() const { return m_styles; }

private:
    // Column number to letters: 28 gives 'B' (27 % 26 = 1) and then 'A' (27 / 26 = 1), so "AB".
    static std::string ColumnName(int col)
    {
        std::string name;
        for (; col > 0; col = (col - 1) / 26)
            name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
        return name;
    }

    void AppendName(int row, int col)
    {
        m_out += m_columns[static_cast<size_t>(col - 1)];
        AppendInt(m_out, row);
    }

    // Rows without stored cells that still need a row of their own (a
    // height, or merge cells), up to `row`.
    void RowsBefore(int row)
    {
        // A row is skipped only when no merge is pending or active and its height is the default;
        // rows opened while a merge is only pending produce no output, as OpenRow starts no row
        // for them.
        for (int r = m_row + 1; r < row; ++r) {
            if (m_nextMerge >= m_merges.size() && m_active.empty()
                && m_report.RowHeight(r) == CReport::DefaultRowHeight)
                continue;
            OpenRow(r);
            CloseRow();
        }
    }

    void OpenRow(int row)
    {
        m_row = row;
        m_open = false;
        // The merges over this row, as parts in column order.
        m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                           [row](const CellRange& merge) { return merge.bottom < row; }),
            m_active.end());
        // Merges that start at or above this row become active; those that ended above it were
        // just dropped.
        while (m_nextMerge < m_merges.size() && m_merges[m_nextMerge].top <= row)
            m_active.push_back(m_merges[m_nextMerge++]);
        m_parts.clear();
        m_part = 0;
        for (const CellRange& merge : m_active) {
            if (merge.bottom < row)
                continue;
            // Every cell a merge covers takes the style of the merge's top-left cell, so fills and
            // borders reach across the whole merge.
            const int style = m_styles.For(m_report.CellAt(merge.top, merge.left).format, nullptr);
            for (int col = merge.left; col <= merge.right; ++col)
                m_parts.push_back({ col, style, row == merge.top && col == merge.left });
        }
        std::sort(m_parts.begin(), m_parts.end(), [](const MergePart& a, const MergePart& b) { return a.col < b.col; });
        const int height = m_report.RowHeight(row);
        if (height == CReport::DefaultRowHeight && m_parts.empty())
            return; // opened with its first cell
        StartRow();
    }

    void StartRow()
    {
        m_open = true;
        m_out += "<row r=\"";
        AppendInt(m_out, m_row);
        const int height = m_report.RowHeight(m_row);
        if (height != CReport::DefaultRowHeight) {
            m_out += "\" ht=\"";
            AppendNumber(m_out, height * 0.75);
            // A zero height is written as a hidden row; heights are converted from pixels to
            // points, the reverse of the reader.
            m_out += height == 0 ? "\" hidden=\"1\" customHeight=\"1\">" : "\" customHeight=\"1\">";
        } else {
            m_out += "\">";
        }
    }

    void CloseRow()
    {
        // Before the first row, m_row is 0 and there is nothing to close.
        if (m_row == 0)
            return;
        // Merge parts right of the last stored cell are written before the row ends.
        while (m_part < m_parts.size())
            WritePart(m_parts[m_part++]);
        if (m_open)
            m_out += "</row>";
        m_open = false;
        m_zip.Flush();
    }

    void StartCell(int row, int col, int style)
    {
        if (!m_open)
            StartRow();
        m_out += "<c r=\"";
        AppendName(row, col);
        // Style 0 is the default and needs no attribute.
        if (style != 0) {
            m_out += "\" s=\"";
            AppendInt(m_out, style);
        }
        m_out += '"';
    }

    void WritePart(const MergePart& part)
    {
        // A covered cell with the plain style needs no element at all.
        if (part.style == 0)
            return;
        StartCell(m_row, part.col, part.style);
        m_out += "/>";
    }

    void AppendInlineText(std::string_view text)
    {
        if (HasOuterBlank(text))
            m_out += "<t xml:space=\"preserve\">";
        else
            m_out += "<t>";
        AppendText(m_out, text);
        m_out += "</t>";
    }

    void WriteCell(int row, int col, const Cell& cell)
    {
        const int style = m_styles.For(cell.format, CXlsxFormat::NumberFormatOf(cell.type));
        if (cell.HasFormula()) {
            double number = 0;
            // A formula whose shown value is a finite number keeps a numeric cached value;
            // anything else is typed as a string with the displayed text as its value.
            const bool isNumber = ShownNumber(m_report, row, col, number) && std::isfinite(number);
            StartCell(row, col, style);
            m_out += isNumber ? "><f>" : " t=\"str\"><f>";
            const std::string formula = SpreadsheetFormula(cell.formula);
            // The converted formula is written without its first character.
            AppendText(m_out, std::string_view(formula).substr(1));
            m_out += "</f><v>";
            if (isNumber)
                AppendNumber(m_out, number);
            else
                AppendText(m_out, m_report.DisplayText(row, col));
            m_out += "</v></c>";
            return;
        }
        double number = 0;
        // Text that reads as a finite number is written as a number, so workbooks can compute with
        // it; infinity and NaN stay text.
        if (!cell.text.empty() && ReadNumber(cell.text, number) && std::isfinite(number)) {
            StartCell(row, col, style);
            m_out += "><v>";
            AppendNumber(m_out, number);
            m_out += "</v></c>";
            return;
        }
        // An empty cell gets an element only when its style is not the plain one.
        if (cell.text.empty()) {
            if (style == 0)
                return;
            StartCell(row, col, style);
            m_out += "/>";
            return;
        }
        StartCell(row, col, style);
        m_out += " t=\"inlineStr\"><is>";
        AppendInlineText(cell.text);
        m_out += "</is></c>";
    }

    const CReport& m_report;
    CZipWriter& m_zip;
    std::string& m_out;
    StyleSheet m_styles;
    std::vector<std::string> m_columns;
    std::vector<CellRange> m_merges; // by first row
    size_t m_nextMerge = 0;
    std::vector<CellRange> m_active;
    std::vector<MergePart> m_parts;
    size_t m_part = 0;
    int m_row = 0;
    bool m_open = false;
};

} // namespace

std::string CXlsxStream::FormatKey(const CellFormat& f)
{
    // Each field is written as a number followed by a comma after the font name and '\x01', so
    // equal formats give equal keys and different field values cannot run together.
    std::string key = f.fontName + '\x01';
    for (long long n :
        { static_cast<long long>(f.fontSize), static_cast<long long>(f.bold), static_cast<long long>(f.italic),
            static_cast<long long>(f.underline), static_cast<long long>(f.fontColour),
            static_cast<long long>(f.backColour), static_cast<long long>(f.hAlign), static_cast<long long>(f.vAlign),
            static_cast<long long>(f.left.style), static_cast<long long>(f.left.colour),
            static_cast<long long>(f.top.style), static_cast<long long>(f.top.colour),
            static_cast<long long>(f.right.style), static_cast<long long>(f.right.colour),
            static_cast<long long>(f.bottom.style), static_cast<long long>(f.bottom.colour) })
        key += std::to_string(n) + ',';
    return key;
}

CXlsxStream::Outcome CXlsxStream::Write(const CReport& report, std::string& bytes)
{
    // Anchored items are not written here; the caller must use another writer for such reports.
    if (!report.Items().empty())
        return Outcome::NotHandled;
    CZipWriter zip;
    zip.Add("[Content_Types].xml",
        std::string(XmlHead)
            + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
              "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
              "<Override PartName=\"/xl/styles.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    zip.Add("_rels/.rels",
        std::string(XmlHead)
            + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
              "Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml",
        std::string(XmlHead) + "<workbook xmlns=\"" + MainSpace + "\" xmlns:r=\"" + RelationSpace
            + "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"Report\" sheetId=\"1\" "
              "r:id=\"rId1\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
        std::string(XmlHead)
            + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
              "Target=\"styles.xml\"/></Relationships>");
    // The sheet is streamed between Begin and End; if it is given up, the partly written package
    // is thrown away with the zip writer.
    zip.Begin("xl/worksheets/sheet1.xml");
    SheetWriter sheet(report, zip);
    if (!sheet.Write())
        return Outcome::NotHandled;
    zip.End();
    // styles.xml is added after the sheet because the sheet writer collected its styles while
    // writing.
    zip.Add("xl/styles.xml", sheet.Styles().Xml());
    return zip.Finish(bytes) ? Outcome::Written : Outcome::Failed;
}

} // namespace tessel
