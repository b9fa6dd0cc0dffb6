/*
 * Checks the table commands by the exact sequence of calls they make on a recording grid.
 * Structure cases set a selection, a focus cell and answered cell spans before clearing the log,
 * so only the command's own calls are compared. All-zero bounds stand for no selection or no
 * focus, which ends a command after its reads. Separate tests cover how often unmerging rereads
 * the end cell, the background colour round trip and SizeFromAnswer's decoding. They also cover
 * row heights and column widths set through the script editor's size dialog, answered by the hook,
 * and the cases with no selection or no editor.
 */
#include "designer/report/TableCommands.h"
#include "designer/grid/Tessel.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/Variant.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/CommandFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using reporttest::GridMethod;
using test::RecordedCall;

// The script editor's size field.
constexpr int IDC_SIZE = 1012;

// Short aliases for the three getter ids that most expected lists begin with.
constexpr long Start = CTessel::MemberGetSelectStartCell;
constexpr long End = CTessel::MemberGetSelectEndCell;
constexpr long Focus = CTessel::MemberGetFocusCell;

RecordedCall GetCell(long row, long col)
{
    // Recorded calls hold their arguments as text, so each index goes in as a decimal string.
    return GridMethod(CTessel::MemberGetCell, { std::to_string(row), std::to_string(col) });
}

// Builds the expected MergeCells call for the rectangle from (row1, col1) to (row2, col2).
RecordedCall Merge(long row1, long col1, long row2, long col2)
{
    return GridMethod(CTessel::MemberMergeCells,
        { std::to_string(row1), std::to_string(col1), std::to_string(row2), std::to_string(col2) });
}

// Builds a call with one index argument; it is used for column ids as well, e.g. InsertCol on
// column 5.
RecordedCall OnRow(long id, long row)
{
    return GridMethod(id, { std::to_string(row) });
}

struct Span {
    // rowSpan and colSpan count the further rows and columns a cell covers: {4, 3, 2, 1} stretches
    // end cell (4,3) to (6,4).
    long row, col, rowSpan, colSpan;
};

