/*
 * Saves the shared sample report as HTML, Spreadsheet XML and xlsx and reads each output back to
 * check it. The HTML page and the Spreadsheet XML workbook are parsed with CXmlDocument, walked
 * with Children and Restart and checked attribute by attribute. The xlsx members are unpacked and
 * checked the same way and by raw substrings. A large report checks that the xlsx writer's
 * row-by-row path keeps everything, and a last test confirms that the two formats without a reader
 * refuse to open.
 */
#include "common/markup/XmlDocument.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/files/XlsxFormat.h"
#include "platform/base/CodePage.h"
#include "tests/outside/tessel/files/ReportSample.h"
#include "tests/outside/tessel/files/Unzipped.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace tessel {
namespace {

std::string Utf8(const char* ansi)
{
    return base::AnsiToUtf8(ansi);
}

// The result is only EXPECTed, so on a failed save the caller still gets the path and goes on.
std::string Saved(const std::string& name, const CReport& report, const ::test::TempSuiteRoot& folder)
{
    std::string path = folder.String() + "/" + name;
    FileResult result = CReportFiles::Save(path, report);
    EXPECT_TRUE(result) << result.error;
    return path;
}

// Starts the walk over the current element's children again.
void Restart(CXmlDocument& doc)
{
    doc.LeaveElement();
    doc.EnterElement();
}

// The named attributes of every child element `tag` of the current element.
using Attributes = std::map<std::string, std::string>;

// Each FindChildElement call moves on to the next matching child, so the loop collects them in
// document order. The tests compare an attribute an element lacks against "". The walk is used up
// afterwards, so Restart is needed before walking the same children again.
std::vector<Attributes> Children(CXmlDocument& doc, const char* tag, std::initializer_list<const char*> names)
{
    std::vector<Attributes> found;
    while (doc.FindChildElement(tag)) {
        Attributes a;
        for (const char* name : names)
            a[name] = doc.GetChildAttribute(name);
        found.push_back(a);
    }
    return found;
}

TEST(HtmlExport, WritesATableWithSpansStylesAndText)
{
    ::test::TempSuiteRoot folder;
    // The upper-case extensions here and below show that the format is chosen whatever the letter
    // case of the name.
    std::string page = ::test::ReadFile(Saved("report.HTML", test::SampleReport(), folder));
    ASSERT_NE(page.find("<meta charset=\"utf-8\"/>"), std::string::npos);
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(page.c_str())) << doc.GetError();
    ASSERT_TRUE(doc.FindElement("html"));
    ASSERT_TRUE(doc.FindChildElement("body"));
    doc.EnterElement();
    ASSERT_TRUE(doc.FindChildElement("table"));
    doc.EnterElement();
    EXPECT_EQ(doc.GetAttribute("style"), "background-color:#F0F0F0;");
    // One col element per report column; the 120px of the second column is the same width that the
    // Spreadsheet XML test finds as 90.00.
    std::vector<Attributes> cols = Children(doc, "col", { "style" });
    ASSERT_EQ(cols.size(), 6u);
    EXPECT_EQ(cols[1]["style"], "width:120px;");
    Restart(doc);
    std::vector<Attributes> rows = Children(doc, "tr", { "style" });
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]["style"], "height:40px;");
    // A row of height 0 also gets display:none, so it stays hidden in the page.
    EXPECT_EQ(rows[7]["style"], "height:0px;display:none;");

    // Row 1: the title merged over three columns, then three cells.
    Restart(doc);
    ASSERT_TRUE(doc.FindChildElement("tr"));
    doc.EnterElement();
    // The title is one td with colspan 3. Its rowspan comes back empty because the merge covers a
    // single row.
    std::vector<Attributes> first = Children(doc, "td", { "colspan", "rowspan", "style" });
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0]["colspan"], "3");
    EXPECT_EQ(first[0]["rowspan"], "");
    // The style string is compared byte for byte, so the writer must keep this order of properties
    // and write the font name as raw UTF-8.
    const char* expectedStyle = "text-align:center;vertical-align:bottom;font-family:'\xE9\xBB\x91\xE4\xBD\x93';"
                                "font-size:14pt;font-weight:bold;font-style:italic;text-decoration:underline;"
                                "color:#FF0000;background-color:#FFE7DD;border-left:1px solid #000000;"
                                "border-bottom:2px solid #00FF00;";
    EXPECT_EQ(first[0]["style"], expectedStyle);
    doc.LeaveElement();
    EXPECT_NE(page.find(">" + Utf8("季度报表") + "</td>"), std::string::npos);
    // Escaping in text: <, &, ' and " become entities and a newline becomes <br/>, while a tab and
    // a backslash pass through unchanged.
    EXPECT_NE(page.find(">a&lt;b &amp; &apos;c&apos; &quot;d&quot;<br/>next\tline \\ end</td>"), std::string::npos);
    // A cell with a link is wrapped in an anchor whose href keeps its & escaped.
    EXPECT_NE(page.find("<a href=\"http://127.0.0.1/a?b=1&amp;c=2\">15</a>"), std::string::npos);
    // A merge over three rows and three columns gets both spans, rowspan first.
    EXPECT_NE(page.find("rowspan=\"3\" colspan=\"3\""), std::string::npos);
}

