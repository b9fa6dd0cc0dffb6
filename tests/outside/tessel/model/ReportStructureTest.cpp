/*
 * Tests CReport structure edits: row and column inserts and deletes, count changes and band
 * repeats. Each edit must move values, formula references, merges, marks and row and column sizes
 * together. A parameterised table applies one change to a shared fixture and checks where
 * everything lands. Refused changes must leave the report SameContent as a fresh fixture. Other
 * tests cover delete-and-restore through StructureLoss, observer notifications, and how typed
 * input becomes a formula or plain text.
 */
#include "outside/tessel/model/Report.h"
#include "outside/tessel/model/ReportObserver.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

// A 6 x 4 report: B2="b2", C3="c3", D5 = SUM(B2:C3) formula over B2:C3,
// row 3 40 px high, column C 120 px wide, merge B4:C4, a mark on C2:C3.
CReport Fixture()
{
    CReport report(6, 4);
    report.SetText(2, 2, "2");
    report.SetText(3, 3, "3");
    report.SetFormula(5, 4, "SUM(B2:C3)");
    report.SetRowHeight(3, 40);
    report.SetColWidth(3, 120);
    report.Merge({ 4, 2, 4, 3 });
    report.AddMark({ { 2, 3, 3, 3 }, 0xFF, MarkStyle::Frame });
    return report;
}

// Bottom lies above top, which the structure test treats as empty, meaning no merge remains.
constexpr CellRange NoMerge { 1, 1, 0, 0 };

struct StructureCase {
    const char* name;
    bool (*change)(CReport&);
    int rows, cols;
    // Left default in the cases that delete B2's row or column; IsValid then skips the check.
    CellAddress two; // where "2" ends up
    CellAddress three; // where "3" ends up
    CellAddress sum; // where the formula ends up
    const char* formula;
    const char* shown;
    CellRange merge; // empty when the merge is gone
    CellRange mark;
    // 0 matches no row, so every row must have the default height.
    int tallRow; // the row 40 px high (0: gone)
    int wideCol; // the column 120 px wide
};

class StructureCases : public testing::TestWithParam<StructureCase> { };

TEST_P(StructureCases, MoveCellsMergesSizesFormulasAndMarks)
{
    const StructureCase& c = GetParam();
    CReport report = Fixture();
    ASSERT_TRUE(c.change(report));
    EXPECT_EQ(report.Rows(), c.rows);
    EXPECT_EQ(report.Cols(), c.cols);
    if (c.two.IsValid()) {
        EXPECT_EQ(report.CellAt(c.two.row, c.two.col).text, "2");
    }
    EXPECT_EQ(report.CellAt(c.three.row, c.three.col).text, "3");
    EXPECT_EQ(report.CellAt(c.sum.row, c.sum.col).formula, c.formula);
    EXPECT_EQ(report.DisplayText(c.sum.row, c.sum.col), c.shown);
    if (c.merge.IsEmpty()) {
        EXPECT_TRUE(report.Merges().empty());
    } else {
        EXPECT_EQ(report.Merges(), std::vector<CellRange> { c.merge });
    }
    ASSERT_EQ(report.Marks().size(), 1u);
    EXPECT_EQ(report.Marks()[0].range, c.mark);
    for (int row = 1; row <= report.Rows(); ++row)
        EXPECT_EQ(report.RowHeight(row), row == c.tallRow ? 40 : CReport::DefaultRowHeight) << row;
    for (int col = 1; col <= report.Cols(); ++col)
        EXPECT_EQ(report.ColWidth(col), col == c.wideCol ? 120 : CReport::DefaultColWidth) << col;
    // The stored cells are B2, C3 and D5, so merges, marks and sizes add none. When B2 is deleted,
    // two remain.
    EXPECT_EQ(report.StoredCellCount(), c.two.IsValid() ? 3u : 2u);
}

