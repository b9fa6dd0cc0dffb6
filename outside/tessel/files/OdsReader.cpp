/*
 * Opens an OpenDocument package, reads styles.xml and content.xml with a streaming XML reader, and
 * builds a CReport from the first table. CDocumentReader first collects everything into its own
 * members: named styles, row and column sizes, cells keyed by position, merges and picture items.
 * While collecting, it tracks the extent reached in m_rows and m_cols. Only after the table reads
 * without error does it build the report, apply sizes, cells, merges and items, and move the
 * result into the caller's report. Styles must be read before the table, because cells look styles
 * up by name. Whatever is dropped is noted in the result's leftOut list.
 */
#include "outside/tessel/files/OdsReader.h"

#include "outside/tessel/files/XmlPartReader.h"
#include "outside/tessel/files/ZipArchive.h"
#include "outside/tessel/formula/FormulaParser.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tessel {

namespace {

// A picture whose file exceeds 32 MiB is treated as unreadable rather than embedded.
constexpr long long MaxPictureBytes = 32LL * 1024 * 1024;

// Converts XML text to the platform's ANSI code page by way of UTF-8. Cell texts and font names
// are kept in that code page.
std::string Ansi(QStringView text)
{
    return base::Utf8ToAnsi(XmlUtf8(text));
}

// "0.8299in", "2.258cm", "12pt", "5mm" as pixels at 96 per inch; -1 for none.
int Pixels(QStringView length)
{
    // Every unit suffix is two characters long, which is why chopped(2) strips exactly the unit.
    static const std::pair<const char16_t*, double> units[]
        = { { u"in", 96.0 }, { u"cm", 96.0 / 2.54 }, { u"mm", 96.0 / 25.4 }, { u"pt", 96.0 / 72.0 }, { u"px", 1.0 } };
    for (const auto& [unit, perUnit] : units) {
        if (length.endsWith(unit)) {
            bool ok = false;
            const double value = length.chopped(2).toDouble(&ok);
            if (!ok || !(value >= 0))
                return -1;
            // The size is clamped to CReport::MaxSize before rounding. Example: '2.258cm' is 2.258
            // × 96 / 2.54 ≈ 85.3 and becomes 85. An unparsable number, a negative value or NaN
            // (which fails value >= 0) gives -1.
            return static_cast<int>(std::lround(std::min(value * perUnit, double(CReport::MaxSize))));
        }
    }
    return -1;
}

// Accepts only '#rrggbb' and swaps the red and blue bytes, so red ends in the low byte. Example:
// '#FF8000' becomes 0x0080FF. Anything else, including a missing attribute, gives DefaultColour.
COLORREF ColourOf(QStringView hash)
{
    if (hash.size() != 7 || !hash.startsWith(u'#'))
        return DefaultColour;
    bool ok = false;
    const unsigned rgb = hash.mid(1).toUInt(&ok, 16);
    return ok ? ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) : DefaultColour;
}

// "0.74pt solid #000000", "none".
Border BorderOf(QStringView text)
{
    // Empty text or 'none' leaves the default Border. Anything else starts at style 1, and the
    // words below adjust it.
    Border border;
    if (text.isEmpty() || text == u"none")
        return border;
    const QList<QStringView> parts = text.split(u' ', Qt::SkipEmptyParts);
    border.style = 1;
    // Words are matched independently: double, dashed and dotted set their style, and a word
    // starting with '#' sets the colour. A width of 1.5pt or more turns style 1 into 2 only while
    // no other style word has been seen. Example: '2pt double' ends as 5, and '0.74pt solid
    // #000000' stays 1 with colour 0.
    for (QStringView part : parts) {
        if (part == u"double")
            border.style = 5;
        else if (part == u"dashed")
            border.style = 3;
        else if (part == u"dotted")
            border.style = 4;
        else if (part.startsWith(u'#'))
            border.colour = ColourOf(part);
        else if (part.endsWith(u"pt") && part.chopped(2).toDouble() >= 1.5 && border.style == 1)
            border.style = 2;
    }
    return border;
}

// The format a named table-cell style gives its cells. ReadStyle builds it starting from bottom
// vertical alignment.
struct CellStyle {
    CellFormat format;
    bool hasFont = false;
};

// Holds all state of one read. Its maps and position counters are not reset between calls, so one
// instance reads one package once.
class CDocumentReader {
public:
    CDocumentReader(CZipArchive& zip, CLeftOut& leftOut)
        : m_zip(zip)
        , m_leftOut(leftOut)
    {
    }

