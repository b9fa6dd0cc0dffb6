// The largest report the grid is meant to carry, saved and opened again.
// Runs on its own (label tessel_scale): it needs about a gigabyte of memory
// and some seconds.

#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel {
namespace {

TEST(ReportScale, TenMillionCellsSavedAndOpenedAgainKeepTheirLastCells)
{
    constexpr int Rows = CReport::MaxRows;
    constexpr int Cols = 10;
    ::test::TempSuiteRoot folder;
    const std::string path = folder.String() + "/large.orn";

    // The last row's cells, each of another kind: a short and a long text, a
    // formula over the row, a format, a link.
    Cell last;
    last.formula = "SUM(A1000000:C1000000)";
    last.format.bold = true;
    last.format.backColour = 0x00FFFF;
    last.url = "http://127.0.0.1/last";
    Cell longText;
    longText.text = "\xB1\xA8\xB1\xED the last long text of the report";
    {
        CReport report(Rows, Cols);
        Cell cell;
        for (int row = 1; row <= Rows; ++row) {
            for (int col = 1; col <= Cols; ++col) {
                cell.text = std::to_string((row + col) % 100000);
                report.LoadCell(row, col, cell);
            }
        }
        report.LoadCell(Rows, Cols - 1, longText);
        report.LoadCell(Rows, Cols, last);
        report.RecalculateAll();
        ASSERT_EQ(report.DisplayText(Rows, Cols), "6"); // 1 + 2 + 3
        FileResult saved = CReportFiles::Save(path, report);
        ASSERT_TRUE(saved) << saved.error;
    }

    CReport opened;
    FileResult read = CReportFiles::Open(path, opened);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(opened.Rows(), Rows);
    EXPECT_EQ(opened.Cols(), Cols);
    EXPECT_EQ(opened.StoredCellCount(), static_cast<size_t>(Rows) * Cols);
    EXPECT_TRUE(opened.CellAt(Rows, Cols).SameContent(last));
    EXPECT_EQ(opened.DisplayText(Rows, Cols), "6");
    EXPECT_TRUE(opened.CellAt(Rows, Cols - 1).SameContent(longText));
    EXPECT_EQ(opened.CellAt(Rows, 1).text, std::to_string((Rows + 1) % 100000));
    EXPECT_EQ(opened.CellAt(Rows / 2, Cols / 2).text, std::to_string((Rows / 2 + Cols / 2) % 100000));
}

} // namespace
} // namespace tessel
