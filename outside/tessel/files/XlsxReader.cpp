/*
 * Reads the first worksheet of an xlsx zip archive into a report. CWorkbookReader works in a fixed
 * order: the workbook's relations and sheet list, then the shared strings, then the styles, then
 * the sheet and any drawings it links to. Values found along the way are gathered in member
 * fields. Only once everything has been read is a new CReport built and moved into the caller's
 * report, so any failure leaves that report as it was. Each error text begins with "it" so it
 * reads on after the prefix that CXlsxReader::Read adds, and things not taken are listed in the
 * shared CLeftOut.
 */
#include "outside/tessel/files/XlsxReader.h"

#include "common/cells/CellName.h"
#include "outside/tessel/files/XmlPartReader.h"
#include "outside/tessel/files/ZipArchive.h"
#include "outside/tessel/formula/FormulaParser.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace tessel {

namespace {

// Pictures whose unpacked bytes exceed 32 MiB are listed as unreadable instead of being stored.
constexpr long long MaxPictureBytes = 32LL * 1024 * 1024;

std::string Ansi(QStringView text)
{
    // XML text arrives as UTF-16 views; the report keeps the grid's ANSI text, so each string goes
    // through UTF-8 to the code page.
    return base::Utf8ToAnsi(text.toUtf8().toStdString());
}

// "FF1F4E79" (alpha first) as a colour with red in the low byte.
COLORREF ColourOf(QStringView argb)
{
    // Takes both the alpha-first ARGB form and plain RGB; any other length, or digits that do not
    // parse, gives DefaultColour.
    if (argb.size() != 8 && argb.size() != 6)
        return DefaultColour;
    bool ok = false;
    const unsigned rgb = argb.right(6).toUInt(&ok, 16);
    if (!ok)
        return DefaultColour;
    // The RGB bytes are swapped into red-low order: "FF1F4E79" gives rgb 0x1F4E79 and returns
    // 0x794E1F (red 0x1F in the low byte).
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Maps a workbook border style to the grid's numbers: 0 none, 1 thin (also any unrecognised name),
// 2 medium or thick, 3 dashed, 4 dotted or hair, 5 double.
int BorderStyleOf(QStringView style)
{
    if (style.isEmpty() || style == u"none")
        return 0;
    if (style == u"medium" || style == u"thick")
        return 2;
    // The match on "ash" catches every dashed variant ("dashed", "mediumDashed", "dashDot",
    // "slantDashDot" and so on), so "mediumDashed" gives 3, not 2; this test must stay after the
    // exact medium/thick check.
    if (style.contains(u"ash"))
        return 3;
    if (style == u"dotted" || style == u"hair")
        return 4;
    if (style == u"double")
        return 5;
    return 1;
}

// One entry of styles.xml's font list, filled from its child elements in document order.
struct Font {
    std::string name;
    double size = 0;
    bool bold = false, italic = false, underline = false;
    COLORREF colour = DefaultColour;
};

// One entry of cellXfs, which a cell's "s" attribute indexes; capitalAmount marks a number format
// that asks for capital-style amounts.
struct Style {
    CellFormat format;
    bool capitalAmount = false;
};

// Holds the state of a single read; one instance is used for one Read call.
class CWorkbookReader {
public:
    CWorkbookReader(CZipArchive& zip, CLeftOut& leftOut)
        : m_zip(zip)
        , m_leftOut(leftOut)
    {
    }

    bool Read(CReport& report, std::string& error);

private:
    // An optional part that is absent counts as present and empty, so callers test xml.empty() for
    // it; a required part that is absent fails through the zip's error.
    bool Part(const std::string& name, std::string& xml, std::string& error, bool optional = false)
    {
        if (optional && !m_zip.Has(name)) {
            xml.clear();
            return true;
        }
        return m_zip.Read(name, xml, error);
    }
    // Called after the reader loop, because the loop stops on a parse error as well as at the end
    // of the part.
    bool Finish(const CXmlPartReader& xml, const std::string& part, std::string& error)
    {
        if (!xml.Failed())
            return true;
        error = "its part " + part + " is not well-formed XML (" + xml.Error() + ")";
        return false;
    }
    bool Relations(const std::string& part, std::map<std::string, std::string>& targets, std::string& error);
    bool ReadSharedStrings(std::string& error);
    bool ReadStyles(std::string& error);
    bool ReadSheet(const std::string& part, std::string& error);
    bool ReadDrawing(const std::string& part, std::string& error);

    // A non-blank cell waiting for the report to be built once its final size is known.
    struct ReadCell {
        int row = 0, col = 0;
        Cell cell;
    };

    CZipArchive& m_zip;
    CLeftOut& m_leftOut;
    std::vector<std::string> m_strings;
    std::vector<Style> m_styles;
    std::vector<ReadCell> m_cells;
    std::vector<CellRange> m_merges;
    std::map<int, int> m_heights; // row -> pixels
    // A <col> run of columns sharing one width; runs are applied in file order, so a later run
    // wins where two overlap.
    struct Columns {
        int first, last, pixels;
    };
    std::vector<Columns> m_widths;
    std::vector<AnchoredItem> m_items;
    // Defaults used for columns and rows the sheet does not size; a sheetFormatPr can change them.
    int m_defaultHeight = CReport::DefaultRowHeight;
    int m_defaultWidth = 64;
    // The report's size, grown by every cell, merge and picture read; it starts at one by one, so
    // an empty sheet still gives a 1x1 report.
    int m_rows = 1;
    int m_cols = 1;
};

// "xl/worksheets/sheet1.xml" from "xl/workbook.xml" and "worksheets/sheet1.xml",
// "/xl/..." and "../media/a.png" alike.
std::string Resolve(const std::string& part, const std::string& target)
{
    // A leading slash marks a target relative to the package root.
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    // The base keeps the part's folder with its trailing slash; a part with no slash gives an
    // empty base.
    std::string base = part.substr(0, part.find_last_of('/') + 1);
    std::string rest = target;
    // Each "../" climbs one folder: for part "xl/drawings/drawing1.xml" and target
    // "../media/a.png", the base goes from "xl/drawings/" to "xl/" and the result is
    // "xl/media/a.png".
    while (rest.rfind("../", 0) == 0) {
        rest.erase(0, 3);
        if (!base.empty())
            base.pop_back();
        base = base.substr(0, base.find_last_of('/') + 1);
    }
    return base + rest;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; with no slash, npos + 1 wraps to 0 and
// "a.xml" gives "_rels/a.xml.rels".
std::string RelationsOf(const std::string& part)
{
    const size_t slash = part.find_last_of('/');
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

// Fills targets with relationship Id to resolved part name; a part with no relations file leaves
// the map untouched and succeeds.
bool CWorkbookReader::Relations(
    const std::string& part, std::map<std::string, std::string>& targets, std::string& error)
{
    std::string xml;
    const std::string name = RelationsOf(part);
    if (!Part(name, xml, error, true))
        return false;
    if (xml.empty())
        return true;
    // Every part is parsed with the same depth limit, so deeply nested input stops the reader and
    // Finish reports it.
    CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
    while (reader.NextStart()) {
        if (reader.Name() == u"Relationship")
            targets[XmlUtf8(reader.Attribute("Id"))] = Resolve(part, XmlUtf8(reader.Attribute("Target")));
    }
    return Finish(reader, name, error);
}

// The strings are kept in file order because a cell of type "s" refers to them by position.
bool CWorkbookReader::ReadSharedStrings(std::string& error)
{
    std::string xml;
    if (!Part("xl/sharedStrings.xml", xml, error, true))
        return false;
    if (xml.empty())
        return true;
    CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
    while (reader.NextStart()) {
        // Text() gives all the text under <si>, so rich-text runs end up as one plain string
        // without their formatting.
        if (reader.Name() == u"si")
            m_strings.push_back(Ansi(reader.Text()));
    }
    return Finish(reader, "xl/sharedStrings.xml", error);
}

// Font, fill and border lists are local because cellXfs entries refer to them by index; only the
// resolved styles are kept, in m_styles.
bool CWorkbookReader::ReadStyles(std::string& error)
{
    std::string xml;
    if (!Part("xl/styles.xml", xml, error, true))
        return false;
    if (xml.empty())
        return true;
    std::map<int, std::string> numberFormats;
    std::vector<Font> fonts;
    std::vector<COLORREF> fills;
    std::vector<std::array<Border, 4>> borders;
    CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
    // Elements at depth 2 (children of styleSheet) select the section; all deeper elements are
    // read in the light of that section until the next depth-2 element.
    enum class Section { None, Fonts, Fills, Borders, CellXfs, Other } section = Section::None;
    int sectionDepth = 0;
    Border* edge = nullptr;
    while (reader.NextStart()) {
        const QStringView name = reader.Name();
        if (reader.Depth() == 2) {
            section = name == u"fonts" ? Section::Fonts
                : name == u"fills"     ? Section::Fills
                : name == u"borders"   ? Section::Borders
                : name == u"cellXfs"   ? Section::CellXfs
                                       : Section::Other;
            sectionDepth = 2;
            // numFmts selects no section; its numFmt children are picked up by the check below,
            // whatever section is current.
            if (name == u"numFmts")
                section = Section::None;
            continue;
        }
        // Number format codes are kept by id so that an xf can look up its code by numFmtId.
        if (name == u"numFmt")
            numberFormats[reader.Attribute("numFmtId").toInt()] = XmlUtf8(reader.Attribute("formatCode"));
        if (section == Section::Fonts) {
            // A font element starts a new entry; its child elements (b, i, sz, name, color...)
            // then fill in the entry most recently added.
            if (reader.Depth() == sectionDepth + 1 && name == u"font")
                fonts.emplace_back();
            else if (!fonts.empty()) {
                Font& font = fonts.back();
                const QStringView val = reader.Attribute("val");
                // A bare <b/> or <i/> with no val means on.
                if (name == u"b")
                    font.bold = val.isEmpty() || val == u"1" || val == u"true";
                else if (name == u"i")
                    font.italic = val.isEmpty() || val == u"1" || val == u"true";
                else if (name == u"u")
                    font.underline = val != u"none";
                else if (name == u"sz")
                    font.size = val.toDouble();
                else if (name == u"name")
                    font.name = Ansi(val);
                else if (name == u"color")
                    font.colour = ColourOf(reader.Attribute("rgb"));
            }
        } else if (section == Section::Fills) {
            // Each fill starts as DefaultColour (no background); a solid patternFill leaves it
            // there until its fgColor gives the colour.
            if (reader.Depth() == sectionDepth + 1 && name == u"fill")
                fills.push_back(DefaultColour);
            else if (!fills.empty() && name == u"patternFill" && reader.Attribute("patternType") != u"solid")
                fills.back() = 0xFE000000; // no solid fill: marked so that its colours are skipped
            else if (!fills.empty() && name == u"fgColor" && fills.back() != 0xFE000000)
                fills.back() = ColourOf(reader.Attribute("rgb"));
        } else if (section == Section::Borders) {
            // Each border starts with four default edges; edge is cleared so a colour cannot be
            // applied to the previous border.
            if (reader.Depth() == sectionDepth + 1 && name == u"border") {
                borders.emplace_back();
                edge = nullptr;
            } else if (!borders.empty() && reader.Depth() == sectionDepth + 2) {
                static const std::pair<const char16_t*, int> sides[]
                    = { { u"left", 0 }, { u"top", 1 }, { u"right", 2 }, { u"bottom", 3 } };
                // Children at this depth are the edges; any other child, such as diagonal, leaves
                // edge null, so its colour is ignored.
                edge = nullptr;
                for (const auto& [side, index] : sides) {
                    if (name == side) {
                        edge = &borders.back()[static_cast<size_t>(index)];
                        edge->style = BorderStyleOf(reader.Attribute("style"));
                    }
                }
            } else if (edge && name == u"color" && edge->style != 0) {
                edge->colour = ColourOf(reader.Attribute("rgb"));
            }
        } else if (section == Section::CellXfs) {
            // Only cellXfs entries become styles; cellStyleXfs falls in Other, so its xf elements
            // are not counted and a cell's "s" index lines up with m_styles.
            if (reader.Depth() == sectionDepth + 1 && name == u"xf") {
                Style style;
                CellFormat& f = style.format;
                f.vAlign = VAlign::Bottom;
                // Font name and size are copied only when they differ from font 0's, so cells in
                // the workbook's base font keep the grid's default font; bold, italic, underline
                // and colour are always taken from the font the entry names.
                const size_t fontId = reader.Attribute("fontId").toUInt();
                // The workbook's default font (the first) is the grid's default.
                if (fontId < fonts.size()) {
                    const Font& font = fonts[fontId];
                    const Font& plain = fonts.front();
                    if (fontId != 0 && (font.name != plain.name || font.size != plain.size)) {
                        f.fontName = font.name;
                        f.fontSize = static_cast<int>(std::lround(font.size));
                    }
                    f.bold = font.bold;
                    f.italic = font.italic;
                    f.underline = font.underline;
                    f.fontColour = font.colour;
                }
                // A fill ID that is out of range, or that points to a marked non-solid fill,
                // leaves the background as default.
                const size_t fillId = reader.Attribute("fillId").toUInt();
                if (fillId < fills.size() && fills[fillId] != 0xFE000000)
                    f.backColour = fills[fillId];
                const size_t borderId = reader.Attribute("borderId").toUInt();
                if (borderId < borders.size()) {
                    f.left = borders[borderId][0];
                    f.top = borders[borderId][1];
                    f.right = borders[borderId][2];
                    f.bottom = borders[borderId][3];
                }
                const auto code = numberFormats.find(reader.Attribute("numFmtId").toInt());
                // A format code that contains "[DBNum2]" makes the cells using this style
                // capital-amount cells when the sheet is read.
                style.capitalAmount = code != numberFormats.end() && code->second.find("[DBNum2]") != std::string::npos;
                m_styles.push_back(style);
            } else if (!m_styles.empty() && name == u"alignment") {
                CellFormat& f = m_styles.back().format;
                const QStringView h = reader.Attribute("horizontal");
                f.hAlign = h == u"center" || h == u"centerContinuous" ? HAlign::Centre
                    : h == u"right"                                   ? HAlign::Right
                                                                      : HAlign::Left;
                const QStringView v = reader.Attribute("vertical");
                f.vAlign = v == u"top" ? VAlign::Top : v == u"center" ? VAlign::Middle : VAlign::Bottom;
            }
        }
    }
    return Finish(reader, "xl/styles.xml", error);
}

// A stored column width is in widths of a digit of the default font (seven
// pixels) with the cell's padding included; narrow columns count twelve.
int ColumnPixels(double characters)
{
    // Zero, negative values, NaN (which fails the > test) and widths above the limit all give 0
    // pixels.
    if (!(characters > 0) || characters > CReport::MaxSize)
        return 0;
    // 8.43 characters gives lround(59.01) = 59 pixels; 0.5 characters gives lround(6.0) = 6.
    return static_cast<int>(std::lround(characters * (characters < 1 ? 12 : 7)));
}

// Reads the sheet's cells, merges, sizes and drawing links, then its drawings; shared strings and
// styles must already be read because cells look them up by index.
bool CWorkbookReader::ReadSheet(const std::string& part, std::string& error)
{
    std::string xml;
    if (!Part(part, xml, error))
        return false;
    std::map<std::string, std::string> relations;
    if (!Relations(part, relations, error))
        return false;
    CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
    int row = 0;
    // Rows and cells may omit their "r" reference; such a row follows the previous one and such a
    // cell takes the column after the previous cell.
    int nextCol = 1;
    std::vector<std::string> drawings;
    // Tests whether growing the report to take in (r, c) would exceed the report's allowed size.
    const auto tooLarge
        = [&](int r, int c) { return !CReport::IsAllowedSize(std::max(m_rows, r), std::max(m_cols, c)); };
    while (reader.NextStart()) {
        const QStringView name = reader.Name();
        if (name == u"sheetFormatPr") {
            // Heights are stored in points; dividing by 0.75 gives pixels, so 15 pt gives 20 px.
            if (const QStringView height = reader.Attribute("defaultRowHeight"); !height.isEmpty())
                m_defaultHeight
                    = std::clamp(static_cast<int>(std::lround(height.toDouble() / 0.75)), 0, CReport::MaxSize);
            if (const QStringView width = reader.Attribute("defaultColWidth"); !width.isEmpty())
                m_defaultWidth = std::clamp(ColumnPixels(width.toDouble()), 0, CReport::MaxSize);
        } else if (name == u"col") {
            // The last column is clipped to the grid's limit; runs with a missing or zero min, or
            // with min past max, are dropped.
            const int first = reader.Attribute("min").toInt();
            const int last = std::min(reader.Attribute("max").toInt(), CReport::MaxCols);
            const bool hidden = reader.Attribute("hidden") == u"1" || reader.Attribute("hidden") == u"true";
            const int pixels
                = hidden ? 0 : std::clamp(ColumnPixels(reader.Attribute("width").toDouble()), 0, CReport::MaxSize);
            if (first >= 1 && first <= last)
                m_widths.push_back({ first, last, pixels });
        } else if (name == u"row") {
            // A row sets the context for any cells without references, and the column counter
            // restarts at 1.
            row = reader.Attribute("r").isEmpty() ? row + 1 : reader.Attribute("r").toInt();
            nextCol = 1;
            if (row < 1) {
                error = "it has a row numbered below 1";
                return false;
            }
            // Rows past the report's limit may only be empty (their cells are checked).
            if (row > CReport::MaxRows)
                continue;
            const bool hidden = reader.Attribute("hidden") == u"1" || reader.Attribute("hidden") == u"true";
            // A hidden row gets height 0; a stored height is used only when customHeight is set,
            // otherwise the row keeps the default.
            if (hidden)
                m_heights[row] = 0;
            else if (const QStringView height = reader.Attribute("ht"); !height.isEmpty()
                     && (reader.Attribute("customHeight") == u"1" || reader.Attribute("customHeight") == u"true"))
                m_heights[row]
                    = std::clamp(static_cast<int>(std::lround(height.toDouble() / 0.75)), 0, CReport::MaxSize);
        } else if (name == u"c") {
            // A cell with no reference is placed by position; one with a reference must parse
            // within the row limit, or the file is refused.
            ReadCell read;
            const std::string ref = XmlUtf8(reader.Attribute("r"));
            if (ref.empty()) {
                read.row = row;
                read.col = nextCol;
            } else if (!cells::ParseCellName(ref, read.row, read.col, CReport::MaxRows)) {
                error = "it names a cell \"" + ref + "\" beyond the report's limits";
                return false;
            }
            if (read.row < 1 || read.col < 1 || read.col > CReport::MaxCols || tooLarge(read.row, read.col)) {
                error = "its cells reach beyond the size a report may have";
                return false;
            }
            nextCol = read.col + 1;
            const std::string type = XmlUtf8(reader.Attribute("t"));
            // A missing or unparsable "s" gives index 0; an index past the style list leaves the
            // cell unformatted.
            const size_t styleIndex = reader.Attribute("s").toUInt();
            if (styleIndex < m_styles.size()) {
                read.cell.format = m_styles[styleIndex].format;
                if (m_styles[styleIndex].capitalAmount)
                    read.cell.type = "NUM-FINANCIAL-MONEYUP";
            }
            const int cellDepth = reader.Depth();
            std::string value;
            std::optional<std::string> formula;
            bool sharedFormula = false;
            // Reads the cell's children (formula, value, inline string) before the cell's value is
            // decided, since the type and the value come from different elements.
            while (reader.NextChild(cellDepth)) {
                const QStringView part = reader.Name();
                if (part == u"f") {
                    // A "t" attribute other than "normal" (shared or array) marks a formula that
                    // is not kept; cells that share a formula carry an <f> with no text and are
                    // left out here as well.
                    sharedFormula = !reader.Attribute("t").isEmpty() && reader.Attribute("t") != u"normal";
                    formula = XmlUtf8(reader.Text());
                } else if (part == u"v") {
                    value = XmlUtf8(reader.Text());
                } else if (part == u"is") {
                    value = XmlUtf8(reader.Text());
                }
            }
            if (type == "s") {
                // The value of an "s" cell is an index into the shared strings; an index that is
                // not a number or is out of range gives empty text.
                const size_t index = static_cast<size_t>(std::strtoul(value.c_str(), nullptr, 10));
                read.cell.text = index < m_strings.size() ? m_strings[index] : std::string();
            } else if (type == "b") {
                read.cell.text = value == "1" ? "TRUE" : "FALSE";
            } else {
                read.cell.text = base::Utf8ToAnsi(value);
            }
            // The formula's cached value stays in text, so a cell whose formula is left out still
            // shows its last value.
            if (formula) {
                std::string grid;
                // Dropping every '$' turns absolute references into plain ones, e.g. "$A$1+B$2"
                // becomes "A1+B2", before the grid's parser is tried.
                for (char ch : *formula) {
                    if (ch != '$')
                        grid.push_back(ch);
                }
                // A formula is kept only if the grid's parser gives an expression for it;
                // otherwise the cell is listed as left out.
                if (!sharedFormula && !grid.empty() && CFormulaParser::Parse(grid).expression)
                    read.cell.formula = grid;
                else
                    m_leftOut.Add("formulas the grid cannot express (their values are kept)", read.row, read.col);
            }
            // Blank cells are not stored, but they still grow the report, so trailing empty styled
            // cells keep the sheet's size.
            m_rows = std::max(m_rows, read.row);
            m_cols = std::max(m_cols, read.col);
            if (!read.cell.IsBlank())
                m_cells.push_back(std::move(read));
        } else if (name == u"mergeCell") {
            const std::string ref = XmlUtf8(reader.Attribute("ref"));
            const size_t colon = ref.find(':');
            CellRange range;
            // A merge must be "A1:B2"-shaped, lie within the column and size limits and not be
            // reversed; anything else refuses the whole file.
            if (colon == std::string::npos
                || !cells::ParseCellName(ref.substr(0, colon), range.top, range.left, CReport::MaxRows)
                || !cells::ParseCellName(ref.substr(colon + 1), range.bottom, range.right, CReport::MaxRows)
                || range.right > CReport::MaxCols || range.left > range.right || range.top > range.bottom
                || tooLarge(range.bottom, range.right)) {
                error = "it has a merge \"" + ref + "\" that is not a range within the report's limits";
                return false;
            }
            m_rows = std::max(m_rows, range.bottom);
            m_cols = std::max(m_cols, range.right);
            m_merges.push_back(range);
        } else if (name == u"drawing") {
            // Drawings are reached through the sheet's relations; a drawing whose ID resolves to
            // nothing is ignored.
            const auto target = relations.find(XmlUtf8(reader.Attribute("r:id")));
            if (target != relations.end())
                drawings.push_back(target->second);
        }
    }
    if (!Finish(reader, part, error))
        return false;
    // Drawings are read only after the whole sheet, so that the size checks for pictures allow for
    // all of its cells and merges.
    for (const std::string& drawing : drawings) {
        if (!ReadDrawing(drawing, error))
            return false;
    }
    return true;
}

// Turns each picture anchor in a drawing part into an anchored item at its "from" cell, and lists
// any charts as left out.
bool CWorkbookReader::ReadDrawing(const std::string& part, std::string& error)
{
    std::string xml;
    if (!Part(part, xml, error))
        return false;
    std::map<std::string, std::string> relations;
    if (!Relations(part, relations, error))
        return false;
    CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
    int anchorDepth = 0;
    int row = 0;
    int col = 0;
    bool inFrom = false;
    int fromDepth = 0;
    while (reader.NextStart()) {
        const QStringView name = reader.Name();
        // A new anchor resets the cell; until its "from" is read, row and col stay 0, which makes
        // a picture fail the checks below.
        if (name == u"twoCellAnchor" || name == u"oneCellAnchor") {
            anchorDepth = reader.Depth();
            row = col = 0;
            continue;
        }
        // The col and row children of "from" give the top-left cell; those of the anchor's "to"
        // end are not read.
        if (name == u"from") {
            inFrom = true;
            fromDepth = reader.Depth();
            continue;
        }
        // The first element at the depth of "from" or higher (such as "to") ends the "from" block.
        if (inFrom && reader.Depth() <= fromDepth)
            inFrom = false;
        if (inFrom && name == u"col") {
            // Drawing cells count from zero, while the report counts from one.
            col = reader.Text().trimmed().toInt() + 1;
        } else if (inFrom && name == u"row") {
            row = reader.Text().trimmed().toInt() + 1;
        } else if (anchorDepth && name == u"graphicFrame") {
            m_leftOut.Add("charts", row, col);
        } else if (anchorDepth && name == u"blip") {
            const auto target = relations.find(XmlUtf8(reader.Attribute("r:embed")));
            std::string bytes;
            // Any failure (no cell, a cell past the limits, a dangling relation, an unreadable or
            // oversized image) lists the picture and moves on, so one bad picture does not refuse
            // the file.
            if (row < 1 || col < 1 || row > CReport::MaxRows || col > CReport::MaxCols
                || !CReport::IsAllowedSize(std::max(m_rows, row), std::max(m_cols, col)) || target == relations.end()
                || !m_zip.Read(target->second, bytes, error)
                || static_cast<long long>(bytes.size()) > MaxPictureBytes) {
                m_leftOut.Add("pictures that cannot be read", std::max(row, 0), std::max(col, 0));
                // The zip read may have set error; it is cleared so a later success does not still
                // carry the message.
                error.clear();
                continue;
            }
            m_rows = std::max(m_rows, row);
            m_cols = std::max(m_cols, col);
            // The image bytes are stored as base64 inside the grid's own picture markup, which
            // becomes the item's payload.
            const std::string data = QByteArray::fromStdString(bytes).toBase64().toStdString();
            m_items.push_back({ "picture", row, col,
                "<Cell type='picture' row='" + std::to_string(row) + "' col='" + std::to_string(col) + "' data='" + data
                    + "'/>" });
        }
    }
    return Finish(reader, part, error);
}

// Takes the first sheet entry whose relation resolves, whatever its state, and counts the visible
// sheets so that any beyond the first are listed as left out.
bool CWorkbookReader::Read(CReport& report, std::string& error)
{
    std::map<std::string, std::string> relations;
    if (!Relations("xl/workbook.xml", relations, error))
        return false;
    std::string xml;
    if (!Part("xl/workbook.xml", xml, error))
        return false;
    std::string first;
    int visible = 0;
    {
        CXmlPartReader reader(xml, CXlsxReader::MaxDepth);
        while (reader.NextStart()) {
            if (reader.Name() != u"sheet")
                continue;
            // Only the first sheet found is read; the loop goes on just to count visible sheets.
            if (first.empty()) {
                const auto target = relations.find(XmlUtf8(reader.Attribute("r:id")));
                if (target != relations.end())
                    first = target->second;
            }
            // A sheet with no state attribute is visible.
            if (reader.Attribute("state").isEmpty() || reader.Attribute("state") == u"visible")
                ++visible;
        }
        if (!Finish(reader, "xl/workbook.xml", error))
            return false;
    }
    if (first.empty()) {
        error = "it names no worksheet";
        return false;
    }
    if (visible > 1)
        m_leftOut.Add("every sheet but the first");
    // Shared strings and styles must come before the sheet, because the sheet's cells look both up
    // by index.
    if (!ReadSharedStrings(error) || !ReadStyles(error) || !ReadSheet(first, error))
        return false;

    // The report is built at the final size so every column and row the sheet reached exists
    // before widths, heights and cells are set.
    CReport read(m_rows, m_cols);
    for (int col = 1; col <= m_cols; ++col)
        read.SetColWidth(col, m_defaultWidth);
    // Column runs are clipped to the report's width; columns past its last column are not created.
    for (const Columns& columns : m_widths) {
        for (int col = columns.first; col <= std::min(columns.last, m_cols); ++col)
            read.SetColWidth(col, columns.pixels);
    }
    for (int row = 1; row <= m_rows; ++row) {
        const auto height = m_heights.find(row);
        const int pixels = height == m_heights.end() ? m_defaultHeight : height->second;
        // Heights equal to the report's default are not set.
        if (pixels != CReport::DefaultRowHeight)
            read.SetRowHeight(row, pixels);
    }
    for (ReadCell& cell : m_cells)
        read.LoadCell(cell.row, cell.col, std::move(cell.cell));
    // Merges are applied only after all cells are loaded; a merge that overlaps another refuses
    // the whole file.
    for (const CellRange& merge : m_merges) {
        if (!read.Merge(merge)) {
            error = "its merges overlap";
            return false;
        }
    }
    // Items keep file order, except that a later item at the same cell replaces the earlier one
    // and moves to the end.
    std::vector<AnchoredItem> items;
    for (const AnchoredItem& item : m_items) {
        // One item a cell, as in the grid: the last one wins.
        std::erase_if(items, [&](const AnchoredItem& other) { return other.row == item.row && other.col == item.col; });
        items.push_back(item);
    }
    read.ReplaceItems(std::move(items));
    // The caller's report is replaced only here, after every step has succeeded.
    report = std::move(read);
    return true;
}

} // namespace

// Gathers left-out notes straight into the result; on failure the result and the reader's partial
// state are thrown away and the report stays untouched.
FileResult CXlsxReader::Read(std::string_view bytes, CReport& report)
{
    CZipArchive zip;
    std::string error;
    FileResult result = FileResult::Success();
    // A zip that cannot be opened and a workbook that cannot be read give the same message form,
    // with the reason from whichever failed.
    if (!zip.Open(bytes, error) || !CWorkbookReader(zip, result.leftOut).Read(report, error))
        return FileResult::Failure("The workbook cannot be opened: " + error + ".");
    return result;
}

} // namespace tessel