// At the top, one inserted row shifts everything down one row, and SUM covers B3:C4. Two rows
// inserted at row 3 fall inside B2:C3 and widen it to B2:C5. InsertRows(7) on six rows appends.
// Deleting row 2 leaves SUM(B2:C2) reading only the 3. Deleting row 4 drops the merge. Deleting
// column B narrows the merge to one column, so it goes, and the formula becomes SUM(B2:B3)=3.
INSTANTIATE_TEST_SUITE_P(Structure, StructureCases,
    testing::Values(StructureCase { "InsertRowAtTop", [](CReport& r) { return r.InsertRows(1); }, 7, 4, { 3, 2 },
                        { 4, 3 }, { 6, 4 }, "SUM(B3:C4)", "5", { 5, 2, 5, 3 }, { 3, 3, 4, 3 }, 4, 3 },
        StructureCase { "InsertRowsInsideRange", [](CReport& r) { return r.InsertRows(3, 2); }, 8, 4, { 2, 2 },
            { 5, 3 }, { 7, 4 }, "SUM(B2:C5)", "5", { 6, 2, 6, 3 }, { 2, 3, 5, 3 }, 5, 3 },
        StructureCase { "AppendRow", [](CReport& r) { return r.InsertRows(7); }, 7, 4, { 2, 2 }, { 3, 3 }, { 5, 4 },
            "SUM(B2:C3)", "5", { 4, 2, 4, 3 }, { 2, 3, 3, 3 }, 3, 3 },
        StructureCase { "InsertColumnInsideMerge", [](CReport& r) { return r.InsertCols(3); }, 6, 5, { 2, 2 }, { 3, 4 },
            { 5, 5 }, "SUM(B2:D3)", "5", { 4, 2, 4, 4 }, { 2, 4, 3, 4 }, 3, 4 },
        StructureCase { "DeleteFirstRow", [](CReport& r) { return r.DeleteRows(1); }, 5, 4, { 1, 2 }, { 2, 3 },
            { 4, 4 }, "SUM(B1:C2)", "5", { 3, 2, 3, 3 }, { 1, 3, 2, 3 }, 2, 3 },
        StructureCase { "DeleteRowOfValue", [](CReport& r) { return r.DeleteRows(2); }, 5, 4, {}, { 2, 3 }, { 4, 4 },
            "SUM(B2:C2)", "3", { 3, 2, 3, 3 }, { 2, 3, 2, 3 }, 2, 3 },
        StructureCase { "DeleteMergedRow", [](CReport& r) { return r.DeleteRows(4); }, 5, 4, { 2, 2 }, { 3, 3 },
            { 4, 4 }, "SUM(B2:C3)", "5", NoMerge, { 2, 3, 3, 3 }, 3, 3 },
        StructureCase { "DeleteColumnShrinksMerge", [](CReport& r) { return r.DeleteCols(2); }, 6, 3, {}, { 3, 2 },
            { 5, 3 }, "SUM(B2:B3)", "3", NoMerge, { 2, 2, 3, 2 }, 3, 2 },
        StructureCase { "DeleteFirstColumn", [](CReport& r) { return r.DeleteCols(1); }, 6, 3, { 2, 1 }, { 3, 2 },
            { 5, 3 }, "SUM(A2:B3)", "5", { 4, 1, 4, 2 }, { 2, 2, 3, 2 }, 3, 2 }),
    [](const testing::TestParamInfo<StructureCase>& info) { return std::string(info.param.name); });

TEST(ReportStructure, RefusesWhatWouldLeaveNoRowOrGoOutside)
{
    struct Refused {
        const char* name;
        bool (*change)(CReport&);
    };
    // Row 7 is accepted as an append (above), but row 8 is past the end. DeleteRows(6, 2) would
    // run past row 6. A zero count, a zero row count and a negative width are refused, while a
    // width of 0 is accepted later.
    const Refused cases[] = {
        { "delete every row", [](CReport& r) { return r.DeleteRows(1, 6); } },
        { "delete every column", [](CReport& r) { return r.DeleteCols(1, 4); } },
        { "delete past the end", [](CReport& r) { return r.DeleteRows(6, 2); } },
        { "delete row 0", [](CReport& r) { return r.DeleteRows(0); } },
        { "insert past the end", [](CReport& r) { return r.InsertRows(8); } },
        { "insert no rows", [](CReport& r) { return r.InsertCols(1, 0); } },
        { "insert beyond the limit", [](CReport& r) { return r.InsertRows(1, CReport::MaxRows); } },
        { "shrink to nothing", [](CReport& r) { return r.SetRowCount(0); } },
        { "cell outside", [](CReport& r) { return r.SetText(7, 1, "x"); } },
        { "height outside", [](CReport& r) { return r.SetRowHeight(7, 10); } },
        { "negative width", [](CReport& r) { return r.SetColWidth(1, -1); } },
    };
    for (const Refused& c : cases) {
        CReport report = Fixture();
        EXPECT_FALSE(c.change(report)) << c.name;
        // Each refusal must leave nothing half done.
        EXPECT_TRUE(report.SameContent(Fixture())) << c.name;
    }
}

