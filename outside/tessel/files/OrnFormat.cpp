/*
 * Reads and writes the grid's own report text: a TesselReport root whose attributes give version,
 * size, back colour and options, followed by flat Row, Col, Merge, Cell, Item and Bindings
 * elements. Reading streams through CXmlStream in OrnReader. It builds a local CReport, sized from
 * the root before any child is read, and moves it into the caller's report only when every element
 * was valid. A bad element records its message in m_error, which ends the loop. Writing emits the
 * same element kinds in a fixed order, with rows and columns only when their size is not the
 * default.
 */
#include "outside/tessel/files/OrnFormat.h"

#include "common/markup/ScanToken.h"
#include "common/markup/XmlStream.h"
#include "outside/tessel/files/CellAttributes.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/model/Report.h"

#include <cstring>

namespace tessel {

namespace {

// Written by Write and matched in Read through markup::NameMatches.
constexpr const char* RootName = "TesselReport";

// Reads the elements of one report as they come, keeping none of the text's
// structure: a report of millions of cells costs the report itself. The
// first failure wins.
class OrnReader {
public:
    explicit OrnReader(std::string_view bytes)
        : m_xml(bytes)
    {
    }

    // The order matters: root name, version, then size, which must come before any child because
    // children are checked against the report's rows and columns. Colour, options and children
    // follow.
    FileResult Run(CReport& report)
    {
        if (m_xml.Next() != CXmlStream::Start)
            return Unreadable();
        if (!markup::NameMatches(m_xml.Name(), RootName))
            return FileResult::Failure("This is not a report of the grid: its root element is not <TesselReport>.");
        FileResult version = CheckVersion();
        if (!version)
            return version;
        long long rows = 0;
        long long cols = 0;
        std::string rowsText = m_xml.Attribute("rows");
        std::string colsText = m_xml.Attribute("cols");
        // Example: rows='0' or a missing cols fails, and so does a size inside both per-axis
        // limits whose product IsAllowedSize refuses.
        if (!ReadInteger(rowsText, 1, CReport::MaxRows, rows) || !ReadInteger(colsText, 1, CReport::MaxCols, cols)
            || !CReport::IsAllowedSize(rows, cols))
            return FileResult::Failure("The report's size (" + rowsText + " rows, " + colsText
                + " columns) is missing or larger than the grid allows (" + std::to_string(CReport::MaxRows) + " rows, "
                + std::to_string(CReport::MaxCols) + " columns, " + std::to_string(CReport::MaxCells) + " cells).");
        CReport read(static_cast<int>(rows), static_cast<int>(cols));
        std::string back = m_xml.Attribute("backColor");
        if (!back.empty()) {
            unsigned colour = 0;
            if (!ReadColour(back, colour))
                return Bad("backColor", back);
            read.SetBackColour(colour);
        }
        COptions options;
        options.SetOptions(UnescapeText(m_xml.Attribute("options")));
        read.ReplaceOptions(options);

        // The root's children, one at a time; what they hold is skipped.
        for (CXmlStream::Token token = m_xml.Next(); m_error.empty(); token = m_xml.Next()) {
            if (token == CXmlStream::Error)
                return Unreadable();
            if (token != CXmlStream::Start)
                break; // the root's end
            std::string_view tag = m_xml.Name();
            // Unknown tags do nothing here and are passed over by Skip below.
            if (tag == "Cell")
                ReadCell(read);
            else if (tag == "Row" || tag == "Col")
                ReadSize(read, tag == "Row");
            else if (tag == "Merge")
                ReadMerge(read);
            else if (tag == "Item")
                ReadItem(read);
            else if (tag == "Bindings")
                read.SetBindings(UnescapeText(m_xml.Attribute("xml")));
            // Skip passes over the element's content, so nested elements are never read as root
            // children.
            if (!m_xml.Skip())
                return Unreadable();
        }
        if (!m_error.empty())
            return FileResult::Failure(m_error);
        report = std::move(read);
        return FileResult::Success();
    }

private:
    FileResult Unreadable() { return FileResult::Failure("The report cannot be read: " + m_xml.Why()); }

