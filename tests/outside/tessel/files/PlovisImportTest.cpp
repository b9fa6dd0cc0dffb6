/*
 * Tests CPlovisImport, which turns Plovis chart XML into PlovisChart values and places them as
 * report items, and the picture handling of CCellDataImport. ReadAll yields the parsed charts and
 * a rewritten element for each; Write of a chart gives that element and Read takes it back, so
 * stored items round-trip. Apply checks every chart before it places any. It replaces an item
 * already on the same cell, grows the report where needed, and becomes one undo step when run
 * under CSnapshotCommand. Placed charts move with inserted rows and columns and go away when their
 * row is deleted.
 */
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessel {
namespace {

// A 4 by 4 report with text in A1 and a picture item on B2, rebuilt wherever a test compares
// against the untouched state.
CReport Existing()
{
    CReport report(4, 4);
    report.SetText(1, 1, "title");
    report.AddItem({ "picture", 2, 2, "<Cell type='picture' row='2' col='2' src='/old.png'/>" });
    return report;
}

// A chart as the designer writes it, with CJK labels, legends ending in a space and a tab between
// elements.
const char* const DesignerChart
    = "<Orlan><Plovis Type='BAR-COLOR' Layer='CELL' Row='3' Col='2' Title='3D Bar Chart' Legend='Legend' "
      "MaxValue='300' TickValue='50' xLabel='立体棒状图表展示' yLabel='Scores' bgColor='#FFFF00'>"
      "<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>"
      "<Data value='250' color='#00FF00' Legend='第一天' /><Data value='150' color='#8EFFFF' Legend='day 2 ' />"
      "\t<Data value='100' color='#FF9933' Legend='day 11 ' /></Series></Plovis></Orlan>";

TEST(PlovisImport, ReadsTheDesignersChartWithAllItsParts)
{
    std::vector<PlovisChart> charts;
    std::vector<std::string> elements;
    ASSERT_TRUE(CPlovisImport::ReadAll(DesignerChart, charts, elements));
    ASSERT_EQ(charts.size(), 1u);
    const PlovisChart& chart = charts[0];
    EXPECT_EQ(chart.kind, ChartKind::BarColor);
    EXPECT_EQ(chart.row, 3);
    EXPECT_EQ(chart.col, 2);
    EXPECT_EQ(chart.title, "3D Bar Chart");
    EXPECT_EQ(chart.legend, "Legend");
    EXPECT_EQ(chart.xLabel, "立体棒状图表展示");
    EXPECT_EQ(chart.yLabel, "Scores");
    EXPECT_EQ(chart.maxValue, 300);
    EXPECT_EQ(chart.tickValue, 50);
    EXPECT_EQ(chart.background, RGB(0xFF, 0xFF, 0));
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].label, "报表控件使用人数");
    EXPECT_EQ(chart.series[0].colour, RGB(0, 0xC0, 0));
    ASSERT_EQ(chart.series[0].data.size(), 3u);
    EXPECT_EQ(chart.series[0].data[0].legend, "第一天");
    EXPECT_EQ(chart.series[0].data[1].value, 150);
    EXPECT_EQ(chart.series[0].data[1].colour, RGB(0x8E, 0xFF, 0xFF));
    // The trailing space of a legend is kept.
    EXPECT_EQ(chart.series[0].data[2].legend, "day 11 ");
    // The kept element reads back as the same chart.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0], CPlovisImport::Write(chart));
    PlovisChart again;
    ASSERT_TRUE(CPlovisImport::Read(elements[0], again));
    // Writing the re-read chart gives the same text, so a second pass changes nothing.
    EXPECT_EQ(CPlovisImport::Write(again), elements[0]);
}