TEST(ReportCells, ARangeTooLargeToFormatCellByCellIsRefused)
{
    CReport report(CReport::MaxRows, 4);
    // A MaxRows x 4 range is refused and stores nothing. A 1000 x 4 range is accepted and stores
    // one cell per formatted cell, 4000 in all.
    EXPECT_FALSE(report.ChangeCells({ 1, 1, CReport::MaxRows, 4 }, [](Cell& c) { c.format.bold = true; }));
    EXPECT_EQ(report.StoredCellCount(), 0u);
    EXPECT_TRUE(report.ChangeCells({ 1, 1, 1000, 4 }, [](Cell& c) { c.format.bold = true; }));
    EXPECT_EQ(report.StoredCellCount(), 4000u);
}

TEST(ReportStructure, DeleteThenRestoreGivesBackEverything)
{
    // Deletes two rows starting at each of rows 1-5, puts blank rows back and restores what was
    // lost. The report, the SUM in D5 and the mark must all match the fixture again.
    for (int row = 1; row <= 5; ++row) {
        CReport report = Fixture();
        StructureLoss loss;
        ASSERT_TRUE(report.DeleteRows(row, 2, &loss));
        ASSERT_TRUE(report.InsertRows(row, 2));
        report.RestoreLoss(Axis::Rows, row, loss);
        EXPECT_TRUE(report.SameContent(Fixture())) << "rows " << row << "-" << row + 1;
        EXPECT_EQ(report.DisplayText(5, 4), "5");
        EXPECT_EQ(report.Marks(), Fixture().Marks());
    }
}

TEST(ReportStructure, SetCountGrowsAndShrinksAtTheEnd)
{
    CReport report = Fixture();
    ASSERT_TRUE(report.SetColCount(10));
    EXPECT_EQ(report.Cols(), 10);
    // Shrinking to three rows cuts rows 4-6, which removes the D5 formula. C3 keeps its text.
    ASSERT_TRUE(report.SetRowCount(3));
    EXPECT_EQ(report.Rows(), 3);
    EXPECT_EQ(report.CellAt(3, 3).text, "3");
    EXPECT_TRUE(report.CellAt(5, 4).formula.empty());
}

class CountingObserver : public IReportObserver {
public:
    // Records every range it is told about and counts the other notifications.
    void CellsChanged(const CellRange& range) override { cells.push_back(range); }
    void StructureChanged() override { ++structure; }
    void SizesChanged() override { ++sizes; }
    void PropertiesChanged() override { ++properties; }
    std::vector<CellRange> cells;
    int structure = 0;
    int sizes = 0;
    int properties = 0;
};

TEST(ReportObservers, HearEachKindOfChangeWithTheCellsTouched)
{
    CReport report = Fixture();
    CountingObserver observer;
    report.AddObserver(&observer);
    // One notification comes back, covering both the edited B2 and the recalculated D5 as a single
    // range B2:D5.
    report.SetText(2, 2, "10"); // D5 recalculates too
    ASSERT_EQ(observer.cells.size(), 1u);
    EXPECT_EQ(observer.cells[0], (CellRange { 2, 2, 5, 4 }));
    // After the inserted row, the merge is A1:A2. Both the insert and the merge count as structure
    // changes.
    report.InsertRows(1);
    report.Merge({ 1, 1, 2, 1 });
    EXPECT_EQ(observer.structure, 2);
    report.SetColWidth(1, 0);
    EXPECT_EQ(observer.sizes, 1);
    // Options and back colour each count as one properties change.
    report.SetOptions("FixedCellSelect:yes");
    report.SetBackColour(0x00FF00);
    EXPECT_EQ(observer.properties, 2);
    report.RemoveObserver(&observer);
    // Once the observer is removed it hears nothing, so the count stays at the earlier single
    // range.
    report.SetText(1, 1, "quiet");
    EXPECT_EQ(observer.cells.size(), 1u);
}

TEST(ReportCells, InputWithEqualsBecomesAFormulaAndPlainInputDropsIt)
{
    CReport report(3, 3);
    report.SetText(1, 1, "4");
    // A leading '=' makes the input a formula and is not kept in it.
    report.SetInput(1, 2, "=A1*2");
    EXPECT_EQ(report.CellAt(1, 2).formula, "A1*2");
    EXPECT_EQ(report.DisplayText(1, 2), "8");
    // A caller that writes the shown value keeps the formula working.
    report.SetText(1, 2, "8");
    report.SetText(1, 1, "5");
    EXPECT_EQ(report.DisplayText(1, 2), "10");
    report.SetInput(1, 2, "plain");
    EXPECT_FALSE(report.CellAt(1, 2).HasFormula());
    EXPECT_EQ(report.DisplayText(1, 2), "plain");
    // Blank cells are not stored.
    report.SetInput(1, 2, "");
    EXPECT_EQ(report.StoredCellCount(), 1u);
}