TEST(SpreadsheetXmlExport, WritesValuesFormulasMergesAndStyles)
{
    ::test::TempSuiteRoot folder;
    std::string book = ::test::ReadFile(Saved("report.Xls", test::SampleReport(), folder));
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(book.c_str())) << doc.GetError();
    ASSERT_TRUE(doc.FindElement("Workbook"));
    ASSERT_TRUE(doc.FindChildElement("Worksheet"));
    doc.EnterElement();
    ASSERT_TRUE(doc.FindChildElement("Table"));
    doc.EnterElement();
    // The count is the report's eight rows, the hidden one included.
    EXPECT_EQ(doc.GetAttribute("ss:ExpandedRowCount"), "8");
    std::vector<Attributes> columns = Children(doc, "Column", { "ss:Index", "ss:Width" });
    ASSERT_EQ(columns.size(), 6u);
    // Widths are written with two decimals.
    EXPECT_EQ(columns[1]["ss:Width"], "90.00");

    // Keys join the Row's ss:Index and the Cell's, so each lookup below needs both to be written
    // for the cell it names. operator[] on a missing key inserts an empty entry, which is why the
    // covered cell is checked with count.
    std::map<std::string, Attributes> cells; // "row,col"
    Restart(doc);
    while (doc.FindChildElement("Row")) {
        std::string row = doc.GetChildAttribute("ss:Index");
        // The Row is entered to walk its cells and left again, so the next FindChildElement looks
        // at rows.
        doc.EnterElement();
        for (Attributes& cell : Children(
                 doc, "Cell", { "ss:Index", "ss:MergeAcross", "ss:MergeDown", "ss:Formula", "ss:StyleID", "ss:HRef" }))
            cells[row + "," + cell["ss:Index"]] = cell;
        doc.LeaveElement();
    }
    // MergeAcross counts the extra columns, so the title over three columns gives 2.
    EXPECT_EQ(cells["1,1"]["ss:MergeAcross"], "2");
    EXPECT_FALSE(cells["1,1"]["ss:StyleID"].empty());
    // The formula is in R1C1 form relative to its cell: from row 4, R[-2]C to R[-1]C names rows 2
    // and 3 of the same column, the A2:A3 of the xlsx test.
    EXPECT_EQ(cells["4,1"]["ss:Formula"], "=SUM(R[-2]C:R[-1]C)*2");
    EXPECT_EQ(cells["4,1"]["ss:HRef"], "http://127.0.0.1/a?b=1&c=2");
    EXPECT_EQ(cells["5,2"]["ss:MergeAcross"], "2");
    EXPECT_EQ(cells["5,2"]["ss:MergeDown"], "2");
    // Cells inside a merge other than its top-left one are not written.
    EXPECT_EQ(cells.count("6,3"), 0u); // covered by the merge
    EXPECT_EQ(cells["6,6"]["ss:StyleID"].empty(), false);

    EXPECT_NE(book.find("<Data ss:Type=\"Number\">10</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"Number\">-2.5</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"Number\">15</Data>"), std::string::npos);
    EXPECT_NE(book.find("<Data ss:Type=\"String\">" + Utf8("季度报表") + "</Data>"), std::string::npos);
    // Here a newline in text becomes &#10; instead of the HTML page's <br/>.
    EXPECT_NE(book.find("&quot;d&quot;&#10;next"), std::string::npos);
    EXPECT_NE(book.find("<Interior ss:Color=\"#000000\" ss:Pattern=\"Solid\"/>"), std::string::npos);
}