struct Selection {
    // All zero, the default, stands for no selection, as in every "WithoutSelection" case.
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

struct StructureCase {
    const char* name;
    WORD command;
    Selection selection;
    std::vector<Span> spans;
    std::vector<RecordedCall> expected;
    // Zero means no focus cell; only the insert cases set 3 and 5.
    long focusRow = 0, focusCol = 0;
};

class StructureCommandTest : public reporttest::CommandFixture, public testing::WithParamInterface<StructureCase> { };

TEST_P(StructureCommandTest, CallsTheGridInOrder)
{
    const StructureCase& entry = GetParam();
    const Selection& s = entry.selection;
    grid->SetSelection(s.row1, s.col1, s.row2, s.col2);
    grid->SetFocusCell(entry.focusRow, entry.focusCol);
    // Both span answers are set before ClearLog, so this setup never shows in the compared calls.
    for (const Span& span : entry.spans) {
        grid->AnswerCell(span.row, span.col, CTesselCell::MemberRowSpan, automation::CVariant::FromLong(span.rowSpan));
        grid->AnswerCell(span.row, span.col, CTesselCell::MemberColSpan, automation::CVariant::FromLong(span.colSpan));
    }
    grid->ClearLog();
    EXPECT_TRUE(view->OnCommand(entry.command));
    EXPECT_EQ(GridCalls(), entry.expected);
}

// Worked examples: MergeRows over rows 2 to 4 and columns 2 to 5 merges each row across columns 2
// to 5. In MergeRowsOverAMergedEndCell, end cell (1,2) with spans 1,1 widens the rectangle to rows
// 1 to 2 and columns 1 to 3. DeleteRows 2 to 4 deletes row 2 three times, because each deletion
// moves the next row up; DeleteCols works the same way for columns 3 and 4. Split reads only the
// start cell and splits it. Insert reads the focus cell and then inserts at its row or column.
const StructureCase StructureCases[] = {
    { "Merge", ID_TABLE_MERGECELLS, { 2, 2, 4, 3 }, {}, { GridMethod(Start), GridMethod(End), Merge(2, 2, 4, 3) } },
    // The end cell covers two further rows and one further column.
    { "MergeOverAMergedEndCell", ID_TABLE_MERGECELLS, { 2, 2, 4, 3 }, { { 4, 3, 2, 1 } },
        { GridMethod(Start), GridMethod(End), Merge(2, 2, 6, 4) } },
    { "MergeWithoutSelection", ID_TABLE_MERGECELLS, {}, {}, { GridMethod(Start), GridMethod(End) } },
    { "MergeRows", ID_TABLE_MERGE_ROWS, { 2, 2, 4, 5 }, {},
        { GridMethod(Start), GridMethod(End), Merge(2, 2, 2, 5), Merge(3, 2, 3, 5), Merge(4, 2, 4, 5) } },
    { "MergeRowsOverAMergedEndCell", ID_TABLE_MERGE_ROWS, { 1, 1, 1, 2 }, { { 1, 2, 1, 1 } },
        { GridMethod(Start), GridMethod(End), Merge(1, 1, 1, 3), Merge(2, 1, 2, 3) } },
    { "MergeCols", ID_TABLE_MERGE_COLS, { 2, 2, 4, 5 }, {},
        { GridMethod(Start), GridMethod(End), Merge(2, 2, 4, 2), Merge(2, 3, 4, 3), Merge(2, 4, 4, 4),
            Merge(2, 5, 4, 5) } },
    { "MergeColsWithoutSelection", ID_TABLE_MERGE_COLS, {}, {}, { GridMethod(Start), GridMethod(End) } },
    // Only cells that cover others are unmerged; the walk reaches over the
    // end cell's own merge.
    { "Unmerge", ID_TABLE_UNMERGECELLS, { 1, 1, 2, 2 }, { { 1, 2, 0, 1 }, { 2, 2, 1, 0 } },
        { GridMethod(Start), GridMethod(End), GetCell(1, 1), GetCell(1, 2),
            GridMethod(CTessel::MemberUnmergeCell, { "1", "2" }), GetCell(2, 1), GetCell(2, 2),
            GridMethod(CTessel::MemberUnmergeCell, { "2", "2" }), GetCell(3, 1), GetCell(3, 2) } },
    { "UnmergeWithoutSelection", ID_TABLE_UNMERGECELLS, {}, {}, { GridMethod(Start), GridMethod(End) } },
    { "Split", ID_TABLE_SPLITE_COLS, { 3, 4, 5, 6 }, {},
        { GridMethod(Start), GridMethod(CTessel::MemberSplitCell, { "3", "4" }) } },
    { "SplitWithoutSelection", ID_TABLE_SPLITE_COLS, {}, {}, { GridMethod(Start) } },
    { "InsertRow", ID_TABLE_INSERT_ROW, {}, {},
        { GridMethod(Focus), OnRow(CTessel::MemberInsertRow, 3), GridMethod(CTessel::MemberRedraw) }, 3, 5 },
    { "InsertRowWithoutFocus", ID_TABLE_INSERT_ROW, {}, {}, { GridMethod(Focus) } },
    { "InsertCol", ID_TABLE_INSERT_COL, {}, {},
        { GridMethod(Focus), OnRow(CTessel::MemberInsertCol, 5), GridMethod(CTessel::MemberRedraw) }, 3, 5 },
    { "InsertColWithoutFocus", ID_TABLE_INSERT_COL, {}, {}, { GridMethod(Focus) } },
    { "DeleteRows", ID_TABLE_DELETE_ROW, { 2, 1, 4, 3 }, {},
        { GridMethod(Start), GridMethod(End), OnRow(CTessel::MemberDeleteRow, 2), OnRow(CTessel::MemberDeleteRow, 2),
            OnRow(CTessel::MemberDeleteRow, 2), GridMethod(CTessel::MemberRedraw) } },
    // A reversed selection deletes nothing but still repaints.
    { "DeleteRowsReversed", ID_TABLE_DELETE_ROW, { 4, 1, 2, 1 }, {},
        { GridMethod(Start), GridMethod(End), GridMethod(CTessel::MemberRedraw) } },
    { "DeleteRowsWithoutSelection", ID_TABLE_DELETE_ROW, {}, {}, { GridMethod(Start), GridMethod(End) } },
    { "DeleteCols", ID_TABLE_DELETE_COL, { 1, 3, 1, 4 }, {},
        { GridMethod(Start), GridMethod(End), OnRow(CTessel::MemberDeleteCol, 3), OnRow(CTessel::MemberDeleteCol, 3),
            GridMethod(CTessel::MemberRedraw) } },
    { "DeleteColsReversed", ID_TABLE_DELETE_COL, { 1, 4, 1, 3 }, {},
        { GridMethod(Start), GridMethod(End), GridMethod(CTessel::MemberRedraw) } },
    // Appending a row leaves the repaint to the grid.
    { "AppendRow", ID_TABLE_APPEND_ROW, {}, {}, { GridMethod(CTessel::MemberAppendRow) } },
    { "AppendCol", ID_TABLE_APPEND_COL, {}, {},
        { GridMethod(CTessel::MemberAppendCol), GridMethod(CTessel::MemberRedraw) } },
};

INSTANTIATE_TEST_SUITE_P(Commands, StructureCommandTest, testing::ValuesIn(StructureCases),
    [](const testing::TestParamInfo<StructureCase>& info) { return std::string(info.param.name); });

using TableCommandTest = reporttest::CommandFixture;

// The counts are taken on the end cell's target, so they fail if the end bounds are read once and
// cached instead of reread at every loop check.
TEST_F(TableCommandTest, UnmergeAsksForTheEndBoundsAtEveryComparison)
{
    grid->SetSelection(1, 1, 2, 3);
    grid->ClearLog();
    view->OnCommand(ID_TABLE_UNMERGECELLS);
    // Rows 1 and 2 and the failing comparison: three row checks; for each of
    // the two rows four column checks (columns 1 to 3 and the failing one).
    // The visit of the end position itself reads its spans once more.
    const std::string end = reporttest::CellTarget(2, 3);
    EXPECT_EQ(grid->CallsTo(end, CTesselCell::MemberRow).size(), 3u);
    // One more span read than row reads, because the visit of (2,3) itself also reads its spans.
    EXPECT_EQ(grid->CallsTo(end, CTesselCell::MemberRowSpan).size(), 3u + 1u);
    EXPECT_EQ(grid->CallsTo(end, CTesselCell::MemberCol).size(), 2u * 4u);
    EXPECT_EQ(grid->CallsTo(end, CTesselCell::MemberColSpan).size(), 2u * 4u + 1u);
}

TEST_F(TableCommandTest, ReportColourIsWhatTheGridsColourDialogAnswers)
{
    // BackColor answers 0x123456 and ChooseColor answers 0x00FF00. The expected calls show the
    // current colour passed to ChooseColor as its decimal string and the dialog's answer put back
    // into BackColor.
    grid->Answer(CTessel::MemberBackColor, automation::CVariant::FromLong(0x123456));
    grid->Answer(CTessel::MemberChooseColor, automation::CVariant::FromLong(0x00FF00));
    grid->ClearLog();
    view->OnCommand(ID_TABLE_BK_COLOR);
    const std::vector<RecordedCall> expected {
        { "grid", CTessel::MemberBackColor, DISPATCH_PROPERTYGET, {} },
        GridMethod(CTessel::MemberChooseColor, { std::to_string(0x123456) }),
        { "grid", CTessel::MemberBackColor, DISPATCH_PROPERTYPUT, { std::to_string(0x00FF00) } },
    };
    EXPECT_EQ(GridCalls(), expected);
}

// Null and empty variants give nullopt. Otherwise only the low 16 bits count, read as signed:
// 0x10005 gives 5 and 0xFFFE gives -2. 0xFFFF gives -1, which cancels just as -1 does, while 0 is
// a valid size.
TEST(SizeAnswerTest, LowSixteenBitsSignedAndMinusOneCancels)
{
    EXPECT_EQ(CTableCommands::SizeFromAnswer(nullptr), std::nullopt);
    automation::CVariant empty;
    EXPECT_EQ(CTableCommands::SizeFromAnswer(&empty), std::nullopt);
    const std::pair<LONG, std::optional<int>> cases[] = {
        { 35, 35 },
        { 0, 0 },
        { -1, std::nullopt },
        { 0xFFFF, std::nullopt },
        { 0x10005, 5 },
        { 0xFFFE, -2 },
    };
    for (auto [answer, size] : cases) {
        automation::CVariant value = automation::CVariant::FromLong(answer);
        EXPECT_EQ(CTableCommands::SizeFromAnswer(&value), size) << answer;
    }
}

// Row heights and column widths through the real script editor, its size
// dialog answered through the test hook.
struct SizeCase {
    const char* name;
    WORD command;
    // The text typed into the size field before pressing OK.
    const char* answer; // null: cancel
    int shown; // the size the dialog starts with
    // The set calls expected after the two size reads, in order.
    std::vector<RecordedCall> sets;
};

class SizeCommandTest : public reporttest::CommandFixture, public testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        // Registers the editor component that provides the size dialog; the ASSERT stops the test
        // when registration fails.
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_QUILLON));
    }
    // Keeps only the two size reads and the two size sets, dropping the selection reads and any
    // other calls.
    std::vector<RecordedCall> SizeCalls() const
    {
        std::vector<RecordedCall> calls = GridCalls();
        std::erase_if(calls, [](const RecordedCall& call) {
            return call.id != CTessel::MemberRowHeight && call.id != CTessel::MemberColWidth
                && call.id != CTessel::MemberSetRowHeight && call.id != CTessel::MemberSetColWidth;
        });
        return calls;
    }
};