// A band of rows 2-3 between a heading and totals: B2 a value, C2 = B2*2,
// B3:C3 merged, row 3 30 px high; row 5 sums the band in both forms a
// template uses (the band alone, and heading plus band), D2 sums its own row.
CReport BandFixture()
{
    CReport report(6, 4);
    report.SetText(1, 2, "1");
    report.SetText(2, 2, "10");
    report.SetFormula(2, 3, "B2*2");
    report.SetFormula(2, 4, "SUM(B2:C2)");
    report.Merge({ 3, 2, 3, 3 });
    report.SetRowHeight(3, 30);
    report.SetFormula(5, 2, "SUM(B2:B3)");
    report.SetFormula(5, 3, "SUM(C1:C3)");
    report.SetFormula(6, 2, "B1");
    return report;
}

TEST(ReportRepeatRows, CopiesTheBandBelowItselfAndSumsBelowTakeInEveryCopy)
{
    CReport report = BandFixture();
    // Rows 2-3 are copied twice, so the copies sit at rows 4-5 and 6-7 and the report grows from 6
    // to 10 rows. References inside a copy move with it. C6=B6*2 reads its own copy's 10, and each
    // copy keeps its merge and 30 px row.
    ASSERT_TRUE(report.RepeatRows(2, 3, 2));
    EXPECT_EQ(report.Rows(), 10);
    // Each copy keeps its own row references; the heading stays where it is.
    EXPECT_EQ(report.CellAt(4, 3).formula, "B4*2");
    EXPECT_EQ(report.CellAt(6, 4).formula, "SUM(B6:C6)");
    EXPECT_EQ(report.DisplayText(6, 3), "20");
    EXPECT_EQ(report.MergeAt(5, 2), (CellRange { 5, 2, 5, 3 }));
    EXPECT_EQ(report.MergeAt(7, 3), (CellRange { 7, 2, 7, 3 }));
    EXPECT_EQ(report.RowHeight(5), 30);
    EXPECT_EQ(report.RowHeight(7), 30);
    // The totals moved down and now cover the copies.
    EXPECT_EQ(report.CellAt(9, 2).formula, "SUM(B2:B7)");
    EXPECT_EQ(report.CellAt(9, 3).formula, "SUM(C1:C7)");
    EXPECT_EQ(report.DisplayText(9, 2), "30");
    EXPECT_EQ(report.CellAt(10, 2).formula, "B1");
}

TEST(ReportRepeatRows, ASingleRowBandGrowsItsOneRowSum)
{
    CReport report(3, 2);
    report.SetText(2, 1, "4");
    report.SetFormula(3, 1, "SUM(A2:A2)");
    ASSERT_TRUE(report.RepeatRows(2, 2, 3));
    // Row 2 is copied into rows 3-5, so the sum moves to row 6 and covers A2:A5: 4 x 4 = 16.
    EXPECT_EQ(report.CellAt(6, 1).formula, "SUM(A2:A5)");
    EXPECT_EQ(report.DisplayText(6, 1), "16");
}

TEST(ReportRepeatRows, DeletingTheCopiesGivesTheBandBack)
{
    CReport report = BandFixture();
    const CReport before = report;
    ASSERT_TRUE(report.RepeatRows(2, 3, 4));
    // Four 2-row copies fill rows 4-11. Deleting them returns the totals to their original ranges
    // and rows.
    ASSERT_TRUE(report.DeleteRows(4, 8));
    EXPECT_TRUE(report.SameContent(before));
}

TEST(ReportRepeatRows, RefusesRowsOutsideTheReportAndGrowthPastItsLimits)
{
    CReport report = BandFixture();
    const CReport before = report;
    // Refused in turn: row 0, first after last, last past row 6, no copies, and growth past
    // MaxRows.
    EXPECT_FALSE(report.RepeatRows(0, 2, 1));
    EXPECT_FALSE(report.RepeatRows(3, 2, 1));
    EXPECT_FALSE(report.RepeatRows(5, 7, 1));
    EXPECT_FALSE(report.RepeatRows(2, 3, 0));
    EXPECT_FALSE(report.RepeatRows(2, 3, CReport::MaxRows));
    EXPECT_TRUE(report.SameContent(before));
}

} // namespace
} // namespace tessel