    bool Read(CReport& report, std::string& error);

private:
    void ReadStyle(CXmlPartReader& xml);
    bool ReadTable(CXmlPartReader& xml, std::string& error);
    bool ReadCell(CXmlPartReader& xml, int rowRepeat, std::string& error);
    bool Store(int row, int col, const Cell& cell, std::string& error);
    bool Grow(long long rows, long long cols, std::string& error);

    struct Run {
        int first, last, pixels;
    };

    CZipArchive& m_zip;
    // Receives a description of each thing dropped, with its cell where one applies.
    CLeftOut& m_leftOut;
    // These are the default font and point size. A cell style records a font name or size only
    // when it differs from them.
    std::string m_defaultFont;
    double m_defaultSize = 0;
    // Keyed by style:name and filled from styles.xml, then content.xml. A later style with the
    // same name replaces the earlier one.
    std::map<QString, CellStyle> m_cellStyles;
    // Column and row style names mapped to pixels. The value is -1 when the style gives no usable
    // size.
    std::map<QString, int> m_columnWidths;
    std::map<QString, int> m_rowHeights;
    // A table style name maps to true when its table:display is false.
    std::map<QString, bool> m_hiddenTables;
    // The ordered map lets Read load cells row by row, column by column.
    std::map<std::pair<int, int>, Cell> m_cells;
    std::vector<CellRange> m_merges;
    // Inclusive spans of columns or rows with a pixel size, applied in reading order. A size of 0
    // marks a hidden span.
    std::vector<Run> m_widths;
    std::vector<Run> m_heights;
    std::vector<QString> m_columnStyles; // the default cell style of each column read so far
    std::vector<AnchoredItem> m_items;
    int m_row = 0; // the row being read
    int m_col = 0; // the last column read in it
    // The extent reached so far starts at 1 by 1, and only Grow raises it.
    int m_rows = 1;
    int m_cols = 1;
};

// Raises the extent to cover rows by cols, or fails when the combined extent is not an allowed
// report size. The check runs in long long, so huge repeat counts are measured before any cast to
// int.
bool CDocumentReader::Grow(long long rows, long long cols, std::string& error)
{
    if (!CReport::IsAllowedSize(std::max<long long>(m_rows, rows), std::max<long long>(m_cols, cols))) {
        error = "its table reaches beyond the size a report may have";
        return false;
    }
    m_rows = std::max(m_rows, static_cast<int>(rows));
    m_cols = std::max(m_cols, static_cast<int>(cols));
    return true;
}

// Grows the extent, then stores one cell. It refuses once MaxStoredCells cells are held, and it
// overwrites any cell already at that position.
bool CDocumentReader::Store(int row, int col, const Cell& cell, std::string& error)
{
    if (!Grow(row, col, error))
        return false;
    if (static_cast<long long>(m_cells.size()) >= COdsReader::MaxStoredCells) {
        error = "it repeats more cells than the grid reads";
        return false;
    }
    m_cells[{ row, col }] = cell;
    return true;
}