    // Only the part before the first dot is checked: '2.5' reads as major 2, and a version without
    // a dot is all major. A larger major is refused, and any minor is accepted.
    FileResult CheckVersion()
    {
        std::string version = m_xml.Attribute("version");
        size_t dot = version.find('.');
        long long major = 0;
        if (!ReadInteger(std::string_view(version).substr(0, dot), 0, 1'000'000, major))
            return FileResult::Failure("The report has no readable format version (\"" + version + "\").");
        if (major > COrnFormat::MajorVersion)
            return FileResult::Failure("The report was written in format version " + version
                + " by a newer grid; this grid reads version " + std::to_string(COrnFormat::MajorVersion) + ".x.");
        return FileResult::Success();
    }

    FileResult Bad(const std::string& what, const std::string& value)
    {
        return FileResult::Failure("The report holds a bad value for " + what + ": \"" + value + "\".");
    }

    void Fail(const std::string& element, const std::string& why)
    {
        if (m_error.empty())
            m_error = "The report holds a bad <" + element + "> element: " + why + ".";
    }

    // Reads a whole-number attribute within low to high. A value that ReadInteger refuses records
    // a failure for the element and returns false.
    bool Integer(const char* name, long long low, long long high, long long& value, const char* element)
    {
        std::string text = m_xml.Attribute(name);
        if (ReadInteger(text, low, high, value))
            return true;
        Fail(element, std::string(name) + "='" + text + "'");
        return false;
    }

    // Row and col are checked against the report's size first. Then every attribute, row and col
    // included, goes through ReadCellAttribute onto a freshly reset m_cell.
    void ReadCell(CReport& report)
    {
        long long row = 0;
        long long col = 0;
        if (!Integer("row", 1, report.Rows(), row, "Cell") || !Integer("col", 1, report.Cols(), col, "Cell"))
            return;
        m_cell = Cell {};
        for (size_t n = 0; n < m_xml.AttributeCount(); ++n) {
            m_name.assign(m_xml.AttributeName(n));
            std::string raw = m_xml.AttributeValue(n);
            if (!ReadCellAttribute(m_cell, m_name, raw)) {
                Fail("Cell",
                    m_name + "='" + raw + "' at row " + std::to_string(row) + ", column " + std::to_string(col));
                return;
            }
        }
        report.LoadCell(static_cast<int>(row), static_cast<int>(col), m_cell);
    }

    void ReadSize(CReport& report, bool isRow)
    {
        const char* element = isRow ? "Row" : "Col";
        long long index = 0;
        long long size = 0;
        // Sizes run from 0 to MaxSize, so 0 is accepted.
        if (!Integer("index", 1, isRow ? report.Rows() : report.Cols(), index, element)
            || !Integer(isRow ? "height" : "width", 0, CReport::MaxSize, size, element))
            return;
        if (isRow)
            report.SetRowHeight(static_cast<int>(index), static_cast<int>(size));
        else
            report.SetColWidth(static_cast<int>(index), static_cast<int>(size));
    }

    void ReadMerge(CReport& report)
    {
        long long top = 0;
        long long left = 0;
        long long bottom = 0;
        long long right = 0;
        // Bottom and right are bounded below by top and left, so an inverted range fails as a bad
        // attribute before Merge is tried.
        if (!Integer("top", 1, report.Rows(), top, "Merge") || !Integer("left", 1, report.Cols(), left, "Merge")
            || !Integer("bottom", top, report.Rows(), bottom, "Merge")
            || !Integer("right", left, report.Cols(), right, "Merge"))
            return;
        CellRange range { static_cast<int>(top), static_cast<int>(left), static_cast<int>(bottom),
            static_cast<int>(right) };
        if (!report.Merge(range))
            Fail("Merge", "it covers one cell or overlaps another merge");
    }

