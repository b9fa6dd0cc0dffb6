/*
 * Tests CPageLayout, which cuts a report's used area into pages. Page width and height use the
 * same pixel units as column widths and row heights. Pages come back as CellRanges, listed down
 * each column strip before moving across. A fit-to-width flag sets a scale that fits all used
 * columns to the page width, and that scale changes how many rows fit on a page.
 */
#include "outside/tessel/print/PageLayout.h"

#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessel {
namespace {

constexpr int Height = CReport::DefaultRowHeight;
constexpr int Width = CReport::DefaultColWidth;

// A report with text in every cell up to (rows, cols).
CReport Filled(int rows, int cols)
{
    // Blank rows and columns beyond the text check that only the used area is paged.
    CReport report(rows + 5, cols + 3);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            report.SetText(row, col, "x");
    return report;
}

// Keeps only the pages of the leftmost column strip, giving the row span of each page in order.
std::vector<std::pair<int, int>> RowBands(const CPageLayout& layout)
{
    std::vector<std::pair<int, int>> bands;
    for (const CellRange& page : layout.Pages())
        if (page.left == layout.Pages().front().left)
            bands.emplace_back(page.top, page.bottom);
    return bands;
}

TEST(PageLayoutTest, PrintsOnlyTheUsedPartOnOnePageWhenItFits)
{
    CReport report(100, 26);
    report.SetText(3, 2, "x");
    // Only B3 holds text, so the single page is A1:B3. A report with no text gives one empty page.
    const CPageLayout layout(report, 10 * Width, 40 * Height, false);
    ASSERT_EQ(layout.Pages().size(), 1u);
    EXPECT_EQ(layout.Pages()[0], (CellRange { 1, 1, 3, 2 }));

    const CReport empty(100, 26);
    const CPageLayout blank(empty, 10 * Width, 40 * Height, false);
    ASSERT_EQ(blank.Pages().size(), 1u);
    EXPECT_TRUE(blank.Pages()[0].IsEmpty());
}

TEST(PageLayoutTest, SplitsRowsAndColumnsDownThenAcross)
{
    const CReport report = Filled(25, 7);
    // Ten rows and three columns to a page (with room to spare).
    const CPageLayout layout(report, 3.5 * Width, 10.5 * Height, false);
    const std::vector<CellRange> expected { { 1, 1, 10, 3 }, { 11, 1, 20, 3 }, { 21, 1, 25, 3 }, { 1, 4, 10, 6 },
        { 11, 4, 20, 6 }, { 21, 4, 25, 6 }, { 1, 7, 10, 7 }, { 11, 7, 20, 7 }, { 21, 7, 25, 7 } };
    EXPECT_EQ(layout.Pages(), expected);
    EXPECT_DOUBLE_EQ(layout.Scale(), 1.0);
}

TEST(PageLayoutTest, NeverCutsAMergeOrARowUnlessTheMergeIsTallerThanAPage)
{
    struct Case {
        const char* name;
        CellRange merge;
        std::vector<std::pair<int, int>> bands;
    };
    // The break after row 10 would cut rows 9-12, so the first page ends at row 8. Rows 7-10 end
    // on the break. Rows 2-24 cannot fit on a 10-row page, so the breaks stay at 10 and 20.
    const std::vector<Case> cases {
        { "merge across the natural break moves to the next page", { 9, 1, 12, 2 },
            { { 1, 8 }, { 9, 18 }, { 19, 25 } } },
        { "merge ending on the break stays", { 7, 1, 10, 1 }, { { 1, 10 }, { 11, 20 }, { 21, 25 } } },
        { "merge taller than a page is cut at a row edge", { 2, 1, 24, 1 }, { { 1, 10 }, { 11, 20 }, { 21, 25 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReport report = Filled(25, 2);
        ASSERT_TRUE(report.Merge(c.merge));
        const CPageLayout layout(report, 10 * Width, 10.5 * Height, false);
        EXPECT_EQ(RowBands(layout), c.bands);
    }

    // Rows of different heights: a tall row that does not fit goes whole to the next page.
    CReport report = Filled(6, 1);
    // Rows 1-2 take 2 heights and row 3 takes 5, which exceeds the page's 6, so row 3 starts page
    // 2 and row 4 fills it.
    report.SetRowHeight(3, 5 * Height);
    const CPageLayout layout(report, Width, 6 * Height, false);
    EXPECT_EQ(RowBands(layout), (std::vector<std::pair<int, int>> { { 1, 2 }, { 3, 4 }, { 5, 6 } }));
}

TEST(PageLayoutTest, FullPageScalesTheColumnsToThePageWidth)
{
    const CReport wide = Filled(30, 12);
    // Twelve columns on a six-column page give scale 0.5. At half size, 20 heights hold 40 rows,
    // so all 30 rows fit on one page.
    const CPageLayout shrunk(wide, 6 * Width, 20 * Height, true);
    EXPECT_DOUBLE_EQ(shrunk.Scale(), 0.5);
    // Every page holds all twelve columns; at half size forty rows would fit.
    ASSERT_EQ(shrunk.Pages().size(), 1u);
    EXPECT_EQ(shrunk.Pages()[0], (CellRange { 1, 1, 30, 12 }));

    const CReport narrow = Filled(30, 2);
    // Two columns on six widths give scale 3, so 20 heights hold 6 rows, and 30 rows make five
    // pages.
    const CPageLayout grown(narrow, 6 * Width, 20 * Height, true);
    EXPECT_DOUBLE_EQ(grown.Scale(), 3.0);
    EXPECT_EQ(RowBands(grown),
        (std::vector<std::pair<int, int>> { { 1, 6 }, { 7, 12 }, { 13, 18 }, { 19, 24 }, { 25, 30 } }));
}

} // namespace
} // namespace tessel
