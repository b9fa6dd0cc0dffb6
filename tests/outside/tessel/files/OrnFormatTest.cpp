/*
 * Checks the grid's own file format through COrnFormat and CReportFiles. There are three checks: a
 * Write and Read round trip of the sample report, a stored fixture read field by field, and a list
 * of broken files. Each broken file is read over a copy of the sample report, and the test demands
 * that the report is then exactly as before, so a refused read may leave no partial change.
 */
#include "outside/tessel/files/OrnFormat.h"
#include "outside/tessel/files/ReportFiles.h"
#include "tests/outside/tessel/files/ReportSample.h"
#include "tests/support/FileContent.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(OrnFormat, KeepsEverythingOfTheReport)
{
    CReport sample = test::SampleReport();
    std::string bytes;
    // Reading goes into a default report, so nothing of the sample is carried over except what the
    // bytes hold.
    ASSERT_TRUE(COrnFormat().Write(sample, bytes));
    CReport read;
    FileResult result = COrnFormat().Read(bytes, read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(read.SameContent(sample));
    // Writing what was read gives the same bytes: nothing drifts.
    std::string again;
    COrnFormat().Write(read, again);
    EXPECT_EQ(again, bytes);
}

TEST(OrnFormat, ReadsTheFixtureAndSkipsWhatALaterVersionAdded)
{
    CReport report;
    // Open chooses the reader by the .orn extension; the fixture directory comes from the
    // PLINTH_TESSEL_FIXTURES macro.
    FileResult result = CReportFiles::Open(PLINTH_TESSEL_FIXTURES "/sample.orn", report);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(report.Rows(), 5);
    EXPECT_EQ(report.Cols(), 4);
    EXPECT_EQ(report.BackColour(), RGB(0xFF, 0xE7, 0xDD));
    // Options are kept as text: Number parses one, GetOption returns it as written.
    EXPECT_EQ(report.Options().Number("NotScrollRows"), 1);
    EXPECT_EQ(report.Options().GetOption("PrintFullPage"), "TRUE");
    EXPECT_EQ(report.RowHeight(1), 36);
    // Width 0 means the second column is hidden.
    EXPECT_EQ(report.ColWidth(2), 0);
    // AreaAt on any cell of a merge gives the whole merge, here the title across all four columns.
    EXPECT_EQ(report.AreaAt(1, 3), (CellRange { 1, 1, 1, 4 }));
    const Cell& title = report.CellAt(1, 1);
    EXPECT_EQ(title.text, "销售报表");
    EXPECT_EQ(title.format.fontName, "宋体");
    EXPECT_EQ(title.format.fontSize, 16);
    EXPECT_TRUE(title.format.bold);
    EXPECT_EQ(title.format.hAlign, HAlign::Centre);
    EXPECT_EQ(title.format.fontColour, RGB(0xFF, 0, 0));
    EXPECT_EQ(report.CellAt(3, 1).format.bottom, (Border { 2, RGB(0, 0, 0xFF) }));
    EXPECT_EQ(report.DisplayText(4, 1), "20");
    EXPECT_EQ(report.CellAt(4, 1).type, "NUM-FINANCIAL-MONEYUP");
    EXPECT_EQ(report.CellAt(4, 1).alias, "Total");
    EXPECT_TRUE(report.CellAt(4, 1).readOnly);
    // Text holding a newline, &, a backslash and quotes must come back intact after reading.
    EXPECT_EQ(report.CellAt(2, 3).text, "line one\nline two & a \\ 'quote'");
    EXPECT_EQ(report.CellAt(2, 3).url, "http://127.0.0.1/");
    ASSERT_EQ(report.Items().size(), 1u);
    // Items and bindings are kept as the XML text the file holds.
    EXPECT_EQ(report.Items()[0].xml, "<Plovis Type='PIE'/>");
    EXPECT_EQ(report.Bindings(), "<Orlan><AliasSet Name='A'><Alias Name='Total' Row='4' Col='1'/></AliasSet></Orlan>");
}

struct BadFile {
    const char* name;
    std::string text;
    const char* error; // a part of the message
};

// Builds a root with version 1.0, so each case below varies only the attributes and the body.
std::string Report(const std::string& attributes, const std::string& body = "")
{
    return "<TesselReport version='1.0' " + attributes + ">" + body + "</TesselReport>";
}

TEST(OrnFormat, RefusesBadFilesWithAReasonAndChangesNothing)
{
    std::string good;
    COrnFormat().Write(test::SampleReport(), good);
    // The binary case passes its length, 15, so the NUL after the 13 characters of "<TesselReport"
    // stays in the string instead of ending it. 999999999999 rows is beyond a 32-bit int, and
    // 1,000,000 × 16,000 is 16 billion cells. The two merges share cell (2,2), and the upside-down
    // one has top 2 below bottom 1.
    const BadFile cases[] = {
        { "empty", "", "cannot be read" },
        { "not xml", "hello, world", "cannot be read" },
        { "truncated", good.substr(0, good.size() / 2), "cannot be read" },
        { "binary", std::string("<TesselReport\0>", 15), "binary" },
        { "foreign root", "<html><body/></html>", "not a report of the grid" },
        { "other xml", "<Orlan><AliasSet Name='A'/></Orlan>", "not a report of the grid" },
        { "no version", "<TesselReport rows='2' cols='2'/>", "format version" },
        { "newer version", "<TesselReport version='2.0' rows='2' cols='2'/>", "newer grid" },
        { "no size", Report(""), "size" },
        { "huge rows", Report("rows='999999999999' cols='2'"), "larger than the grid allows" },
        { "huge area", Report("rows='1000000' cols='16000'"), "larger than the grid allows" },
        { "zero cols", Report("rows='3' cols='0'"), "size" },
        { "cell outside", Report("rows='2' cols='2'", "<Cell row='3' col='1' text='x'/>"), "<Cell>" },
        { "cell without row", Report("rows='2' cols='2'", "<Cell col='1'/>"), "row=''" },
        { "bad colour", Report("rows='2' cols='2'", "<Cell row='1' col='1' backColor='red'/>"), "backColor" },
        { "bad flag", Report("rows='2' cols='2'", "<Cell row='1' col='1' bold='yes'/>"), "bold" },
        { "bad align", Report("rows='2' cols='2'", "<Cell row='1' col='1' hAlign='7'/>"), "hAlign" },
        { "bad border", Report("rows='2' cols='2'", "<Cell row='1' col='1' borderTop='9'/>"), "borderTop" },
        { "bad report colour", Report("rows='2' cols='2' backColor='#12'"), "backColor" },
        { "overlapping merges",
            Report("rows='3' cols='3'",
                "<Merge top='1' left='1' bottom='2' right='2'/>"
                "<Merge top='2' left='2' bottom='3' right='3'/>"),
            "overlaps" },
        { "upside-down merge", Report("rows='3' cols='3'", "<Merge top='2' left='1' bottom='1' right='2'/>"),
            "<Merge>" },
        { "huge height", Report("rows='3' cols='3'", "<Row index='1' height='100000'/>"), "<Row>" },
        { "item outside", Report("rows='3' cols='3'", "<Item kind='chart' row='9' col='1'/>"), "<Item>" },
    };
    for (const BadFile& c : cases) {
        CReport report = test::SampleReport();
        // The .orn name makes Read treat the text as the grid's format, whatever it holds.
        FileResult result = CReportFiles::Read(c.text, "bad.orn", report);
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        // Comparing with a freshly built sample shows that no partial change was left behind.
        EXPECT_TRUE(report.SameContent(test::SampleReport())) << c.name;
    }
}

} // namespace
} // namespace tessel
