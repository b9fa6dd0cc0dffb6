/*
 * Saves one fixed small report in each export format and checks that the written bytes equal a
 * stored fixture, so any change in an exporter's output shows up as a mismatch. For the xlsx
 * workbook only one member of the archive is compared, taken out with Unzipped.
 */
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"
#include "tests/outside/tessel/files/Unzipped.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tessel {
namespace {

// A small report whose exports are kept as fixtures: a merged CJK title,
// a number, a text, a formula, a format and a hidden column.
CReport SmallReport()
{
    // 3 rows by 3 columns; every call below has to stay inside that size, and changing any of them
    // changes all four fixtures at once.
    CReport report(3, 3);
    report.SetText(1, 1, "月报");
    report.Merge({ 1, 1, 1, 2 });
    report.SetText(2, 1, "12");
    report.SetText(2, 2, "a&b");
    report.SetFormula(3, 1, "A2*2");
    report.ChangeCell(2, 1, [](Cell& c) {
        c.format.bold = true;
        c.format.hAlign = HAlign::Right;
        c.format.backColour = RGB(0xFF, 0xFF, 0);
    });
    // A width of 0 is how the column is hidden.
    report.SetColWidth(3, 0);
    report.SetRowHeight(1, 30);
    return report;
}

TEST(ExportFixtures, EachFormatWritesWhatItsFixtureHolds)
{
    ::test::TempSuiteRoot folder;
    struct Case {
        const char* file;
        const char* fixture;
        const char* member; // inside a workbook, or null
    };
    // Each case gives the file to write, whose extension chooses the format, the fixture to
    // compare with and, for the zipped workbook, the member inside it.
    const Case cases[] = {
        { "small.orn", "small.orn", nullptr },
        { "small.htm", "small.htm", nullptr },
        { "small.xls", "small.xls", nullptr },
        { "small.xlsx", "small-sheet1.xml", "xl/worksheets/sheet1.xml" },
    };
    for (const Case& c : cases) {
        std::string path = folder.String() + "/" + c.file;
        // A fresh report is built for each case, so one save cannot affect the next.
        FileResult saved = CReportFiles::Save(path, SmallReport());
        // ASSERT ends the test at the first failed save, since there would be no file to compare.
        ASSERT_TRUE(saved) << saved.error;
        std::string written = c.member ? test::Unzipped(path, c.member) : ::test::ReadFile(path);
        std::string expected = ::test::ReadFile(std::string(PLINTH_TESSEL_FIXTURES "/") + c.fixture);
        EXPECT_EQ(written, expected) << c.file;
    }
}

} // namespace
} // namespace tessel