TEST(PlovisImport, KeepsWhatItReadsAndNothingElseEvenFromLooseText)
{
    // The kept element is rebuilt from what was parsed. Names get their usual letter case, unknown
    // attributes and elements are dropped and Layer='CELL' is added. Numbers are normalised (+7.50
    // to 7.5, 1e3 to 1000), hex colours become upper case and text is escaped again.
    const struct {
        const char* xml;
        const char* kept;
    } cases[] = {
        { "<Orlan><Plovis TYPE='line-3d' row='1' COL='2' Unknown='x' MaxValue='+7.50' bgcolor='#0a0B0c'>"
          "<Series Label='a&amp;b' Other='1'><Data value='1e3' Legend='&apos;q&apos;'/><Note/></Series>"
          "<Comment/></Plovis></Orlan>",
            "<Plovis Type='LINE-3D' Layer='CELL' Row='1' Col='2' MaxValue='7.5' bgColor='#0A0B0C'>"
            "<Series Label='a&amp;b'><Data value='1000' Legend='&apos;q&apos;'/></Series></Plovis>" },
        // A value running over the element's end, which a loose reader takes in.
        { "<Orlan><Plovis Type='PIE' Title='a</Series></Plovis></Orlan> b' Row='1' Col='1'/></Orlan>",
            "<Plovis Type='PIE' Layer='CELL' Row='1' Col='1' Title='a&lt;/Series&gt;&lt;/Plovis&gt;&lt;/Orlan&gt; "
            "b'/>" },
    };
    // Each kept element must itself read back as a chart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::vector<PlovisChart> charts;
        std::vector<std::string> elements;
        ASSERT_TRUE(CPlovisImport::ReadAll(c.xml, charts, elements));
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0], c.kept);
        PlovisChart again;
        EXPECT_TRUE(CPlovisImport::Read(elements[0], again));
    }
}

TEST(PlovisImport, AcceptsEveryTypeAndOptionalPartsInAnyLetterCase)
{
    // Each listed Type is accepted in any letter case. A missing or empty MaxValue reads as 0 and
    // an empty bgColor as no background, and a value padded with spaces such as ' -2.5 ' is
    // accepted.
    const struct {
        const char* xml;
        ChartKind kind;
        std::size_t series;
    } cases[] = {
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'/></Orlan>", ChartKind::Bar, 0 },
        { "<Orlan><Plovis Type='bar-color' Row='1' Col='1'/></Orlan>", ChartKind::BarColor, 0 },
        { "<Orlan><Plovis Type='BAR-3D' Row='1' Col='1'><Series/></Plovis></Orlan>", ChartKind::Bar3D, 1 },
        { "<Orlan><Plovis Type='STACKED-BAR' Row='1' Col='1'><Series/><Series/></Plovis></Orlan>",
            ChartKind::StackedBar, 2 },
        { "<Orlan><Plovis Type='Stacked-Bar-3D' Row='1' Col='1'/></Orlan>", ChartKind::StackedBar3D, 0 },
        { "<Orlan><Plovis Type='PIE' Layer='cell' Row='1' Col='1'/></Orlan>", ChartKind::Pie, 0 },
        { "<Tessel><Plovis Type='PIE-3D' Row='1' Col='1'/></Tessel>", ChartKind::Pie3D, 0 },
        { "<Orlan><plovis type='LINE' row='1' col='1'><series><data VALUE=' -2.5 '/></series></plovis></Orlan>",
            ChartKind::Line, 1 },
        { "<Orlan><Plovis Type='LINE-3D' Row='1' Col='1' MaxValue='' bgColor=''/></Orlan>", ChartKind::Line3D, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::vector<PlovisChart> charts;
        std::vector<std::string> elements;
        const FileResult result = CPlovisImport::ReadAll(c.xml, charts, elements);
        ASSERT_TRUE(result) << result.error;
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].kind, c.kind);
        EXPECT_EQ(charts[0].series.size(), c.series);
        EXPECT_EQ(charts[0].maxValue, 0);
        EXPECT_FALSE(charts[0].background);
    }
}

