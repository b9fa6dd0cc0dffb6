/*
 * Tests CReportEditor, which makes edits to a CReport and keeps them as steps in a bounded undo
 * history. Most cases start from one fixture report. Each edit must undo back to exactly that
 * report and redo to exactly the changed copy. Other tests cover recording switched off, where
 * changes are made but not kept. They also cover nested steps, opened with BeginStep/EndStep or a
 * CEditStep, which undo as one entry and hold recalculation of unrecorded writes until the
 * outermost step ends. The last group checks IsModified against the point set by MarkSaved.
 */
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/model/ReportObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessel {
namespace {

// A small report with something of everything that undo must restore.
CReport Fixture()
{
    // The report has 6 rows and 5 columns, so row 7, column 6 and row 9 lie outside it. AppendRow
    // returns 7 and AppendCol returns 6.
    CReport report(6, 5);
    report.SetText(1, 1, "3");
    report.SetText(2, 2, "text");
    // The formula at row 4, column 1 evaluates to 9. A1 holds 3, and A2 and A3 are blank, so
    // A1*2+SUM(A1:A3) = 6+3.
    report.SetFormula(4, 1, "A1*2+SUM(A1:A3)");
    report.ChangeCell(2, 2, [](Cell& c) {
        c.format.bold = true;
        c.format.backColour = 0x00FF00;
        c.alias = "Total";
    });
    // Ranges are given as top, left, bottom, right, so this merge covers rows 5–6 and columns 2–3.
    report.Merge({ 5, 2, 6, 3 });
    report.SetRowHeight(2, 30);
    report.SetColWidth(3, 0);
    report.SetBindings("<Orlan><AliasSet Name='A'/></Orlan>");
    return report;
}

struct UndoCase {
    const char* name;
    // Returns whether the editor accepted the change. A refused change would leave nothing to undo
    // and fail the test early.
    bool (*change)(CReportEditor&);
};

class UndoCases : public testing::TestWithParam<UndoCase> { };

TEST_P(UndoCases, UndoRestoresAndRedoRepeatsTheChange)
{
    CReport report = Fixture();
    CReportEditor editor(report);
    ASSERT_TRUE(GetParam().change(editor));
    // A snapshot of the changed report, so that each Redo can be compared with it.
    CReport after = report;
    // Makes sure the change really altered the content. Without it, the undo checks below would
    // pass trivially.
    ASSERT_FALSE(after.SameContent(Fixture()));

    // Two rounds show that a redone step can be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_TRUE(report.SameContent(Fixture())) << "round " << round;
        // The formula must show 9 again, so undo restores computed values as well as stored
        // content.
        EXPECT_EQ(report.DisplayText(4, 1), "9");
        // Every case, the multi-change one included, must leave exactly one step to undo.
        EXPECT_FALSE(editor.CanUndo());
        ASSERT_TRUE(editor.Redo());
        EXPECT_TRUE(report.SameContent(after)) << "round " << round;
        EXPECT_EQ(report.DisplayText(4, 1), after.DisplayText(4, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoCases,
    testing::Values(UndoCase { "Text", [](CReportEditor& e) { return e.SetText(1, 1, "4"); } },
        UndoCase { "Formula", [](CReportEditor& e) { return e.SetFormula(3, 3, "=A4+1"); } },
        UndoCase { "TextOverFormula", [](CReportEditor& e) { return e.SetText(4, 1, "nine"); } },
        UndoCase { "InputReplacingFormula", [](CReportEditor& e) { return e.SetInput(4, 1, "plain"); } },
        UndoCase { "FormatOfRange",
            [](CReportEditor& e) {
                return e.ChangeCells({ 1, 1, 6, 5 }, [](Cell& c) { c.format.italic = true; });
            } },
        UndoCase { "ClearRange",
            [](CReportEditor& e) {
                return e.ChangeCells({ 1, 1, 3, 3 }, [](Cell& c) { c = {}; });
            } },
        UndoCase { "WholeCell",
            [](CReportEditor& e) {
                Cell cell;
                cell.text = "new";
                cell.readOnly = true;
                return e.SetCell(2, 2, cell);
            } },
        UndoCase { "InsertRows", [](CReportEditor& e) { return e.InsertRows(2, 3); } },
        UndoCase { "InsertColumnInMerge", [](CReportEditor& e) { return e.InsertCols(3); } },
        UndoCase { "DeleteRowsUnderFormula", [](CReportEditor& e) { return e.DeleteRows(1, 2); } },
        UndoCase { "DeleteMergedRow", [](CReportEditor& e) { return e.DeleteRows(6); } },
        UndoCase { "DeleteColumns", [](CReportEditor& e) { return e.DeleteCols(1, 2); } },
        UndoCase { "AppendRow", [](CReportEditor& e) { return e.AppendRow() == 7; } },
        UndoCase { "AppendCol", [](CReportEditor& e) { return e.AppendCol() == 6; } },
        UndoCase { "ShrinkRows", [](CReportEditor& e) { return e.SetRowCount(2); } },
        UndoCase { "GrowCols", [](CReportEditor& e) { return e.SetColCount(9); } },
        UndoCase { "Merge",
            [](CReportEditor& e) {
                return e.Merge({ 1, 1, 2, 1 });
            } },
        UndoCase { "Unmerge", [](CReportEditor& e) { return e.Unmerge(5, 2); } },
        UndoCase { "Split", [](CReportEditor& e) { return e.SplitCell(1, 1); } },
        UndoCase { "RowHeight", [](CReportEditor& e) { return e.SetRowHeight(2, 0); } },
        UndoCase { "ColWidth", [](CReportEditor& e) { return e.SetColWidth(3, 50); } },
        UndoCase { "BackColour", [](CReportEditor& e) { return e.SetBackColour(0x123456); } },
        UndoCase { "Options", [](CReportEditor& e) { return e.SetOptions("NotScrollRows:2;"); } },
        UndoCase { "Bindings", [](CReportEditor& e) { return e.SetBindings(""); } },
        UndoCase { "ReplaceReport", [](CReportEditor& e) { return e.ReplaceReport(CReport(3, 3)); } },
        UndoCase { "ManyChangesInOneStep",
            [](CReportEditor& e) {
                // Everything until step is destroyed forms one undo entry. The inner CEditStep
                // adds no entry of its own. Only the last call's result is returned.
                CEditStep step(e);
                e.SetText(1, 1, "9");
                e.InsertRows(1);
                e.Merge({ 1, 1, 1, 5 });
                e.DeleteCols(5);
                {
                    CEditStep inner(e); // nested steps count once
                    e.SetFormula(1, 1, "B2");
                }
                return e.SetColWidth(1, 5);
            } }),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// A block of texts written without recording (straight into the cells) and
// as the recorded command (cell by cell through ChangeCells) gives the same
// report: texts in, formulas kept, cells left blank removed, formats kept,
// and every formula reading the block recalculated.
struct TextBlockCase {
    const char* name;
    int row;
    int col;
    int step;
    // Line i goes to row row + i*step, starting at column col. For example, PastTheLastRow starts
    // at row 5 with step 2, which reaches row 7 of a 6-row report, so the block does not fit.
    std::vector<std::vector<std::string>> lines;
};

class TextBlocks : public testing::TestWithParam<TextBlockCase> { };

TEST_P(TextBlocks, WrittenDirectlyAsTheRecordedCommandWritesThem)
{
    // Builds the starting report twice, so that both editors begin from identical content.
    auto start = [] {
        CReport report = Fixture();
        report.SetFormula(3, 4, "SUM(A1:A3)+B2"); // reads the block
        report.SetFormula(1, 3, "A1+1"); // inside the block: keeps its formula
        report.ChangeCell(3, 2, [](Cell& c) { c.format.italic = true; }); // formatted, empty
        report.SetText(3, 3, "gone"); // emptied and removed
        report.ChangeCell(2, 3, [](Cell& c) { c.type = "NUM-FINANCIAL-DETAIL"; }); // type only
        return report;
    };
    const TextBlockCase& c = GetParam();
    CReport recorded = start();
    CReport direct = start();
    CReportEditor recording(recorded);
    CReportEditor writing(direct);
    // With recording off, this editor writes straight into the cells, while the other goes through
    // the recorded path.
    writing.SetRecording(false);
    const bool fits = recording.SetTexts(c.row, c.col, c.step, c.lines);
    EXPECT_EQ(writing.SetTexts(c.row, c.col, c.step, c.lines), fits);
    EXPECT_TRUE(direct.SameContent(recorded));
    // Equal stored counts show that cells left blank were removed in the same way on both paths.
    EXPECT_EQ(direct.StoredCellCount(), recorded.StoredCellCount());
    for (int row = 1; row <= recorded.Rows(); ++row) {
        for (int col = 1; col <= recorded.Cols(); ++col) {
            EXPECT_EQ(direct.DisplayText(row, col), recorded.DisplayText(row, col)) << row << "," << col;
            EXPECT_TRUE(direct.CellAt(row, col).SameContent(recorded.CellAt(row, col))) << row << "," << col;
        }
    }
    // A block that does not fit must leave nothing to undo. A block that fits leaves one step.
    EXPECT_EQ(recording.CanUndo(), fits);
}

INSTANTIATE_TEST_SUITE_P(Blocks, TextBlocks,
    testing::Values(TextBlockCase { "OneBlock", 1, 1, 1, { { "5", "new", "x" }, { "1", "", "" }, { "2.5", "", "" } } },
        TextBlockCase { "EveryOtherRow", 1, 1, 2, { { "7", "a", "b", "c" }, { "10", "d", "", "e" } } },
        TextBlockCase { "SameTextsAgain", 1, 1, 1, { { "3" }, { "" } } },
        TextBlockCase { "RaggedLines", 2, 2, 1, { { "1" }, { "2", "3", "4" }, {} } },
        TextBlockCase { "PastTheLastRow", 5, 1, 2, { { "1" }, { "2" } } },
        TextBlockCase { "PastTheLastColumn", 1, 4, 1, { { "1", "2", "3" } } }),
    [](const testing::TestParamInfo<TextBlockCase>& info) { return std::string(info.param.name); });

TEST(UndoHistory, RefusedChangesRecordNothing)
{
    CReport report = Fixture();
    CReportEditor editor(report);
    // Each call here is refused: a row past the last, deleting all six rows, a merge overlapping
    // columns 2–3 of the existing one, unmerging at a cell other than that merge's top-left, a row
    // height past the last row, options text that changes nothing, and inserting zero rows.
    EXPECT_FALSE(editor.SetText(7, 1, "outside"));
    EXPECT_FALSE(editor.DeleteRows(1, 6));
    EXPECT_FALSE(editor.Merge({ 5, 3, 6, 4 }));
    EXPECT_FALSE(editor.Unmerge(6, 3));
    EXPECT_FALSE(editor.SetRowHeight(9, 10));
    EXPECT_FALSE(editor.SetOptions(""));
    EXPECT_FALSE(editor.InsertRows(1, 0));
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.Undo());
    EXPECT_TRUE(report.SameContent(Fixture()));
}

TEST(UndoHistory, StepsUndoInReverseOrderAndANewChangeDropsRedo)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    editor.SetText(1, 1, "a");
    editor.SetText(1, 1, "b");
    editor.SetText(1, 1, "c");
    // After a, b and c, two undos return to a, and the redo brings back b.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(report.CellAt(1, 1).text, "a");
    editor.Redo();
    EXPECT_EQ(report.CellAt(1, 1).text, "b");
    // A new change after an undo drops the redo. The next two undos then remove this change and
    // then b.
    editor.SetText(2, 2, "new");
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_FALSE(editor.Redo());
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(report.CellAt(1, 1).text, "a");
    EXPECT_EQ(report.CellAt(2, 2).text, "");
}

TEST(UndoHistory, KeepsABoundedNumberOfSteps)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    // MaxSteps+5 writes of "0", "1", and so on. The oldest five steps are dropped.
    for (size_t i = 0; i < CHistory::MaxSteps + 5; ++i)
        editor.SetText(1, 1, std::to_string(i));
    size_t undone = 0;
    while (editor.Undo())
        ++undone;
    // Undoing every kept step stops at the first kept write ("5"), which restores the text it
    // replaced, "4".
    EXPECT_EQ(undone, CHistory::MaxSteps);
    EXPECT_EQ(report.CellAt(1, 1).text, "4");
}

TEST(UndoHistory, WithoutRecordingChangesAreMadeAndNothingIsKeptToUndo)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    editor.SetText(1, 1, "recorded");
    editor.SetRecording(false);
    // Switching recording off drops the step already recorded as well.
    EXPECT_FALSE(editor.CanUndo());
    editor.MarkSaved();
    EXPECT_TRUE(editor.ChangeCells({ 2, 1, 2, 3 }, [](Cell& c) { c.text = "filled"; }));
    // Here the report grows from 3 rows to 5, and row 4 comes out as a copy of the filled row 2.
    EXPECT_TRUE(editor.RepeatRows(2, 2, 2));
    EXPECT_FALSE(editor.SetText(9, 9, "outside"));
    EXPECT_FALSE(editor.ChangeCells({ 9, 9, 9, 9 }, [](Cell& c) { c.text = "outside"; }));
    EXPECT_EQ(report.Rows(), 5);
    EXPECT_EQ(report.CellAt(4, 3).text, "filled");
    // Unrecorded changes still count as changes since the save.
    EXPECT_TRUE(editor.IsModified());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(report.CellAt(1, 1).text, "recorded");

    // Recording again: only what follows is undone.
    editor.SetRecording(true);
    editor.SetText(1, 1, "again");
    // Only the change made after recording resumed is undone. The unrecorded fill at row 4 stays.
    EXPECT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(report.CellAt(1, 1).text, "recorded");
    EXPECT_EQ(report.CellAt(4, 3).text, "filled");
}

// Unrecorded changes made inside a step leave the formulas until the step
// ends; then every formula shows the written values, whichever way the cells
// got there. The report: a band in row 2 (amount, its double beside it) and
// a sum under it in row 3, with room below for many cells.
struct HeldCase {
    const char* name;
    bool (*write)(CReportEditor&);
    // The row where the sum sits after the writes.
    int sumRow;
    // The value that sum must show.
    double sum;
    int bandRow; // where the first copy of the band is after the writes
    // The value that column 3 of bandRow must show, twice the band's amount.
    double doubled;
};

class HeldRecalculation : public testing::TestWithParam<HeldCase> { };

// Keeps every range passed to CellsChanged, so a test can ask whether the view was told of a given
// cell. The other notifications are ignored.
class CellsHeard : public IReportObserver {
public:
    void CellsChanged(const CellRange& range) override { ranges.push_back(range); }
    void StructureChanged() override { }
    void SizesChanged() override { }
    void PropertiesChanged() override { }
    bool Heard(int row, int col) const
    {
        return std::any_of(ranges.begin(), ranges.end(),
            [&](const CellRange& r) { return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right; });
    }
    std::vector<CellRange> ranges;
};

CReport BandAndSum()
{
    // Enough rows for ManyCells to write 70,000 rows starting at row 4. B2 is 1, C2 = B2*2 is 2,
    // and B3 sums B2 alone, which gives 1.
    CReport report(70'010, 3);
    report.SetText(2, 2, "1");
    report.SetFormula(2, 3, "B2*2");
    report.SetFormula(3, 2, "SUM(B2:B2)");
    return report;
}

TEST_P(HeldRecalculation, FormulasShowTheWrittenValuesWhenTheStepEnds)
{
    const HeldCase& c = GetParam();
    CReport report = BandAndSum();
    CReportEditor editor(report);
    editor.SetRecording(false);
    CellsHeard heard;
    report.AddObserver(&heard);
    editor.BeginStep();
    editor.BeginStep(); // steps nest: the outermost one counts
    ASSERT_TRUE(c.write(editor));
    editor.EndStep();
    // Ending the inner step still holds recalculation. Only the outermost EndStep releases it.
    EXPECT_TRUE(report.RecalculationHeld());
    // Clearing here means the check below sees only what the outermost EndStep reported.
    heard.ranges.clear();
    editor.EndStep();
    EXPECT_FALSE(report.RecalculationHeld());
    EXPECT_EQ(report.ValueAt(c.sumRow, 2), Value::Number(c.sum));
    EXPECT_EQ(report.ValueAt(c.bandRow, 3), Value::Number(c.doubled));
    EXPECT_TRUE(heard.Heard(c.sumRow, 2)) << "the view hears of the new sum";
    report.RemoveObserver(&heard);
    // The same writes recorded, each recalculated at once, agree.
    CReport direct = BandAndSum();
    CReportEditor recorded(direct);
    // The same writes with recording on, so each is recalculated at once. Their display texts must
    // match up to one row past the sum.
    ASSERT_TRUE(c.write(recorded));
    for (int row = 1; row <= c.sumRow + 1; ++row) {
        for (int col = 1; col <= report.Cols(); ++col)
            EXPECT_EQ(report.DisplayText(row, col), direct.DisplayText(row, col)) << row << "," << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, HeldRecalculation,
    testing::Values(
        HeldCase { "TextBlock", [](CReportEditor& e) { return e.SetTexts(2, 2, 1, { { "5" } }); }, 3, 5, 2, 10 },
        HeldCase {
            "CellByCell", [](CReportEditor& e) { return e.SetText(2, 2, "4") && e.SetText(2, 2, "6"); }, 3, 6, 2, 12 },
        // Copies of the band, then their texts: the cells changed before moved.
        HeldCase { "RepeatedBand",
            [](CReportEditor& e) {
                // Two copies of row 2 are inserted under it, so the sum moves to row 5. Its range
                // now covers B2:B4 = 2+3+4 = 9, and C2 = 2*2 = 4.
                return e.SetTexts(2, 2, 1, { { "2" } }) && e.RepeatRows(2, 2, 2)
                    && e.SetTexts(3, 2, 1, { { "3" }, { "4" } });
            },
            5, 9, 2, 4 },
        HeldCase { "RowsInsertedAbove",
            [](CReportEditor& e) { return e.SetText(2, 2, "7") && e.InsertRows(1) && e.SetText(3, 2, "8"); }, 4, 8, 3,
            16 },
        // The band's cell first, then more cells than the report lists.
        HeldCase { "ManyCells",
            [](CReportEditor& e) {
                // The 70,000 ones land in B4 and below, outside SUM(B2:B2). The sum therefore
                // stays 9 and C2 = 18.
                return e.SetText(2, 2, "9")
                    && e.SetTexts(4, 2, 1, std::vector<std::vector<std::string>>(70'000, { "1" }));
            },
            3, 9, 2, 18 }),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST(HeldRecalculation, RecordedChangesAndSingleCallsRecalculateAtOnce)
{
    CReport report(3, 2);
    report.SetFormula(3, 1, "SUM(A1:A2)");
    CReportEditor editor(report);
    // Recorded: at once, even inside a step.
    editor.BeginStep();
    // Recorded writes recalculate at once, even inside a step: A3 = SUM(A1:A2) = 2.
    editor.SetText(1, 1, "2");
    EXPECT_FALSE(report.RecalculationHeld());
    EXPECT_EQ(report.DisplayText(3, 1), "2");
    // Recording stops inside the step: held from here to its end.
    editor.SetRecording(false);
    editor.SetText(2, 1, "3");
    EXPECT_TRUE(report.RecalculationHeld());
    // Recording again: what was held is recalculated now.
    editor.SetRecording(true);
    EXPECT_FALSE(report.RecalculationHeld());
    EXPECT_EQ(report.DisplayText(3, 1), "5");
    editor.EndStep();
    // Unrecorded outside a step: at once too.
    editor.SetRecording(false);
    // With no step open, an unrecorded write recalculates at once: 10+3 = 13.
    editor.SetText(1, 1, "10");
    EXPECT_EQ(report.DisplayText(3, 1), "13");
    // An EndStep without a step changes nothing.
    editor.EndStep();
    editor.SetText(2, 1, "1");
    EXPECT_EQ(report.DisplayText(3, 1), "11");
}

// Whether the report still matches its file after each sequence of edits
// made since it was saved.
struct SavedCase {
    const char* name;
    void (*afterSave)(CReportEditor&);
    // Whether IsModified must report true after afterSave runs.
    bool modified;
};

class SavedState : public testing::TestWithParam<SavedCase> { };

TEST_P(SavedState, TellsWhetherTheReportDiffersFromItsFile)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    EXPECT_FALSE(editor.IsModified());
    editor.SetText(1, 1, "before");
    EXPECT_TRUE(editor.IsModified());
    editor.MarkSaved();
    EXPECT_FALSE(editor.IsModified());
    GetParam().afterSave(editor);
    EXPECT_EQ(editor.IsModified(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(Edits, SavedState,
    testing::Values(SavedCase { "Nothing", [](CReportEditor&) {}, false },
        SavedCase { "Change", [](CReportEditor& e) { e.SetText(2, 2, "x"); }, true },
        SavedCase { "RefusedChange", [](CReportEditor& e) { e.SetText(9, 9, "x"); }, false },
        SavedCase { "ChangeUndone", [](CReportEditor& e) { e.SetText(2, 2, "x"), e.Undo(); }, false },
        SavedCase { "UndoPastTheSave", [](CReportEditor& e) { e.Undo(); }, true },
        SavedCase { "UndoPastTheSaveRedone", [](CReportEditor& e) { e.Undo(), e.Redo(); }, false },
        SavedCase { "ChangeUndoneThenAnother",
            [](CReportEditor& e) { e.SetText(2, 2, "x"), e.Undo(), e.SetText(3, 3, "y"); }, true },
        SavedCase { "StepStillOpen",
            [](CReportEditor& e) {
                e.BeginStep();
                e.SetText(2, 2, "x");
            },
            true },
        SavedCase { "HistoryCleared", [](CReportEditor& e) { e.ClearHistory(); }, true }),
    [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

TEST(SavedStateInAStep, SavingWhileAStepIsOpenCountsTheStepAsSaved)
{
    // A save made inside one call (the grid commits a pending edit first)
    // takes that call's changes as saved.
    CReport report(3, 3);
    CReportEditor editor(report);
    {
        CEditStep step(editor);
        editor.SetText(1, 1, "typed");
        // Saving before the step closes counts the step's change as saved. Undoing it afterwards
        // makes the report differ from the file.
        editor.MarkSaved();
    }
    EXPECT_FALSE(editor.IsModified());
    editor.Undo();
    EXPECT_TRUE(editor.IsModified());
}

} // namespace
} // namespace tessel