TEST_P(SizeCommandTest, AppliesTheDialogsAnswerToEverySelectedRowOrColumn)
{
    const SizeCase& entry = GetParam();
    // Rows 2 to 4 and columns 3 to 4. The answered sizes, 20 for rows and 80 for columns, are what
    // the dialog must show for each command.
    grid->SetSelection(2, 3, 4, 4);
    grid->Answer(CTessel::MemberRowHeight, automation::CVariant::FromLong(20));
    grid->Answer(CTessel::MemberColWidth, automation::CVariant::FromLong(80));
    grid->ClearLog();
    int dialogs = 0;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        ++dialogs;
        EXPECT_EQ(window.ControlText(IDC_SIZE), std::to_string(entry.shown));
        if (entry.answer) {
            window.SetControlText(IDC_SIZE, entry.answer);
            window.Press(IDOK);
        } else {
            window.Press(IDCANCEL);
        }
    });
    view->OnCommand(entry.command);
    // Exactly one dialog, whatever the number of selected rows or columns.
    EXPECT_EQ(dialogs, 1);
    // Either command reads the first row's height and the first column's width before any set,
    // even when the dialog is cancelled.
    std::vector<RecordedCall> expected {
        OnRow(CTessel::MemberRowHeight, 2),
        OnRow(CTessel::MemberColWidth, 3),
    };
    expected.insert(expected.end(), entry.sets.begin(), entry.sets.end());
    EXPECT_EQ(SizeCalls(), expected);
}