TEST(XlsxExport, WritesAWorkbookWhoseSheetHoldsTheReport)
{
    ::test::TempSuiteRoot folder;
    std::string path = Saved("report.XLSX", test::SampleReport(), folder);
    // Unzipped gives an empty string when it finds no such member, which the ASSERT below reports.
    std::string sheet = test::Unzipped(path, "xl/worksheets/sheet1.xml");
    std::string strings = test::Unzipped(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.empty()) << "unzip found no sheet in " << path;
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(sheet.c_str())) << doc.GetError();
    ASSERT_TRUE(doc.FindElement("worksheet"));

    std::map<std::string, Attributes> cells; // by reference "A4"
    std::map<std::string, Attributes> rows;
    // Cells and row attributes are gathered from sheetData first; mergeCells is a later sibling of
    // it.
    ASSERT_TRUE(doc.FindChildElement("sheetData"));
    doc.EnterElement();
    while (doc.FindChildElement("row")) {
        rows[doc.GetChildAttribute("r")]
            = { { "ht", doc.GetChildAttribute("ht") }, { "hidden", doc.GetChildAttribute("hidden") } };
        doc.EnterElement();
        for (Attributes& cell : Children(doc, "c", { "r", "t", "s" }))
            cells[cell["r"]] = cell;
        doc.LeaveElement();
    }
    // Leaving sheetData is what lets FindChildElement reach mergeCells at the worksheet level.
    doc.LeaveElement();
    // Text goes into the shared strings table, so A1 has t="s", while the number in A2 carries no
    // type.
    EXPECT_EQ(cells["A1"]["t"], "s");
    EXPECT_FALSE(cells["A1"]["s"].empty());
    EXPECT_EQ(cells["A2"]["t"], "");
    // The first row, 40px high in the HTML page, has ht 30 here.
    EXPECT_EQ(rows["1"]["ht"], "30");
    // The zero-height eighth row is written as hidden.
    EXPECT_EQ(rows["8"]["hidden"], "1");
    std::vector<std::string> merges;
    if (doc.FindChildElement("mergeCells")) {
        doc.EnterElement();
        for (Attributes& merge : Children(doc, "mergeCell", { "ref" }))
            merges.push_back(merge["ref"]);
        doc.LeaveElement();
    }
    // Merges are written as A1-style ranges: B5:D7 is the 3 by 3 merge that starts at row 5,
    // column 2.
    EXPECT_EQ(merges, (std::vector<std::string> { "A1:C1", "B5:D7" }));

    EXPECT_NE(sheet.find("<c r=\"A2\"><v>10</v></c>"), std::string::npos);
    EXPECT_NE(sheet.find("<f>SUM(A2:A3)*2</f><v>15</v>"), std::string::npos);
    EXPECT_NE(strings.find(Utf8("季度报表")), std::string::npos);
    // Shared strings escape < and & but leave apostrophes and quotes as they are, unlike the HTML
    // page.
    EXPECT_NE(strings.find("a&lt;b &amp; 'c' \"d\""), std::string::npos) << strings;
}

TEST(XlsxExport, ALargeReportWrittenRowByRowKeepsSizesMergesAndEveryCell)
{
    ::test::TempSuiteRoot folder;
    // rows × 4 cells is at least RowByRowCells + 37 (the division drops at most 3 cells, then 40
    // are added), so the report goes past that count.
    const int rows = static_cast<int>(CXlsxFormat::RowByRowCells / 4) + 10;
    CReport report(rows, 4);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= 4; ++col)
            report.SetText(row, col, std::to_string(row * 10 + col));
    }
    report.SetText(3, 1, "merged title");
    report.Merge({ 3, 1, 3, 3 });
    report.SetRowHeight(2, 40);
    // Height 0 hides the next-to-last row.
    report.SetRowHeight(rows - 1, 0);
    report.SetText(rows, 2, "the last text");
    report.SetFormula(rows, 4, "A" + std::to_string(rows) + "*2");
    std::string path = Saved("large.xlsx", report, folder);
    std::string sheet = test::Unzipped(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.empty()) << "unzip found no sheet in " << path;
    const std::string last = std::to_string(rows);
    // Each piece only has to appear somewhere in the sheet. The last one is the formula in the
    // last row, which doubles the rows*10+1 held in its column A.
    const std::string expected[] = {
        "<row r=\"2\" ht=\"30\" customHeight=\"1\">", // 40 pixels
        "<c r=\"A2\"><v>21</v></c>", // a row's height comes before its cells, not after
        "merged title",
        "<mergeCell ref=\"A3:C3\"/>",
        "the last text",
        "<c r=\"A" + last + "\"><v>" + std::to_string(rows * 10 + 1) + "</v></c>",
        "<f>A" + last + "*2</f><v>" + std::to_string((rows * 10 + 1) * 2) + "</v>",
    };
    for (const std::string& part : expected)
        EXPECT_NE(sheet.find(part), std::string::npos) << part;
    // hidden="1" is searched for only in that row's start tag, from its opening to its first '>'.
    const size_t hiddenRow = sheet.find("<row r=\"" + std::to_string(rows - 1) + "\"");
    ASSERT_NE(hiddenRow, std::string::npos);
    EXPECT_NE(sheet.substr(hiddenRow, sheet.find('>', hiddenRow) - hiddenRow).find("hidden=\"1\""), std::string::npos);
    // Every row is there: nothing written out of order was dropped.
    size_t rowCount = 0;
    // Searching for "<row " with its trailing space skips any other element whose name starts with
    // row.
    for (size_t at = sheet.find("<row "); at != std::string::npos; at = sheet.find("<row ", at + 1))
        ++rowCount;
    EXPECT_EQ(rowCount, static_cast<size_t>(rows));
}

TEST(ExportFormats, AreNotOpenedAndSayWhy)
{
    ::test::TempSuiteRoot folder;
    // HTML and Spreadsheet XML can be written but not read: Open must fail, say so, and leave the
    // 2 by 2 report with its two rows.
    for (const char* name : { "r.htm", "r.xls" }) {
        std::string path = Saved(name, test::SampleReport(), folder);
        CReport report(2, 2);
        FileResult result = CReportFiles::Open(path, report);
        EXPECT_FALSE(result) << name;
        EXPECT_NE(result.error.find("but not open"), std::string::npos) << result.error;
        EXPECT_EQ(report.Rows(), 2);
    }
}

} // namespace
} // namespace tessel