// Reads one style or default-style element and its property children. Column, row and table
// properties go to the name maps whatever the family. Cell, paragraph and text properties build a
// CellStyle, which is kept only for the table-cell family. Text properties of a style named
// Default, or of one with no family, also update the document defaults before the comparison
// below.
void CDocumentReader::ReadStyle(CXmlPartReader& xml)
{
    const int depth = xml.Depth();
    const QString name = xml.Attribute("style:name").toString();
    const QString family = xml.Attribute("style:family").toString();
    CellStyle style;
    style.format.vAlign = VAlign::Bottom;
    while (xml.NextChild(depth)) {
        const QStringView element = xml.Name();
        if (element == u"table-column-properties") {
            m_columnWidths[name] = Pixels(xml.Attribute("style:column-width"));
        } else if (element == u"table-row-properties") {
            m_rowHeights[name] = Pixels(xml.Attribute("style:row-height"));
        } else if (element == u"table-properties") {
            m_hiddenTables[name] = xml.Attribute("table:display") == u"false";
        } else if (element == u"table-cell-properties") {
            CellFormat& f = style.format;
            const QStringView back = xml.Attribute("fo:background-color");
            // A missing attribute gives DefaultColour through ColourOf, while 'transparent' leaves
            // the format's back colour as it was.
            if (back != u"transparent")
                f.backColour = ColourOf(back);
            // fo:border sets all four sides first, then each side attribute that is present
            // overrides its own side.
            if (const QStringView all = xml.Attribute("fo:border"); !all.isEmpty())
                f.left = f.top = f.right = f.bottom = BorderOf(all);
            const std::pair<const char*, Border*> sides[] = { { "fo:border-left", &f.left },
                { "fo:border-top", &f.top }, { "fo:border-right", &f.right }, { "fo:border-bottom", &f.bottom } };
            for (const auto& [attribute, border] : sides) {
                if (const QStringView side = xml.Attribute(attribute); !side.isEmpty())
                    *border = BorderOf(side);
            }
            const QStringView v = xml.Attribute("style:vertical-align");
            f.vAlign = v == u"top" ? VAlign::Top : v == u"middle" ? VAlign::Middle : VAlign::Bottom;
        } else if (element == u"paragraph-properties") {
            const QStringView h = xml.Attribute("fo:text-align");
            style.format.hAlign = h == u"center" ? HAlign::Centre
                : h == u"end" || h == u"right"   ? HAlign::Right
                                                 : HAlign::Left;
        } else if (element == u"text-properties") {
            CellFormat& f = style.format;
            const std::string font = Ansi(xml.Attribute("style:font-name"));
            const QStringView size = xml.Attribute("fo:font-size");
            if (name == u"Default" || family.isEmpty()) {
                // An empty font, or a size not given in points, keeps the previous default.
                m_defaultFont = font.empty() ? m_defaultFont : font;
                m_defaultSize = size.endsWith(u"pt") ? size.chopped(2).toDouble() : m_defaultSize;
            }
            if (!font.empty() && font != m_defaultFont)
                f.fontName = font;
            // Example: with a default size of 10, a style of '12pt' stores 12, while one of '10pt'
            // stores no size.
            if (size.endsWith(u"pt") && size.chopped(2).toDouble() != m_defaultSize)
                f.fontSize = static_cast<int>(std::lround(size.chopped(2).toDouble()));
            f.bold = xml.Attribute("fo:font-weight") == u"bold";
            f.italic = xml.Attribute("fo:font-style") == u"italic";
            const QStringView underline = xml.Attribute("style:text-underline-style");
            f.underline = !underline.isEmpty() && underline != u"none";
            f.fontColour = ColourOf(xml.Attribute("fo:color"));
            if (f.fontColour == 0)
                f.fontColour = DefaultColour; // black is the grid's default ink
        }
    }
    // Only table-cell styles are kept for cells, and a later style of the same name replaces an
    // earlier one.
    if (family == u"table-cell")
        m_cellStyles[name] = style;
}

// "of:=SUM([.A2:.A3])*2" as "SUM(A2:A3)*2"; empty when the grid cannot express it.
std::string GridFormula(QStringView formula)
{
    // Strips the 'of:' prefix and '=', drops the '$' markers, then removes '[.' and ']' around
    // references and the '.' after ':' in ranges. The text is kept only when CFormulaParser parses
    // it to an expression.
    QString text = formula.toString();
    if (text.startsWith(u"of:"))
        text.remove(0, 3);
    if (text.startsWith(u'='))
        text.remove(0, 1);
    text.remove(u'$');
    text.replace(QStringLiteral("[."), QString()).replace(QStringLiteral(":."), QStringLiteral(":")).remove(u']');
    const std::string grid = XmlUtf8(text);
    return CFormulaParser::Parse(grid).expression ? grid : std::string();
}