RecordedCall SetSize(long id, long index, long size)
{
    return GridMethod(id, { std::to_string(index), std::to_string(size) });
}

// A height of 35 goes to rows 2, 3 and 4, and a width of 120 to columns 3 and 4. A cancelled
// dialog leaves only the two reads.
const SizeCase SizeCases[] = {
    { "RowHeights", ID_TABLE_ROW_HEIGHT, "35", 20,
        { SetSize(CTessel::MemberSetRowHeight, 2, 35), SetSize(CTessel::MemberSetRowHeight, 3, 35),
            SetSize(CTessel::MemberSetRowHeight, 4, 35) } },
    // Only -1 cancels: a size of 0 is applied.
    { "RowHeightsZero", ID_TABLE_ROW_HEIGHT, "0", 20,
        { SetSize(CTessel::MemberSetRowHeight, 2, 0), SetSize(CTessel::MemberSetRowHeight, 3, 0),
            SetSize(CTessel::MemberSetRowHeight, 4, 0) } },
    { "RowHeightsCancelled", ID_TABLE_ROW_HEIGHT, nullptr, 20, {} },
    { "ColWidths", ID_TABLE_COL_WIDTH, "120", 80,
        { SetSize(CTessel::MemberSetColWidth, 3, 120), SetSize(CTessel::MemberSetColWidth, 4, 120) } },
    { "ColWidthsCancelled", ID_TABLE_COL_WIDTH, nullptr, 80, {} },
};

INSTANTIATE_TEST_SUITE_P(Commands, SizeCommandTest, testing::ValuesIn(SizeCases),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(TableCommandTest, SizesWithoutSelectionAskForRowsOrColumns)
{
    const std::pair<WORD, const char*> cases[] = {
        { ID_TABLE_ROW_HEIGHT, "Please First Select Rows,and to Setup !" },
        { ID_TABLE_COL_WIDTH, "Please First Select Cols,and to Setup !" },
    };
    for (auto [command, text] : cases) {
        std::vector<std::string> messages;
        // A new hook and message list for each command, so each command must show exactly its own
        // single message.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            messages.push_back(window.Text());
            window.Press(IDOK);
        });
        grid->ClearLog();
        view->OnCommand(command);
        EXPECT_EQ(messages, std::vector<std::string> { text });
        // No size is read when there is no selection.
        EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberRowHeight).empty());
        EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberColWidth).empty());
    }
}

TEST_F(TableCommandTest, SizesWithoutTheScriptEditorChangeNothing)
{
    // The fixture registers no script editor.
    grid->SetSelection(1, 1, 2, 2);
    int windows = 0;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        ++windows;
        window.Press(IDCANCEL);
    });
    grid->ClearLog();
    view->OnCommand(ID_TABLE_ROW_HEIGHT);
    view->OnCommand(ID_TABLE_COL_WIDTH);
    EXPECT_EQ(windows, 0);
    EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberSetRowHeight).empty());
    EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberSetColWidth).empty());
    // The row height is not even read, so the editor's absence ends the command before any size
    // read.
    EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberRowHeight).empty());
}

} // namespace