TEST(PlovisImport, BadChartsChangeNothingAndSayWhy)
{
    // Row 0, a missing Row and a column past the grid all count as no place. A negative TickValue
    // and a MaxValue too large for a double are refused, and a Data without value fails as an
    // empty value.
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'>", "cannot be read" },
        { "<Chart><Plovis Type='BAR' Row='1' Col='1'/></Chart>", "no <Orlan> or <Tessel> root" },
        { "<Orlan><Plovis Type='DONUT' Row='1' Col='1'/></Orlan>", "unknown Type 'DONUT'" },
        { "<Orlan><Plovis Row='1' Col='1'/></Orlan>", "unknown Type ''" },
        { "<Orlan><Plovis Type='BAR' Row='0' Col='1'/></Orlan>", "no place in a report (Row='0' Col='1')" },
        { "<Orlan><Plovis Type='BAR' Col='1'/></Orlan>", "no place in a report" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='99999'/></Orlan>", "no place in a report" },
        { "<Orlan><Plovis Type='BAR' Layer='PAGE' Row='1' Col='1'/></Orlan>", "Layer 'PAGE'" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1' MaxValue='lots'/></Orlan>", "bad MaxValue 'lots'" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1' TickValue='-5'/></Orlan>", "bad TickValue '-5'" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1' MaxValue='1e999'/></Orlan>", "bad MaxValue" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1' bgColor='yellow'/></Orlan>", "bad bgColor 'yellow'" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'><Series color='#12345'/></Plovis></Orlan>",
            "series with a bad color" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'><Series><Data value='1'/><Data/></Series></Plovis></Orlan>",
            "bad value ''" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'><Series><Data value='12abc'/></Series></Plovis></Orlan>",
            "bad value '12abc'" },
        { "<Orlan><Plovis Type='BAR' Row='1' Col='1'><Series><Data value='1' color='red'/></Series></Plovis></Orlan>",
            "Data element with a bad color 'red'" },
        // One good chart and one bad: neither is placed.
        { "<Orlan><Plovis Type='PIE' Row='2' Col='2'/><Plovis Type='PIE' Row='1' Col='1' bgColor='#GG0000'/></Orlan>",
            "The chart at row 1, column 1" },
        { "<Orlan><Plovis Type='PIE' Row='1000000' Col='16000'/></Orlan>", "larger than the grid allows" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // Each case starts from a fresh Existing report and must leave it as it was, picture item
        // included.
        CReport report = Existing();
        const FileResult result = CPlovisImport::Apply(c.xml, report);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(report.SameContent(Existing()));
    }
}

TEST(PlovisImport, PlacesChartsReplacingTheCellsItemAndGrowingTheReportAsOneUndoStep)
{
    CReport report = Existing();
    CReportEditor editor(report);
    const std::string xml = "<Orlan><CellData/><Plovis Type='PIE' Row='2' Col='2' Title='A'/>"
                            "<Plovis Type='LINE' Row='6' Col='5' Title='B'/></Orlan>";
    // Apply runs inside a snapshot command, so the editor can undo all of it at once; the lambda
    // hands back only the result's ok flag.
    ASSERT_TRUE(
        editor.Run(std::make_unique<CSnapshotCommand>([&](CReport& r) { return CPlovisImport::Apply(xml, r).ok; })));
    // The report grows from 4 by 4 to 6 by 5 to hold the chart at row 6, column 5.
    EXPECT_EQ(report.Rows(), 6);
    EXPECT_EQ(report.Cols(), 5);
    // Two items, not three: the chart on B2 took the place of the picture that was there.
    ASSERT_EQ(report.Items().size(), 2u);
    EXPECT_EQ(report.Items()[0].kind, "chart");
    EXPECT_EQ(report.Items()[0].row, 2);
    EXPECT_EQ(report.Items()[0].xml, "<Plovis Type='PIE' Layer='CELL' Row='2' Col='2' Title='A'/>");
    EXPECT_EQ(report.Items()[1].row, 6);
    EXPECT_EQ(report.Items()[1].col, 5);
    EXPECT_EQ(report.CellAt(1, 1).text, "title");
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(report.SameContent(Existing()));
    // All of it was one step, so after one Undo nothing is left to undo.
    EXPECT_FALSE(editor.CanUndo());
}

TEST(PlovisImport, ChartsMoveWithInsertedRowsAndGoWithTheirDeletedCellUndoably)
{
    CReport report(5, 5);
    // Applied before the editor exists, so this placement is not in its history.
    ASSERT_TRUE(CPlovisImport::Apply("<Orlan><Plovis Type='BAR' Row='3' Col='3'/></Orlan>", report));
    CReportEditor editor(report);
    ASSERT_TRUE(editor.InsertRows(2, 2));
    ASSERT_TRUE(editor.InsertCols(1, 1));
    ASSERT_EQ(report.Items().size(), 1u);
    // Two rows inserted at row 2 move the chart from row 3 to 5, and one column inserted at 1
    // moves it from column 3 to 4.
    EXPECT_EQ(report.Items()[0].row, 5);
    EXPECT_EQ(report.Items()[0].col, 4);
    ASSERT_TRUE(editor.DeleteRows(5, 1));
    // Deleting the chart's row takes the item with it; undoing the delete brings it back at row 5.
    EXPECT_TRUE(report.Items().empty());
    ASSERT_TRUE(editor.Undo());
    ASSERT_EQ(report.Items().size(), 1u);
    EXPECT_EQ(report.Items()[0].row, 5);
}

TEST(PlovisImport, ChartsAndPicturesSurviveTheGridsOwnFile)
{
    // A fixed name in the system temp directory, removed once the file has been read back.
    const auto path = std::filesystem::temp_directory_path() / "plovis-import-test.orn";
    CReport report(3, 3);
    ASSERT_TRUE(CPlovisImport::Apply(DesignerChart, report));
    // The picture's src holds an &apos; and its data is given inline.
    ASSERT_TRUE(CCellDataImport::Apply("<Orlan><CellData><Cell type='picture' row='1' col='1' src='/a&apos;b.png' "
                                       "data='iVBORw0K'/></CellData></Orlan>",
        report));
    ASSERT_TRUE(CReportFiles::Save(path.string(), report));
    CReport read(1, 1);
    ASSERT_TRUE(CReportFiles::Open(path.string(), read));
    std::filesystem::remove(path);
    // The chart was applied first, so it is the first item read back.
    EXPECT_EQ(read.Items(), report.Items());
    PlovisChart chart;
    ASSERT_TRUE(CPlovisImport::Read(read.Items()[0].xml, chart));
    EXPECT_EQ(chart.yLabel, "Scores");
}

TEST(CellDataImport, PicturesAreFetchedBeforeAnythingChanges)
{
    const std::string xml = "<Orlan><CellData><Cell row='1' col='1' text='changed'/>"
                            "<Cell type='picture' row='2' col='2' src='/new.png'/>"
                            "<Cell type='picture' row='3' col='3' src='/missing.png'/></CellData></Orlan>";
    std::vector<std::string> asked;
    // Records each src asked for, fails for /missing.png with an error text and returns fixed data
    // for any other src.
    const CCellDataImport::PictureFetch fetch = [&](const std::string& src, std::string& data, std::string& error) {
        asked.push_back(src);
        if (src == "/missing.png") {
            error = "No such file";
            return false;
        }
        data = "QUJD";
        return true;
    };
    CReport report = Existing();
    // The third picture's failed fetch refuses the whole import: the text in A1 and the picture on
    // B2 are left unchanged, and the error names the cell, the src and the fetch's message.
    const FileResult refused = CCellDataImport::Apply(xml, report, fetch);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "The picture at row 3, column 3 cannot be read from /missing.png: No such file");
    EXPECT_TRUE(report.SameContent(Existing()));

    const std::string good = "<Orlan><CellData><Cell type='picture' row='2' col='2' src='/new.png'/>"
                             "<Cell type='picture' row='1' col='1' src='/kept.png' data='WFla'/>"
                             "<Cell type='picture' row='4' col='1'/></CellData></Orlan>";
    // A picture cell with neither src nor data is refused.
    EXPECT_NE(
        CCellDataImport::Apply(good, report, fetch).error.find("row 4, column 1 names no picture"), std::string::npos);
    const std::string fine = "<Orlan><CellData><Cell type='picture' row='2' col='2' src='/new.png'/>"
                             "<Cell type='picture' row='1' col='1' src='/kept.png' data='WFla'/></CellData></Orlan>";
    asked.clear();
    ASSERT_TRUE(CCellDataImport::Apply(fine, report, fetch));
    // Only the picture without inline data is fetched; the one with data keeps it.
    EXPECT_EQ(asked, std::vector<std::string> { "/new.png" });
    ASSERT_EQ(report.Items().size(), 2u); // the old picture on B2 was replaced
    EXPECT_EQ(report.Items()[0].xml, "<Cell type='picture' row='2' col='2' src='/new.png' data='QUJD'/>");
    EXPECT_EQ(report.Items()[1].xml, "<Cell type='picture' row='1' col='1' src='/kept.png' data='WFla'/>");
    // A picture on A1 adds an item but leaves the cell's text alone.
    EXPECT_EQ(report.CellAt(1, 1).text, "title");
}

} // namespace
} // namespace tessel