// Reads one table-cell or covered-table-cell in the current row. It advances m_col by the repeat
// count and takes the cell's own style, or else its column's default style. It collects
// paragraphs, charts and pictures from the children, then lays the cell over a block of repeat
// columns by rowRepeat rows.
bool CDocumentReader::ReadCell(CXmlPartReader& xml, int rowRepeat, std::string& error)
{
    const int depth = xml.Depth();
    const bool covered = xml.Name() == u"covered-table-cell";
    // toInt gives 0 for a missing or unreadable count, and max turns that into 1.
    const long long repeat = std::max(1, xml.Attribute("table:number-columns-repeated").toInt());
    const int first = m_col + 1;
    // When a run would end past MaxCols, an empty unstyled run is dropped and m_col is pinned to
    // MaxCols. Any later cell in the row then overflows too: it is dropped again if empty, and
    // refuses the file otherwise.
    if (first + repeat - 1 > CReport::MaxCols) {
        // Trailing empty cells often run to the sheet's last column; they are nothing.
        if (xml.Attribute("office:value-type").isEmpty() && xml.Attribute("table:formula").isEmpty()
            && xml.Attribute("table:style-name").isEmpty()) {
            m_col = CReport::MaxCols;
            // Text() passes over the element's content, so the row loop resumes at the next
            // sibling.
            xml.Text();
            return true;
        }
        error = "its table reaches beyond the size a report may have";
        return false;
    }
    m_col += static_cast<int>(repeat);
    Cell cell;
    QString styleName = xml.Attribute("table:style-name").toString();
    // m_columnStyles holds at most 1024 entries, so columns past that have no default style to
    // fall back on.
    if (styleName.isEmpty() && static_cast<size_t>(first - 1) < m_columnStyles.size())
        styleName = m_columnStyles[static_cast<size_t>(first - 1)];
    // The document's default cell style is the grid's plain cell.
    if (const auto style = m_cellStyles.find(styleName); style != m_cellStyles.end() && styleName != u"Default")
        cell.format = style->second.format;
    const QString type = xml.Attribute("office:value-type").toString();
    const bool truth = xml.Attribute("office:boolean-value") == u"true";
    const QString value = xml.Attribute("office:value").toString();
    const QString formula = xml.Attribute("table:formula").toString();
    const int spannedCols = std::max(1, xml.Attribute("table:number-columns-spanned").toInt());
    const int spannedRows = std::max(1, xml.Attribute("table:number-rows-spanned").toInt());
    QString shown;
    bool chart = false;
    std::vector<std::string> pictures;
    while (xml.NextChild(depth)) {
        const QStringView element = xml.Name();
        if (element == u"p") {
            // Each paragraph becomes one line, and lines are joined with CRLF.
            shown += (shown.isEmpty() ? QString() : QStringLiteral("\r\n")) + xml.Text();
        } else if (element == u"object") {
            chart = true;
        } else if (element == u"image") {
            const std::string target = XmlUtf8(xml.Attribute("xlink:href"));
            std::string bytes;
            // Only hrefs without '://' are read, as paths inside the package. A failed read, an
            // external link or an oversized picture is kept as an empty entry, which is reported
            // per cell later.
            if (!target.empty() && target.find("://") == std::string::npos && m_zip.Read(target, bytes, error)
                && static_cast<long long>(bytes.size()) <= MaxPictureBytes)
                pictures.push_back(QByteArray::fromStdString(bytes).toBase64().toStdString());
            else
                pictures.emplace_back();
            // A picture that cannot be read must not fail the cell, so the zip error is cleared
            // here.
            error.clear();
        }
    }
    // A covered cell, lying under a merge, with no value adds nothing; m_col has already moved
    // past it.
    if (covered && type.isEmpty())
        return true;
    // Numbers keep their stored value text, not the formatted display.
    if (type == u"float" || type == u"percentage" || type == u"currency")
        cell.text = XmlUtf8(value);
    else if (type == u"boolean")
        cell.text = truth ? "TRUE" : "FALSE";
    else
        cell.text = Ansi(shown);
    // Cells with nothing but a format are kept when they are few and inside
    // the limits; sheets often format whole rows and columns to their end.
    if (type.isEmpty() && formula.isEmpty() && pictures.empty() && !chart && spannedCols == 1 && spannedRows == 1
        && (cell.IsBlank() || repeat * rowRepeat > 65536
            || !CReport::IsAllowedSize(
                std::max<long long>(m_rows, m_row + rowRepeat - 1LL), std::max<long long>(m_cols, first + repeat - 1))))
        return true;
    // The formula is converted once for the whole block. An empty result for a non-empty formula
    // notes each cell as left out, and the cell keeps its value.
    const std::string gridFormula = formula.isEmpty() ? std::string() : GridFormula(formula);
    // The whole block is checked before any of it is stored.
    if (!Grow(m_row + rowRepeat - 1LL, first + repeat - 1 + (spannedCols - 1), error)
        || !Grow(m_row + rowRepeat - 1LL + (spannedRows - 1), 1, error))
        return false;
    // Example: a cell repeated over 3 columns and 2 rows adds 6 to the count checked against
    // MaxStoredCells, even when some copies turn out blank.
    if (static_cast<long long>(m_cells.size()) + repeat * rowRepeat > COdsReader::MaxStoredCells) {
        error = "it repeats more cells than the grid reads";
        return false;
    }
    for (int r = 0; r < rowRepeat; ++r) {
        for (long long c = 0; c < repeat; ++c) {
            const int row = m_row + r;
            const int col = first + static_cast<int>(c);
            if (!formula.isEmpty()) {
                cell.formula = gridFormula;
                if (cell.formula.empty())
                    m_leftOut.Add("formulas the grid cannot express (their values are kept)", row, col);
            }
            // Blank cells are not stored, but their merges, charts and pictures still are.
            if (!cell.IsBlank() && !Store(row, col, cell, error))
                return false;
            // A repeated spanning cell gives one merge per copy, each anchored at its own copy.
            if (spannedCols > 1 || spannedRows > 1) {
                const CellRange merge { row, col, row + spannedRows - 1, col + spannedCols - 1 };
                if (!Grow(merge.bottom, merge.right, error))
                    return false;
                m_merges.push_back(merge);
            }
            if (chart)
                m_leftOut.Add("charts", row, col);
            for (const std::string& data : pictures) {
                if (data.empty()) {
                    m_leftOut.Add("pictures that cannot be read", row, col);
                    continue;
                }
                if (!Grow(row, col, error))
                    return false;
                // Each cell holds one item: a later picture at the same cell replaces the earlier
                // one, so only the last of several is kept.
                std::erase_if(m_items, [&](const AnchoredItem& item) { return item.row == row && item.col == col; });
                // The base64 data holds no quote characters, so it can sit in the single-quoted
                // attribute as it is.
                m_items.push_back({ "picture", row, col,
                    "<Cell type='picture' row='" + std::to_string(row) + "' col='" + std::to_string(col) + "' data='"
                        + data + "'/>" });
            }
        }
    }
    return true;
}

