/*
 * Reads Plovis chart elements from the grid's XML import into PlovisChart values, checking every
 * attribute, and writes each back as normalized element text. ReadAll gives each Plovis child of
 * the root to a CChartReader, which reads the chart's attributes and then its Series and Data
 * children, stopping at the first bad value. Apply reads everything before it touches the report,
 * then grows the report and swaps the chart items in at once.
 */
#include "outside/tessel/files/PlovisImport.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/files/ImportRoot.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace tessel {
namespace {

// The attributes of the current element by upper-case name.
std::map<std::string, std::string> Attributes(const CXmlDocument& doc)
{
    std::map<std::string, std::string> attributes;
    for (int n = 0;; ++n) {
        const std::string name = doc.GetAttributeName(n);
        if (name.empty())
            break;
        // emplace keeps the first of two names that differ only in case: Row='2' ROW='3' reads as
        // row 2.
        attributes.emplace(AsciiUpper(name), doc.GetAttribute(name.c_str()));
    }
    return attributes;
}

std::string Value(const std::map<std::string, std::string>& attributes, const char* upperName)
{
    const auto found = attributes.find(upperName);
    return found == attributes.end() ? std::string() : found->second;
}

// A finite decimal number, blanks around it allowed.
bool ReadNumber(std::string text, double& value)
{
    const auto notBlank = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    // from_chars does not take a leading plus sign, so "+2.5" is reduced to "2.5" here; only one
    // sign is removed.
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Only text that from_chars consumes completely passes: "12abc" stops early, "1e999" is out of
    // range, and "inf" or "nan" parse but are not finite.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// An optional colour: absent or empty is no colour.
bool ReadOptionalColour(const std::string& text, std::optional<unsigned>& colour)
{
    // An empty text leaves `colour` as it was, which for a fresh chart, series or datum is no
    // colour.
    if (text.empty())
        return true;
    unsigned value = 0;
    if (!ReadColour(text, value))
        return false;
    colour = value;
    return true;
}

// Works on a document positioned on one Plovis element; m_where, set once the cell is known,
// starts every later error message.
class CChartReader {
public:
    explicit CChartReader(CXmlDocument& doc)
        : m_doc(doc)
    {
    }

    // Reads the current element (a Plovis) into `chart`; false with the reason in Error().
    bool Read(PlovisChart& chart)
    {
        const auto attributes = Attributes(m_doc);
        const std::string rowText = Value(attributes, "ROW");
        const std::string colText = Value(attributes, "COL");
        long long row = 0;
        long long col = 0;
        // Row and column are read first, with 1 and the report's limits as bounds, because every
        // later message names the cell.
        if (!ReadInteger(rowText, 1, CReport::MaxRows, row) || !ReadInteger(colText, 1, CReport::MaxCols, col))
            return Fail("A chart has no place in a report (Row='" + rowText + "' Col='" + colText + "').");
        chart.row = static_cast<int>(row);
        chart.col = static_cast<int>(col);
        m_where = "The chart at row " + rowText + ", column " + colText;

        const std::string type = Value(attributes, "TYPE");
        if (!ReadChartKind(type, chart.kind))
            return Fail(m_where + " has an unknown Type '" + type + "'.");
        const std::string layer = Value(attributes, "LAYER");
        // An absent Layer counts as CELL; any other value, in whatever case, refuses the chart.
        if (!layer.empty() && AsciiUpper(layer) != "CELL")
            return Fail(m_where + " asks for Layer '" + layer + "'; charts are drawn in a cell (Layer='CELL').");
        chart.title = Value(attributes, "TITLE");
        chart.legend = Value(attributes, "LEGEND");
        chart.xLabel = Value(attributes, "XLABEL");
        chart.yLabel = Value(attributes, "YLABEL");
        // ReadScale sets its own message, so a failure here returns without calling Fail again.
        if (!ReadScale(attributes, "MAXVALUE", "MaxValue", chart.maxValue)
            || !ReadScale(attributes, "TICKVALUE", "TickValue", chart.tickValue))
            return false;
        if (!ReadOptionalColour(Value(attributes, "BGCOLOR"), chart.background))
            return Fail(m_where + " has a bad bgColor '" + Value(attributes, "BGCOLOR") + "'.");

        // Children other than Series are skipped; each Series is entered and left before its
        // result is checked, so the document is back at the Plovis level afterwards.
        while (m_doc.FindChildElement()) {
            if (AsciiUpper(m_doc.GetChildTagName()) != "SERIES")
                continue;
            m_doc.EnterElement();
            ChartSeries series;
            const bool read = ReadSeries(series);
            m_doc.LeaveElement();
            if (!read)
                return false;
            chart.series.push_back(std::move(series));
        }
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    bool ReadScale(
        const std::map<std::string, std::string>& attributes, const char* upper, const char* name, double& value)
    {
        const std::string text = Value(attributes, upper);
        // An absent or empty scale keeps the default of 0 (chosen from the data); 0 itself is
        // allowed, negatives are not.
        if (text.empty())
            return true;
        if (!ReadNumber(text, value) || value < 0)
            return Fail(m_where + " has a bad " + name + " '" + text + "' (a number of at least 0).");
        return true;
    }

    bool ReadSeries(ChartSeries& series)
    {
        const auto attributes = Attributes(m_doc);
        series.label = Value(attributes, "LABEL");
        series.legend = Value(attributes, "LEGEND");
        if (!ReadOptionalColour(Value(attributes, "COLOR"), series.colour))
            return Fail(m_where + " has a series with a bad color '" + Value(attributes, "COLOR") + "'.");
        while (m_doc.FindChildElement()) {
            if (AsciiUpper(m_doc.GetChildTagName()) != "DATA")
                continue;
            m_doc.EnterElement();
            // Only the Data element's attributes are used, so it is left at once and anything
            // nested in it is ignored.
            const auto data = Attributes(m_doc);
            m_doc.LeaveElement();
            ChartDatum datum;
            datum.legend = Value(data, "LEGEND");
            const std::string value = Value(data, "VALUE");
            // A Data without a value attribute fails here, since an empty text is not a number.
            if (!ReadNumber(value, datum.value))
                return Fail(m_where + " has a Data element with a bad value '" + value + "'.");
            if (!ReadOptionalColour(Value(data, "COLOR"), datum.colour))
                return Fail(m_where + " has a Data element with a bad color '" + Value(data, "COLOR") + "'.");
            series.data.push_back(std::move(datum));
        }
        return true;
    }

    bool Fail(std::string error)
    {
        m_error = std::move(error);
        return false;
    }

    CXmlDocument& m_doc;
    std::string m_where;
    std::string m_error;
};

// Appends ` name='value'`; an empty value is left out when `optional`.
void Attribute(std::string& xml, const char* name, const std::string& value, bool optional = false)
{
    if (optional && value.empty())
        return;
    // The value goes through markup::EncodeValue before it is quoted; a required empty value is
    // still written as name=''.
    xml += std::string(" ") + name + "='" + markup::EncodeValue(value) + "'";
}

// The shortest decimal text that reads back as the same number.
std::string NumberText(double value)
{
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same double, e.g.
    // 0.1 as "0.1"; "0" is only a fallback.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// Moves the document to its <Orlan> or <Tessel> root.
bool FindRoot(CXmlDocument& doc, const std::string& text)
{
    if (doc.FindElement("Orlan"))
        return true;
    // After a failed search for <Orlan> the text is loaded again, so the search for <Tessel>
    // starts on a freshly loaded document.
    doc.Load(text.c_str());
    return doc.FindElement("Tessel");
}

} // namespace

FileResult CPlovisImport::ReadAll(
    std::string_view xml, std::vector<PlovisChart>& charts, std::vector<std::string>& elements)
{
    // The view is copied into a string because the parser is given a terminated C string.
    const std::string text(xml);
    CXmlDocument doc;
    if (!doc.Load(text.c_str()))
        return FileResult::Failure("The imported XML cannot be read: " + doc.GetError());
    if (!FindRoot(doc, text))
        return FileResult::Failure("The imported XML has no <Orlan> or <Tessel> root.");
    // Only Plovis children of the root are read, in document order; the first bad one ends the
    // whole read with its reader's message.
    while (doc.FindChildElement()) {
        if (AsciiUpper(doc.GetChildTagName()) != "PLOVIS")
            continue;
        doc.EnterElement();
        PlovisChart chart;
        CChartReader reader(doc);
        const bool read = reader.Read(chart);
        doc.LeaveElement();
        if (!read)
            return FileResult::Failure(reader.Error());
        // Each chart is kept as Write's text of it, so the stored item holds only the attributes
        // Write knows, whatever extras the import had.
        elements.push_back(Write(chart));
        charts.push_back(std::move(chart));
    }
    return FileResult::Success();
}

std::string CPlovisImport::Write(const PlovisChart& chart)
{
    std::string xml = "<Plovis";
    Attribute(xml, "Type", ChartKindText(chart.kind));
    Attribute(xml, "Layer", "CELL");
    Attribute(xml, "Row", std::to_string(chart.row));
    Attribute(xml, "Col", std::to_string(chart.col));
    Attribute(xml, "Title", chart.title, true);
    Attribute(xml, "Legend", chart.legend, true);
    // A scale of 0 is left out, and reading it back yields 0 again, so the chart round-trips.
    if (chart.maxValue > 0)
        Attribute(xml, "MaxValue", NumberText(chart.maxValue));
    if (chart.tickValue > 0)
        Attribute(xml, "TickValue", NumberText(chart.tickValue));
    Attribute(xml, "xLabel", chart.xLabel, true);
    Attribute(xml, "yLabel", chart.yLabel, true);
    if (chart.background)
        Attribute(xml, "bgColor", ColourText(*chart.background));
    // A chart with no series closes itself as <Plovis .../>; a series with no data is still
    // written as an opening and closing tag pair.
    if (chart.series.empty())
        return xml + "/>";
    xml += ">";
    for (const ChartSeries& series : chart.series) {
        xml += "<Series";
        Attribute(xml, "Label", series.label, true);
        if (series.colour)
            Attribute(xml, "color", ColourText(*series.colour));
        Attribute(xml, "Legend", series.legend, true);
        xml += ">";
        for (const ChartDatum& datum : series.data) {
            xml += "<Data";
            Attribute(xml, "value", NumberText(datum.value));
            if (datum.colour)
                Attribute(xml, "color", ColourText(*datum.colour));
            Attribute(xml, "Legend", datum.legend, true);
            xml += "/>";
        }
        xml += "</Series>";
    }
    return xml + "</Plovis>";
}

FileResult CPlovisImport::Apply(std::string_view xml, CReport& report)
{
    std::vector<PlovisChart> charts;
    std::vector<std::string> elements;
    // Every chart is read and checked before the report is touched, so one bad chart leaves the
    // report unchanged.
    if (FileResult read = ReadAll(xml, charts, elements); !read)
        return read;
    if (charts.empty())
        return FileResult::Success();
    // The report is grown to take charts beyond it before any item is placed; a refusal is
    // returned as it is.
    if (FileResult grown = GrowForImport(report, charts, "charts"); !grown)
        return grown;
    std::vector<AnchoredItem> items = report.Items();
    for (std::size_t n = 0; n < charts.size(); ++n) {
        const PlovisChart& chart = charts[n];
        // Whatever item sits on the chart's cell, including a chart placed earlier in this import,
        // is dropped first: with two charts at row 2, column 2 only the second stays.
        std::erase_if(items, [&](const AnchoredItem& item) { return item.row == chart.row && item.col == chart.col; });
        items.push_back({ "chart", chart.row, chart.col, elements[n] });
    }
    report.ReplaceItems(std::move(items));
    return FileResult::Success();
}

FileResult CPlovisImport::Read(std::string_view element, PlovisChart& chart)
{
    // Wrapped, so that the chart is a child whose tag can be asked for.
    const std::string text = "<Orlan>" + std::string(element) + "</Orlan>";
    CXmlDocument doc;
    if (!doc.Load(text.c_str()))
        return FileResult::Failure("The chart cannot be read: " + doc.GetError());
    // Only the first child is looked at; it must be a Plovis element, in any letter case.
    if (!doc.FindElement("Orlan") || !doc.FindChildElement() || AsciiUpper(doc.GetChildTagName()) != "PLOVIS")
        return FileResult::Failure("The chart is not a <Plovis> element.");
    doc.EnterElement();
    CChartReader reader(doc);
    if (!reader.Read(chart))
        return FileResult::Failure(reader.Error());
    return FileResult::Success();
}

} // namespace tessel