    void ReadItem(CReport& report)
    {
        long long row = 0;
        long long col = 0;
        if (!Integer("row", 1, report.Rows(), row, "Item") || !Integer("col", 1, report.Cols(), col, "Item"))
            return;
        AnchoredItem item { UnescapeText(m_xml.Attribute("kind")), static_cast<int>(row), static_cast<int>(col),
            UnescapeText(m_xml.Attribute("xml")) };
        if (!report.AddItem(item))
            Fail("Item", "it has no kind");
    }

    CXmlStream m_xml;
    std::string m_error;
    Cell m_cell; // reused from cell to cell
    std::string m_name;
};

} // namespace

// A NUL byte anywhere refuses the text before any parsing.
FileResult COrnFormat::Read(std::string_view bytes, CReport& report) const
{
    if (bytes.find('\0') != std::string_view::npos)
        return FileResult::Failure("This is not a report of the grid: the file holds binary data.");
    return OrnReader(bytes).Run(report);
}

// Builds the whole text in bytes, replacing what it held; this method always returns success.
FileResult COrnFormat::Write(const CReport& report, std::string& bytes) const
{
    std::string& out = bytes;
    out.clear();
    // The reservation estimates about 48 bytes per stored cell plus a header; the string still
    // grows if that is short.
    out.reserve(256 + report.StoredCellCount() * 48);
    out += "<?xml version='1.0' encoding='gb2312'?>\r\n<";
    out += RootName;
    AppendAttribute(out, "version", std::to_string(MajorVersion) + "." + std::to_string(MinorVersion));
    AppendAttribute(out, "rows", report.Rows());
    AppendAttribute(out, "cols", report.Cols());
    // backColor is written only when it differs from DefaultColour, and Read changes the colour
    // only when the attribute is present.
    if (report.BackColour() != DefaultColour)
        AppendAttribute(out, "backColor", ColourText(report.BackColour()));
    AppendAttribute(out, "options", report.Options().ToText());
    out += ">\r\n";
    // Only rows and columns off the default size are written, so the rest rely on the size a newly
    // constructed report gives them.
    for (int row = 1; row <= report.Rows(); ++row) {
        if (report.RowHeight(row) != CReport::DefaultRowHeight) {
            out += "<Row";
            AppendAttribute(out, "index", row);
            AppendAttribute(out, "height", report.RowHeight(row));
            out += "/>\r\n";
        }
    }
    for (int col = 1; col <= report.Cols(); ++col) {
        if (report.ColWidth(col) != CReport::DefaultColWidth) {
            out += "<Col";
            AppendAttribute(out, "index", col);
            AppendAttribute(out, "width", report.ColWidth(col));
            out += "/>\r\n";
        }
    }
    for (const CellRange& merge : report.Merges()) {
        out += "<Merge";
        AppendAttribute(out, "top", merge.top);
        AppendAttribute(out, "left", merge.left);
        AppendAttribute(out, "bottom", merge.bottom);
        AppendAttribute(out, "right", merge.right);
        out += "/>\r\n";
    }
    // Each stored cell becomes one Cell element: AppendCellAttributes writes its attributes, and
    // ReadCellAttribute reads them back.
    report.ForEachCell([&](int row, int col, const Cell& cell) {
        out += "<Cell";
        AppendAttribute(out, "row", row);
        AppendAttribute(out, "col", col);
        AppendCellAttributes(out, cell);
        out += "/>\r\n";
    });
    for (const AnchoredItem& item : report.Items()) {
        out += "<Item";
        AppendAttribute(out, "kind", item.kind);
        AppendAttribute(out, "row", item.row);
        AppendAttribute(out, "col", item.col);
        AppendAttribute(out, "xml", item.xml);
        out += "/>\r\n";
    }
    // Bindings is written only when non-empty, and its text goes in an xml attribute.
    if (!report.Bindings().empty()) {
        out += "<Bindings";
        AppendAttribute(out, "xml", report.Bindings());
        out += "/>\r\n";
    }
    out += "</";
    out += RootName;
    out += ">\r\n";
    return FileResult::Success();
}

} // namespace tessel