// Walks the table's descendants. Column definitions record widths and per-column default styles,
// rows hand their cells to ReadCell, and shapes are noted as left out. m_row carries the current
// row across rows, and m_col restarts at 0 for each row.
bool CDocumentReader::ReadTable(CXmlPartReader& xml, std::string& error)
{
    const int depth = xml.Depth();
    int column = 0;
    while (xml.NextChild(depth)) {
        const QStringView element = xml.Name();
        if (element == u"table-column") {
            const int repeat = std::max(1, xml.Attribute("table:number-columns-repeated").toInt());
            const int first = column + 1;
            // The column counter is clamped to MaxCols, so no width run reaches past the last
            // column.
            column = std::min(CReport::MaxCols, column + repeat);
            const auto width = m_columnWidths.find(xml.Attribute("table:style-name").toString());
            const bool hidden = xml.Attribute("table:visibility") == u"collapse";
            // A hidden column gets width 0; a visible column gets a run only when its style gives
            // a size.
            if (hidden || (width != m_columnWidths.end() && width->second >= 0))
                m_widths.push_back({ first, column, hidden ? 0 : width->second });
            const QString style = xml.Attribute("table:default-cell-style-name").toString();
            // resize fills the new entries, up to this definition's last column, with its default
            // style, and the list stops growing at 1024.
            if (m_columnStyles.size() < 1024)
                m_columnStyles.resize(std::min<size_t>(1024, static_cast<size_t>(column)), style);
        } else if (element == u"table-row") {
            const int rowDepth = xml.Depth();
            const long long repeat = std::max(1, xml.Attribute("table:number-rows-repeated").toInt());
            // Rows are 1-based: the first row moves m_row from 0 to 1, and later rows already
            // start at the next row.
            m_row += m_row == 0 ? 1 : 0;
            const int first = m_row;
            const auto height = m_rowHeights.find(xml.Attribute("table:style-name").toString());
            const bool hidden = xml.Attribute("table:visibility") == u"collapse";
            const int last = static_cast<int>(std::min<long long>(CReport::MaxRows, first + repeat - 1));
            if (hidden || (height != m_rowHeights.end() && height->second >= 0))
                m_heights.push_back({ first, last, hidden ? 0 : height->second });
            m_col = 0;
            const size_t before = m_cells.size();
            const int rowsBefore = m_rows;
            const int repeatedRows = static_cast<int>(std::min<long long>(repeat, CReport::MaxRows + 1LL));
            // Rows repeated past the limit may only be empty (the sheet's tail).
            const int cellRows = first + repeat - 1 > CReport::MaxRows ? 1 : repeatedRows;
            while (xml.NextChild(rowDepth)) {
                if (xml.Name() == u"table-cell" || xml.Name() == u"covered-table-cell") {
                    if (!ReadCell(xml, cellRows, error))
                        return false;
                } else {
                    xml.Text();
                }
            }
            if (cellRows != repeatedRows && (m_cells.size() != before || m_rows != rowsBefore)) {
                error = "its table reaches beyond the size a report may have";
                return false;
            }
            // The next row follows the repeat but is capped at MaxRows + 1, so m_row stays within
            // int.
            m_row = first + static_cast<int>(std::min<long long>(repeat, CReport::MaxRows + 1LL - first));
        } else if (element == u"shapes") {
            m_leftOut.Add("pictures and charts not placed on a cell");
            xml.Text();
        }
        // Row groups and header rows hold rows: their children are read as they come.
    }
    // Fails when the XML stream broke inside the table; cell errors have already returned false
    // with their own message.
    return !xml.Failed();
}

