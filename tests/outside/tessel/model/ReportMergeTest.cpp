/*
 * Tests CReport merges and cell splitting. Merge accepts only ranges of more than one cell that
 * lie inside the report, run top-left to bottom-right and overlap no existing merge. Unmerge works
 * only from a merge's top-left cell. SplitCell either adds a column (for a single-column cell) or
 * divides an existing merge. CellRange values are written as top, left, bottom, right.
 */
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(ReportMerges, RefuseSingleCellsOverlapsAndRangesOutside)
{
    CReport report(5, 5);
    ASSERT_TRUE(report.Merge({ 2, 2, 3, 3 }));
    // Each of these is checked against the B2:C3 merge already in the 5 x 5 report.
    const CellRange refused[] = {
        { 1, 1, 1, 1 }, // one cell
        { 3, 3, 4, 4 }, // overlaps at C3
        { 1, 1, 2, 2 }, // overlaps at B2
        { 2, 2, 3, 3 }, // the same merge again
        { 4, 4, 6, 4 }, // leaves the report
        { 0, 1, 1, 1 }, // row 0
        { 3, 1, 2, 1 }, // upside down
    };
    for (const CellRange& range : refused) {
        EXPECT_FALSE(report.Merge(range))
            << range.top << "," << range.left << ":" << range.bottom << "," << range.right;
    }
    // The refused merges add nothing. A full-width row 4 is accepted because it touches no cell of
    // B2:C3.
    EXPECT_EQ(report.Merges().size(), 1u);
    EXPECT_TRUE(report.Merge({ 4, 1, 4, 5 }));
}

TEST(ReportMerges, UnmergeOnlyFromTheTopLeftCellAndKeepsCoveredContents)
{
    CReport report(5, 5);
    report.SetText(3, 3, "hidden");
    ASSERT_TRUE(report.Merge({ 2, 2, 3, 3 }));
    EXPECT_EQ(report.AreaAt(3, 3), (CellRange { 2, 2, 3, 3 }));
    EXPECT_EQ(report.AreaAt(4, 4), CellRange::Single(4, 4));
    // C3 is covered by the merge but is not its top-left cell, so it is refused. The second call
    // at B2 fails because the merge is already gone.
    EXPECT_FALSE(report.Unmerge(3, 3));
    EXPECT_TRUE(report.Unmerge(2, 2));
    EXPECT_FALSE(report.Unmerge(2, 2));
    EXPECT_EQ(report.CellAt(3, 3).text, "hidden");
}

TEST(ReportSplit, SingleColumnCellGetsANewColumnOthersStayOneCell)
{
    CReport report(3, 3);
    report.SetText(2, 2, "split");
    report.SetText(1, 3, "right");
    report.SetColWidth(2, 81);
    report.ChangeCell(2, 2, [](Cell& c) { c.format.bold = true; });
    // Splitting single-column B2 inserts a new column C. The new columns share B's old 81 px
    // width, and C2 gets B2's format while the text stays in B2. Old C1 moves to D1. In the other
    // rows, B and the new C are merged, so those rows still read as one cell.
    ASSERT_TRUE(report.SplitCell(2, 2));
    EXPECT_EQ(report.Cols(), 4);
    EXPECT_EQ(report.ColWidth(2) + report.ColWidth(3), 81);
    EXPECT_EQ(report.CellAt(2, 2).text, "split");
    EXPECT_TRUE(report.CellAt(2, 3).format.bold);
    EXPECT_EQ(report.CellAt(1, 4).text, "right");
    EXPECT_EQ(report.AreaAt(1, 2), (CellRange { 1, 2, 1, 3 }));
    EXPECT_EQ(report.AreaAt(3, 3), (CellRange { 3, 2, 3, 3 }));
    EXPECT_EQ(report.AreaAt(2, 2), CellRange::Single(2, 2));
    EXPECT_EQ(report.AreaAt(2, 3), CellRange::Single(2, 3));
}

TEST(ReportSplit, MergedCellsSplitTheirMergeAndTallCellsKeepTheirRows)
{
    CReport wide(4, 6);
    // A1:E2 spans five columns, so the split divides it into A:C and D:E without adding a column.
    ASSERT_TRUE(wide.Merge({ 1, 1, 2, 5 }));
    ASSERT_TRUE(wide.SplitCell(1, 1));
    EXPECT_EQ(wide.Cols(), 6);
    EXPECT_EQ(wide.AreaAt(1, 1), (CellRange { 1, 1, 2, 3 }));
    EXPECT_EQ(wide.AreaAt(2, 5), (CellRange { 1, 4, 2, 5 }));

    CReport tall(4, 3);
    // B1:B3 is one column wide, so a new column is added and each half keeps rows 1-3. Row 4
    // becomes a B:C merge. Row 5 lies outside the 4-row report.
    ASSERT_TRUE(tall.Merge({ 1, 2, 3, 2 }));
    ASSERT_TRUE(tall.SplitCell(1, 2));
    EXPECT_EQ(tall.Cols(), 4);
    EXPECT_EQ(tall.AreaAt(2, 2), (CellRange { 1, 2, 3, 2 }));
    EXPECT_EQ(tall.AreaAt(2, 3), (CellRange { 1, 3, 3, 3 }));
    EXPECT_EQ(tall.AreaAt(4, 3), (CellRange { 4, 2, 4, 3 }));
    EXPECT_FALSE(tall.SplitCell(5, 1));
}

} // namespace
} // namespace tessel