bool CDocumentReader::Read(CReport& report, std::string& error)
{
    std::string styles;
    // A package without styles.xml is read with content.xml's styles alone.
    if (m_zip.Has("styles.xml") && !m_zip.Read("styles.xml", styles, error))
        return false;
    if (!styles.empty()) {
        CXmlPartReader xml(styles, COdsReader::MaxDepth);
        while (xml.NextStart()) {
            if (xml.Name() == u"style" || xml.Name() == u"default-style")
                ReadStyle(xml);
        }
        if (xml.Failed()) {
            error = "its part styles.xml is not well-formed XML (" + xml.Error() + ")";
            return false;
        }
    }
    std::string content;
    if (!m_zip.Read("content.xml", content, error))
        return false;
    CXmlPartReader xml(content, COdsReader::MaxDepth);
    bool readOne = false;
    while (xml.NextStart()) {
        if (xml.Name() == u"style") {
            ReadStyle(xml);
        } else if (xml.Name() == u"table" && xml.Depth() <= 4) {
            const auto hidden = m_hiddenTables.find(xml.Attribute("table:style-name").toString());
            const bool visible = hidden == m_hiddenTables.end() || !hidden->second;
            // Later sheets are skipped. Each visible one adds a note to leftOut, while hidden ones
            // add nothing.
            if (readOne) {
                if (visible)
                    m_leftOut.Add("every sheet but the first");
                xml.Text();
                continue;
            }
            readOne = true;
            // A table error stops the loop with error set. It is reported below, unless an XML
            // failure message takes its place.
            if (!ReadTable(xml, error))
                break;
        }
    }
    if (xml.Failed()) {
        error = "its part content.xml is not well-formed XML (" + xml.Error() + ")";
        return false;
    }
    // This is where the error ReadTable left is returned.
    if (!error.empty())
        return false;
    if (!readOne) {
        error = "it holds no table";
        return false;
    }

    // The report is built in a local and moved into report only at the end, so the caller's report
    // is untouched on every failure path.
    CReport read(m_rows, m_cols);
    for (const Run& run : m_widths) {
        // Runs are clamped to the extent read, so sizes for columns or rows past the last cell are
        // dropped.
        for (int col = run.first; col <= std::min(run.last, m_cols); ++col)
            read.SetColWidth(col, run.pixels);
    }
    for (const Run& run : m_heights) {
        for (int row = run.first; row <= std::min(run.last, m_rows); ++row)
            read.SetRowHeight(row, run.pixels);
    }
    for (auto& [position, cell] : m_cells)
        read.LoadCell(position.first, position.second, std::move(cell));
    for (const CellRange& merge : m_merges) {
        // The cell loop does not check merges for overlap. Merge does, and one overlap refuses the
        // whole file.
        if (!read.Merge(merge)) {
            error = "its merged cells overlap";
            return false;
        }
    }
    read.ReplaceItems(std::move(m_items));
    report = std::move(read);
    return true;
}

} // namespace

FileResult COdsReader::Read(std::string_view bytes, CReport& report)
{
    CZipArchive zip;
    std::string error;
    FileResult result = FileResult::Success();
    // Notes on what was left out go straight into the success result. It is returned only when
    // both opening the zip and reading succeed; any error becomes one failure message.
    if (!zip.Open(bytes, error) || !CDocumentReader(zip, result.leftOut).Read(report, error))
        return FileResult::Failure("The spreadsheet cannot be opened: " + error + ".");
    return result;
}

} // namespace tessel
