// The grid as a container and the designer call it: by dispatch id, with the
// argument types they pass, cells as objects or empty variants.

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/system/FileVersion.h"
#include "tests/outside/tessel/automation/GridFixture.h"

#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tesseltest {
namespace {

using automation::CVariant;
namespace id = tessel::dispid;

// The fixture supplies the grid, the Get, Put and Call helpers, CellAt, SetText and TextAt, and a
// root folder for files. These tests rely on a fresh report of 30 rows and 12 columns.
class GridAutomationTest : public GridFixture { };

TEST_F(GridAutomationTest, RegistersBothProgIdsAndTheCellClassWithItsVersionRecord)
{
    CLSID plain {};
    CLSID versioned {};
    CLSID cell {};
    // ProgIDs resolve through the component's registration. The plain and the versioned name must
    // lead to one class with a fixed CLSID, and Tessel.Cell must resolve too.
    ASSERT_EQ(CLSIDFromProgID(u"Tessel.Tessel", &plain), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"Tessel.Tessel.1", &versioned), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"Tessel.Cell", &cell), S_OK);
    EXPECT_EQ(plain, versioned);
    const CLSID expected { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71 } };
    EXPECT_EQ(plain, expected);

    DWORD handle = 0;
    // Reads the component's version block through the Win32 version API, where "\\" names the root
    // VS_FIXEDFILEINFO.
    const DWORD size = GetFileVersionInfoSizeA(PLINTH_TESSEL_COMPONENT, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(PLINTH_TESSEL_COMPONENT, 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &length));
    EXPECT_EQ(info->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00060002u);
}

TEST_F(GridAutomationTest, GetCellGivesAnObjectInsideTheReportAndAnEmptyVariantOutside)
{
    const LONG rows = Get(grid, id::Rows).lVal;
    const LONG cols = Get(grid, id::Cols).lVal;
    struct Case {
        LONG row;
        LONG col;
        bool present;
    };
    // Rows and columns count from 1. The corners (1,1) and (rows,cols) are inside, while zero,
    // negative indices and one past either end give VT_EMPTY rather than an error.
    const Case cases[] = { { 1, 1, true }, { rows, cols, true }, { 0, 1, false }, { 1, 0, false },
        { rows + 1, 1, false }, { 1, cols + 1, false }, { -5, -5, false } };
    for (const Case& c : cases) {
        CVariant cell = Call(grid, id::GetCell, { Long(c.row), Long(c.col) });
        if (c.present) {
            ASSERT_EQ(cell.vt, VT_DISPATCH) << c.row << "," << c.col;
            EXPECT_EQ(Get(cell.pdispVal, id::CellRow).lVal, c.row);
            EXPECT_EQ(Get(cell.pdispVal, id::CellCol).lVal, c.col);
        } else {
            EXPECT_EQ(cell.vt, VT_EMPTY) << c.row << "," << c.col;
        }
    }
}

TEST_F(GridAutomationTest, CellMembersWriteTheReportAndReadBack)
{
    IDispatch* cell = CellAt(4, 3);
    ASSERT_NE(cell, nullptr);
    // A cell's name is its column letter followed by its row, so row 4, column 3 is "C4".
    EXPECT_EQ(AnsiOf(Get(cell, id::CellName)), "C4");
    struct Case {
        DISPID member;
        CVariant value;
        std::string expected;
    };
    // Each value is written, then read back as text. Booleans read back as "-1", which is
    // VARIANT_TRUE. Colours read back in decimal: 0x0000FF is 255 and 0x00FFFF is 65535.
    const Case cases[] = {
        { id::CellText, Text("报表 Total"), "报表 Total" },
        { id::CellType, Text("NUM-FINANCIAL-DETAIL"), "NUM-FINANCIAL-DETAIL" },
        { id::CellAlias, Text("amount"), "amount" },
        { id::CellURL, Text("http://127.0.0.1/x"), "http://127.0.0.1/x" },
        { id::CellScript, Text("Tessel.Redraw();"), "Tessel.Redraw();" },
        { id::CellFontName, Text("黑体"), "黑体" },
        { id::CellFontSize, Long(14), "14" },
        { id::CellBold, Bool(true), "-1" },
        { id::CellItalic, Bool(true), "-1" },
        { id::CellUnderline, Bool(true), "-1" },
        { id::CellFontColor, Long(0x0000FF), "255" },
        { id::CellBackColor, Long(0x00FFFF), "65535" },
        { id::CellHAlign, Long(2), "2" },
        { id::CellVAlign, Long(0), "0" },
        { id::CellReadOnly, Bool(true), "-1" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Put(cell, c.member, c.value), S_OK) << c.member;
        EXPECT_EQ(AnsiOf(Get(cell, c.member)), c.expected) << c.member;
    }
    // A second handle on the same position sees the same cell.
    IDispatch* again = CellAt(4, 3);
    // Both handles see one stored cell, so writes through the first show through the second.
    EXPECT_EQ(AnsiOf(Get(again, id::CellText)), "报表 Total");
    EXPECT_EQ(Get(again, id::CellBold).boolVal, VARIANT_TRUE);
    // CellAt hands out references that the test must release.
    again->Release();
    cell->Release();
}

TEST_F(GridAutomationTest, FormulaCellsShowTheirValueAndFollowTheirInputs)
{
    // With A1=2 and A2=5, SUM(A1:A2)*2 is (2+5)*2 = 14. Once A1 becomes 10 it is (10+5)*2 = 30.
    SetText(1, 1, "2");
    SetText(2, 1, "5");
    IDispatch* sum = CellAt(3, 1);
    ASSERT_NE(sum, nullptr);
    Put(sum, id::CellFormula, Text("SUM(A1:A2)*2"));
    EXPECT_EQ(AnsiOf(Get(sum, id::CellFormula)), "SUM(A1:A2)*2");
    EXPECT_EQ(AnsiOf(Get(sum, id::CellText)), "14");
    SetText(1, 1, "10");
    EXPECT_EQ(AnsiOf(Get(sum, id::CellText)), "30");
    // Writing the shown text keeps the formula: the text shows until the
    // formula is computed again, and formulas reading the cell see its value.
    IDispatch* twice = CellAt(4, 1);
    ASSERT_NE(twice, nullptr);
    // A4 reads A3's computed value, not its shown text. After A3 shows "n/a", A3*2 still gives
    // 30*2 = 60. With A1=11, A3 becomes (11+5)*2 = 32 and A4 becomes 64.
    Put(twice, id::CellFormula, Text("A3*2"));
    Put(sum, id::CellText, Text("n/a"));
    EXPECT_EQ(AnsiOf(Get(sum, id::CellText)), "n/a");
    EXPECT_EQ(AnsiOf(Get(sum, id::CellFormula)), "SUM(A1:A2)*2");
    EXPECT_EQ(AnsiOf(Get(twice, id::CellText)), "60");
    SetText(1, 1, "11");
    EXPECT_EQ(AnsiOf(Get(sum, id::CellText)), "32");
    EXPECT_EQ(AnsiOf(Get(twice, id::CellText)), "64");
    twice->Release();
    sum->Release();

    // Evaluate uses the current cells: with A1=11 and A2=5, A1+A2*2 is 11+10 = 21. A formula that
    // cannot be parsed yields 0.0 rather than an error.
    EXPECT_DOUBLE_EQ(Call(grid, id::Evaluate, { Text("A1+A2*2") }).dblVal, 21.0);
    EXPECT_DOUBLE_EQ(Call(grid, id::Evaluate, { Text("1+(") }).dblVal, 0.0);
}

TEST_F(GridAutomationTest, CellHandlesOutliveTheGridAndReadEmptyOnceTheirRowIsGone)
{
    SetText(5, 2, "kept");
    IDispatch* cell = CellAt(5, 2);
    // last is a handle on the report's last row, 30 as checked at the end.
    IDispatch* last = CellAt(Get(grid, id::Rows).lVal, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(last, nullptr);
    // Shrinking to 4 rows drops row 5. The handle on (5,2) then reads "", and a write through it
    // is accepted without bringing the row back.
    Put(grid, id::Rows, Long(4));
    EXPECT_EQ(AnsiOf(Get(cell, id::CellText)), "");
    EXPECT_EQ(Put(cell, id::CellText, Text("ignored")), S_OK);
    EXPECT_EQ(Get(grid, id::Rows).lVal, 4);
    // Undoing the shrink restores the rows and their text, and the old handle sees the text again.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(AnsiOf(Get(cell, id::CellText)), "kept");

    // Releasing the grid leaves its cells usable: the handle still reads the report, and last
    // keeps its row 30.
    grid->Release();
    grid = nullptr;
    EXPECT_EQ(AnsiOf(Get(cell, id::CellText)), "kept");
    cell->Release();
    EXPECT_EQ(Get(last, id::CellRow).lVal, 30);
    last->Release();
}

TEST_F(GridAutomationTest, StructureCallsMoveCellsAndRefuseWhatCannotBeDone)
{
    SetText(2, 2, "B2");
    // InsertRow(1) pushes B2's text to row 3 and InsertCol(1) to column 3. Deleting row 1 and
    // column 1 brings it back to (2,2).
    EXPECT_EQ(Call(grid, id::InsertRow, { Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(3, 2), "B2");
    EXPECT_EQ(Call(grid, id::InsertCol, { Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(3, 3), "B2");
    EXPECT_EQ(Call(grid, id::DeleteRow, { Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Call(grid, id::DeleteCol, { Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(2, 2), "B2");

    const LONG rows = Get(grid, id::Rows).lVal;
    // AppendRow and AppendCol answer the new count, so 12 columns become 13.
    EXPECT_EQ(Call(grid, id::AppendRow).lVal, rows + 1);
    const LONG cols = Call(grid, id::AppendCol).lVal;
    EXPECT_EQ(cols, Get(grid, id::Cols).lVal);
    EXPECT_EQ(cols, 13);

    // MergeCells(2,2,3,4) covers rows 2 to 3 and columns 2 to 4. The spans count cells beyond the
    // first: row span 3-2 = 1 and column span 4-2 = 2. A covered cell reports row span 0.
    EXPECT_EQ(Call(grid, id::MergeCells, { Long(2), Long(2), Long(3), Long(4) }).boolVal, VARIANT_TRUE);
    IDispatch* merged = CellAt(2, 2);
    EXPECT_EQ(Get(merged, id::CellRowSpan).lVal, 1);
    EXPECT_EQ(Get(merged, id::CellColSpan).lVal, 2);
    merged->Release();
    IDispatch* covered = CellAt(3, 3);
    EXPECT_EQ(Get(covered, id::CellRowSpan).lVal, 0);
    covered->Release();
    // Overlapping merges and unmerging where no merge starts are refused.
    EXPECT_EQ(Call(grid, id::MergeCells, { Long(3), Long(4), Long(5), Long(5) }).boolVal, VARIANT_FALSE);
    // The range (3,4) to (5,5) includes (3,4), which already lies in the merged block. (3,3) is
    // covered but does not start a merge, so neither call changes anything.
    EXPECT_EQ(Call(grid, id::UnmergeCell, { Long(3), Long(3) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Call(grid, id::UnmergeCell, { Long(2), Long(2) }).boolVal, VARIANT_TRUE);

    EXPECT_EQ(Call(grid, id::SetRowHeight, { Long(2), Long(40) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Call(grid, id::RowHeight, { Long(2) }).lVal, 40);
    // A width of 0 is accepted and reads back as 0.
    EXPECT_EQ(Call(grid, id::SetColWidth, { Long(3), Long(0) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Call(grid, id::ColWidth, { Long(3) }).lVal, 0);

    // With a single row left, deleting it is refused and the row count stays 1.
    Put(grid, id::Rows, Long(1));
    EXPECT_EQ(Call(grid, id::DeleteRow, { Long(1) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Get(grid, id::Rows).lVal, 1);
}

TEST_F(GridAutomationTest, EachCallIsOneUndoStep)
{
    // Three calls make three undo steps, undone newest first.
    SetText(1, 1, "one");
    Call(grid, id::MergeCells, { Long(1), Long(1), Long(2), Long(2) });
    Call(grid, id::InsertRow, { Long(1) });
    EXPECT_EQ(Get(grid, id::CanUndo).boolVal, VARIANT_TRUE);

    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "one");
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    // After the second undo the merge is gone, so unmerging is refused. The refused call adds no
    // step, since the third undo still reverts the text.
    EXPECT_EQ(Call(grid, id::UnmergeCell, { Long(1), Long(1) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "");
    // Once the history is used up, Undo answers false.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_FALSE);

    // Redo replays the step undone last, the first text.
    EXPECT_EQ(Call(grid, id::Redo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "one");
}

TEST_F(GridAutomationTest, CallsBetweenBeginStepAndEndStepAreOneUndoStep)
{
    SetText(1, 1, "before");
    // An EndStep without a BeginStep closes nothing.
    Call(grid, id::EndStep);
    // The earlier EndStep found no open step and closed nothing, so this BeginStep opens the
    // group.
    Call(grid, id::BeginStep);
    SetText(1, 1, "one");
    Call(grid, id::BeginStep); // nested pairs count once
    SetText(2, 2, "two");
    Call(grid, id::InsertRow, { Long(1) });
    // This EndStep only closes the nested BeginStep. The group stays open until the next EndStep.
    Call(grid, id::EndStep);
    SetText(1, 1, "three");
    Call(grid, id::EndStep);
    // The InsertRow inside the group moved "one" from (1,1) to (2,1), and "three" went into the
    // new row 1.
    EXPECT_EQ(TextAt(1, 1), "three");
    EXPECT_EQ(TextAt(2, 1), "one");

    // One undo reverts all five calls in the group. Redo replays them, leaving "two" at (3,2)
    // after the row insert.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "before");
    EXPECT_EQ(TextAt(2, 2), "");
    EXPECT_EQ(Call(grid, id::Redo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "three");
    EXPECT_EQ(TextAt(3, 2), "two");

    // After the step, calls are single steps again.
    SetText(1, 1, "four");
    // Once the group is closed, each call is its own step again, so one undo reverts only "five".
    SetText(1, 2, "five");
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "four");
    EXPECT_EQ(TextAt(1, 2), "");
}

TEST_F(GridAutomationTest, OptionsAreSetByTextAndReadAsTrueOrFalse)
{
    // An option reads FALSE before it is set.
    EXPECT_EQ(AnsiOf(Call(grid, id::GetOption, { Text("FixedCellSelect") })), "FALSE");
    // The list holds Name:value pairs separated by ';'. A name nobody knows, such as Bogus, is
    // skipped without stopping the others.
    Call(grid, id::SetOptions, { Text("FixedCellSelect:YES;NotScrollRows:2;Bogus:yes;") });
    EXPECT_EQ(AnsiOf(Call(grid, id::GetOption, { Text("fixedcellselect") })), "TRUE");
    EXPECT_EQ(AnsiOf(Call(grid, id::GetOption, { Text("NotScrollRows") })), "TRUE");
    // An empty list changes no option.
    Call(grid, id::SetOptions, { Text("") });
    EXPECT_EQ(AnsiOf(Call(grid, id::GetOption, { Text("FixedCellSelect") })), "TRUE");
}

TEST_F(GridAutomationTest, GridPropertiesReadBackWhatWasWritten)
{
    // The ruler starts on.
    EXPECT_EQ(Get(grid, id::Ruler).boolVal, VARIANT_TRUE);
    Put(grid, id::Ruler, Bool(false));
    EXPECT_EQ(Get(grid, id::Ruler).boolVal, VARIANT_FALSE);
    // The background colour reads back as written.
    Put(grid, id::BackColor, Long(0x00E0F0));
    EXPECT_EQ(Get(grid, id::BackColor).lVal, 0x00E0F0);
    IDispatch* cell = CellAt(1, 1);
    // A cell without its own background shows the report's.
    EXPECT_EQ(Get(cell, id::CellBackColor).lVal, 0x00E0F0);
    cell->Release();
}

TEST_F(GridAutomationTest, HeadlessGridHasAFocusCellAndNoDialogs)
{
    // Even without a window, the focus starts at A1 and both selection ends are cell objects.
    CVariant focus = Call(grid, id::GetFocusCell);
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    EXPECT_EQ(AnsiOf(Get(focus.pdispVal, id::CellName)), "A1");
    CVariant start = Call(grid, id::GetSelectStartCell);
    ASSERT_EQ(start.vt, VT_DISPATCH);
    CVariant end = Call(grid, id::GetSelectEndCell);
    ASSERT_EQ(end.vt, VT_DISPATCH);
    // SelectRange takes its corners in either order. (5,3) and (2,1) give start A2 and end C5, and
    // the focus moves to the start.
    EXPECT_EQ(Call(grid, id::SelectRange, { Long(5), Long(3), Long(2), Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(AnsiOf(Get(Call(grid, id::GetSelectStartCell).pdispVal, id::CellName)), "A2");
    EXPECT_EQ(AnsiOf(Get(Call(grid, id::GetSelectEndCell).pdispVal, id::CellName)), "C5");
    EXPECT_EQ(AnsiOf(Get(Call(grid, id::GetFocusCell).pdispVal, id::CellName)), "A2");
    // Row 31 lies past the 30 rows, so the call is refused and the selection stays as it was.
    EXPECT_EQ(Call(grid, id::SelectRange, { Long(1), Long(1), Long(31), Long(1) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(AnsiOf(Get(Call(grid, id::GetSelectEndCell).pdispVal, id::CellName)), "C5");
    // Scripts run without a window too.
    EXPECT_EQ(Call(grid, id::RunScript, { Text("x=1;"), Text("JavaScript"), Text("Tessel") }).boolVal, VARIANT_TRUE);
    // Activate succeeds without a window too.
    EXPECT_EQ(Call(grid, id::Activate).boolVal, VARIANT_TRUE);
}

TEST_F(GridAutomationTest, SavedReportsOpenAgainAndBadFilesChangeNothing)
{
    SetText(2, 3, "金额");
    Call(grid, id::MergeCells, { Long(4), Long(1), Long(4), Long(3) });
    // root.Path() is the fixture's folder for files this test writes.
    const std::string path = (root.Path() / "report.orn").string();
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(path) }).boolVal, VARIANT_TRUE);

    const std::string bad = (root.Path() / "bad.orn").string();
    // A malformed report is refused and leaves the grid as it was.
    std::ofstream(bad) << "<not a report";
    SetText(2, 3, "changed");
    EXPECT_EQ(Call(grid, id::OpenFile, { Text(bad) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(TextAt(2, 3), "changed");

    // Opening the saved file brings back its text and the merge of (4,1) to (4,3), whose column
    // span is 3-1 = 2.
    EXPECT_EQ(Call(grid, id::OpenFile, { Text(path) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(2, 3), "金额");
    IDispatch* merged = CellAt(4, 1);
    EXPECT_EQ(Get(merged, id::CellColSpan).lVal, 2);
    merged->Release();
    // Opening is one step that can be undone.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    // The open is undone as a whole, back to the text set before it.
    EXPECT_EQ(TextAt(2, 3), "changed");

    // Saving into a folder that does not exist fails and does not create the folder.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text((root.Path() / "missing" / "r.orn").string()) }).boolVal, VARIANT_FALSE);
}

TEST_F(GridAutomationTest, SaveCopyWritesTheReportAndLeavesItUnsaved)
{
    const std::string path = (root.Path() / "report.orn").string();
    const std::string copy = (root.Path() / "copy.orn").string();
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(path) }).boolVal, VARIANT_TRUE);
    // Saving to the report's own file clears Modified.
    EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_FALSE);
    SetText(2, 3, "copied");
    ASSERT_EQ(Get(grid, id::Modified).boolVal, VARIANT_TRUE);

    // SaveCopy writes the change but leaves Modified set.
    EXPECT_EQ(Call(grid, id::SaveCopy, { Text(copy) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_TRUE);
    // The copy holds the change, the user's own file does not.
    EXPECT_NE(test::ReadFile(copy).find("copied"), std::string::npos);
    EXPECT_EQ(test::ReadFile(path).find("copied"), std::string::npos);
    // An unchanged report stays unchanged.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(path) }).boolVal, VARIANT_TRUE);
    // After a real save, SaveCopy also leaves Modified cleared.
    EXPECT_EQ(Call(grid, id::SaveCopy, { Text(copy) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_FALSE);

    // A copy into a missing folder fails like a save.
    EXPECT_EQ(Call(grid, id::SaveCopy, { Text((root.Path() / "missing" / "r.orn").string()) }).boolVal, VARIANT_FALSE);
}

TEST_F(GridAutomationTest, WithoutRecordingChangesCannotBeUndone)
{
    // Recording starts on.
    EXPECT_EQ(Get(grid, id::Recording).boolVal, VARIANT_TRUE);
    SetText(1, 1, "recorded");
    // Turning recording off drops the history at once, so even the earlier recorded change can no
    // longer be undone.
    EXPECT_EQ(Put(grid, id::Recording, Bool(false)), S_OK);
    EXPECT_EQ(Get(grid, id::Recording).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Get(grid, id::CanUndo).boolVal, VARIANT_FALSE);
    // SetTexts(2,1,1,...) fills rows 2 and 3, columns 1 and 2, from tab- and newline-separated
    // text. RepeatRows(2,3,1) copies those two rows once below them, so the "d" at (3,2) also
    // reaches (5,2).
    EXPECT_EQ(Call(grid, id::SetTexts, { Long(2), Long(1), Long(1), Text("a\tb\nc\td") }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Call(grid, id::RepeatRows, { Long(2), Long(3), Long(1) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(5, 2), "d");
    EXPECT_EQ(Get(grid, id::CanUndo).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_FALSE);
    // Unrecorded changes still mark the report modified.
    EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_TRUE);

    EXPECT_EQ(Put(grid, id::Recording, Bool(true)), S_OK);
    SetText(1, 1, "again");
    // After recording is turned back on, only the new change can be undone. The band written while
    // recording was off stays.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "recorded");
    EXPECT_EQ(TextAt(5, 2), "d");
}

TEST_F(GridAutomationTest, SavesSayWhatTheirFormatLeftOutAndWorkbooksOpenAgain)
{
    SetText(2, 2, "total");
    IDispatch* cell = CellAt(2, 2);
    // A script on B2, which some formats cannot carry.
    Put(cell, id::CellScript, Text("<SCRIPT>Cell.Text='x';</SCRIPT>"));
    cell->Release();
    const std::string page = (root.Path() / "report.htm").string();
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(page) }).boolVal, VARIANT_TRUE);
    // A .htm file cannot hold cell scripts, so LeftOut names the file and each dropped item with
    // its cell.
    EXPECT_EQ(AnsiOf(Get(grid, id::LeftOut)), "Left out of report.htm, which cannot hold them: cell scripts (B2).");

    // The grid's own format keeps everything; a failed save says nothing was left out.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text((root.Path() / "report.orn").string()) }).boolVal, VARIANT_TRUE);
    // LeftOut describes only the last save, and the grid's own format dropped nothing.
    EXPECT_EQ(AnsiOf(Get(grid, id::LeftOut)), "");
    // A failed save also leaves LeftOut empty.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text((root.Path() / "missing" / "r.htm").string()) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(AnsiOf(Get(grid, id::LeftOut)), "");

    const std::string workbook = (root.Path() / "report.xlsx").string();
    SetText(3, 3, "after");
    // A workbook drops the script as well.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(workbook) }).boolVal, VARIANT_TRUE);
    EXPECT_NE(AnsiOf(Get(grid, id::LeftOut)).find("cell scripts (B2)"), std::string::npos);
    // What is not in the file is not saved: closing still asks.
    EXPECT_EQ(Get(grid, id::Modified).boolVal, VARIANT_TRUE);
    // Modified stayed true because the workbook lacks part of the report.
    SetText(2, 2, "changed");
    // Opening the workbook brings back what it holds, so B2 reads "total" again.
    EXPECT_EQ(Call(grid, id::OpenFile, { Text(workbook) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(2, 2), "total");
}

TEST_F(GridAutomationTest, ImportXmlMergesCellDataAllOrNothing)
{
    SetText(1, 1, "kept");
    // Cells are placed by their row and col attributes. A formula attribute is computed, so '1+2'
    // shows 3, and cells the XML does not name keep their text.
    const std::string xml = "<?xml version='1.0' encoding='gb2312'?><Orlan><CellData>"
                            "<Cell row='2' col='3' text='合计' bold='1'/>"
                            "<Cell row='3' col='3' formula='1+2'/>"
                            "</CellData></Orlan>";
    EXPECT_EQ(Call(grid, id::ImportXML, { Text(xml) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(2, 3), "合计");
    EXPECT_EQ(TextAt(3, 3), "3");
    EXPECT_EQ(TextAt(1, 1), "kept");

    // Truncated XML and an address that cannot be reached are both refused, and the first import
    // stays in place.
    EXPECT_EQ(Call(grid, id::ImportXML, { Text("<Orlan><CellData><Cell row='x'") }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Call(grid, id::ImportXML, { Text("http://127.0.0.1:1/none.xml") }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(TextAt(2, 3), "合计");
    // The import is one step.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    // One undo removes both imported cells. The refused imports added no step.
    EXPECT_EQ(TextAt(2, 3), "");
    EXPECT_EQ(TextAt(3, 3), "");
}

// The grid's own file as text, to see the items the grid keeps.
std::string SavedReport(IDispatch* grid, const std::filesystem::path& path)
{
    // The EXPECT inside reports a failed save in the calling test. The bytes are read back in
    // binary so they compare exactly.
    EXPECT_EQ(Call(grid, id::SaveFile, { Text(path.string()) }).boolVal, VARIANT_TRUE);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(GridAutomationTest, ImportXmlPlacesPicturesAndChartsTogetherOrNothing)
{
    const auto picture = root.Path() / "logo.png";
    // An 8 by 4 green PNG gives the import a real picture file to embed.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    SetText(1, 1, "kept");
    const std::string chart = "<Plovis Type='PIE' Layer='CELL' Row='3' Col='2' Title='T'>"
                              "<Series><Data value='1'/></Series></Plovis>";
    // One import places a text cell at (1,2), a picture at (2,1) and a chart at (3,2).
    const std::string good = "<Orlan><CellData><Cell row='1' col='2' text='new'/>"
                             "<Cell type='picture' row='2' col='1' src='"
        + picture.string() + "'/></CellData>" + chart + "</Orlan>";
    ASSERT_EQ(Call(grid, id::ImportXML, { Text(good) }).boolVal, VARIANT_TRUE);
    const auto file = root.Path() / "items.orn";
    const std::string saved = SavedReport(grid, file);
    // The saved report lists each item with its kind and position. The picture is kept as data,
    // not as a path to the file.
    EXPECT_NE(saved.find("<Item kind='picture' row='2' col='1'"), std::string::npos);
    EXPECT_NE(saved.find(" data=&apos;iVBOR"), std::string::npos); // the picture itself, as PNG
    EXPECT_NE(saved.find("<Item kind='chart' row='3' col='2'"), std::string::npos);
    EXPECT_EQ(TextAt(1, 2), "new");

    // A chart whose picture neighbour is missing, or a bad chart beside good cells: nothing changes.
    const std::string refused[] = {
        "<Orlan><CellData><Cell type='picture' row='4' col='4' src='" + (root.Path() / "gone.png").string()
            + "'/></CellData><Plovis Type='BAR' Row='4' Col='1'/></Orlan>",
        "<Orlan><CellData><Cell row='1' col='1' text='lost'/></CellData><Plovis Type='RING' Row='1' Col='1'/></Orlan>",
    };
    // Every refused import leaves the saved report byte for byte as it was.
    for (const std::string& xml : refused) {
        EXPECT_EQ(Call(grid, id::ImportXML, { Text(xml) }).boolVal, VARIANT_FALSE) << xml;
        EXPECT_EQ(SavedReport(grid, file), saved);
    }
    // The import was one step.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    // After the undo no item remains, and the text cell is empty again.
    const std::string undone = SavedReport(grid, file);
    EXPECT_EQ(undone.find("<Item"), std::string::npos);
    EXPECT_EQ(TextAt(1, 2), "");
}

TEST_F(GridAutomationTest, ShowInExcelHandsAWorkbookToTheDesktopOrSaysNoWhenNothingOpensIt)
{
    SetText(1, 1, "shown");
    // A desktop opener that notes the file it was given.
    const auto bin = root.Path() / "bin";
    std::filesystem::create_directories(bin);
    const auto noted = root.Path() / "opened.txt";
    {
        std::ofstream opener(bin / "xdg-open");
        // The opener writes the path to a .tmp file and renames it. The note the test waits for
        // therefore appears only once it is complete.
        opener << "#!/bin/sh\necho \"$1\" > " << noted.string() << ".tmp && /bin/mv " << noted.string() << ".tmp "
               << noted.string() << "\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    test::ScopedEnvironment environment;
    environment.Set("PATH", bin.string());
    EXPECT_EQ(Call(grid, id::ShowInExcel).boolVal, VARIANT_TRUE);
    // The note appears after ShowInExcel has returned, so the test processes events until it
    // exists, giving up after 30000.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return std::filesystem::exists(noted); }, 30000));
    std::string workbook;
    std::getline(std::ifstream(noted), workbook);
    EXPECT_TRUE(workbook.ends_with(".xlsx")) << workbook;
    std::ifstream file(workbook, std::ios::binary);
    char magic[2] {};
    file.read(magic, 2);
    // An .xlsx workbook is a ZIP container, and such files start with "PK".
    EXPECT_EQ(std::string(magic, 2), "PK");
    std::filesystem::remove(workbook);

    // PATH now names a folder that was never created, so no opener is found and the call answers
    // false.
    environment.Set("PATH", (root.Path() / "empty").string());
    EXPECT_EQ(Call(grid, id::ShowInExcel).boolVal, VARIANT_FALSE);
}

TEST_F(GridAutomationTest, RepeatRowsAndSetTextsFillABandAsOneStepEach)
{
    // Four rows: the band is row 2, with a sum in row 3 below it.
    Put(grid, id::Rows, Long(4));
    SetText(2, 1, "x");
    IDispatch* sum = CellAt(3, 1);
    ASSERT_NE(sum, nullptr);
    Put(sum, id::CellFormula, Text("SUM(A2:A2)")); // a sum under the band
    sum->Release();
    // No bindings are set on a fresh report.
    EXPECT_EQ(AnsiOf(Get(grid, id::Bindings)), "");

    // RepeatRows(2,2,2) copies row 2 twice below it. The rows grow from 4 to 6, "x" appears in
    // rows 3 and 4, and the sum moves to row 5.
    ASSERT_EQ(Call(grid, id::RepeatRows, { Long(2), Long(2), Long(2) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(grid, id::Rows).lVal, 6);
    EXPECT_EQ(TextAt(4, 1), "x");
    // Every other row from row 2: texts with escapes, a second column.
    ASSERT_EQ(Call(grid, id::SetTexts, { Long(2), Long(1), Long(2), Text("1\tt\\\\ab\n2.5\tline\\none") }).boolVal,
        VARIANT_TRUE);
    // With a step of 2, the text lines go to rows 2 and 4 and row 3 keeps its "x". In the text,
    // the source's four backslashes are two backslashes, which the grid reads as one. The source's
    // two backslashes before n are a backslash-n, which becomes a newline.
    EXPECT_EQ(TextAt(2, 1), "1");
    EXPECT_EQ(TextAt(2, 2), "t\\ab");
    EXPECT_EQ(TextAt(3, 1), "x");
    EXPECT_EQ(TextAt(4, 1), "2.5");
    EXPECT_EQ(TextAt(4, 2), "line\none");
    // The sum's range grew from A2:A2 to A2:A4: 1, plus "x" counted as nothing, plus 2.5, makes
    // 3.5.
    EXPECT_EQ(TextAt(5, 1), "3.5") << "the sum under the band grew over the copies";
    // SetTexts and RepeatRows are undone one step each, back to 4 rows.
    ASSERT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(2, 1), "x");
    EXPECT_EQ(TextAt(4, 2), "");
    ASSERT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(grid, id::Rows).lVal, 4);

    // A block or band that leaves the report changes nothing.
    EXPECT_EQ(Call(grid, id::SetTexts, { Long(3), Long(1), Long(2), Text("a\nb") }).boolVal, VARIANT_FALSE);
    // With 4 rows and 12 columns, lines on rows 3 and 5 pass the last row, and columns 12 and 13
    // pass the last column. The band from row 3 to row 5 passes row 4 too. Each call is refused
    // whole.
    EXPECT_EQ(Call(grid, id::SetTexts, { Long(1), Long(12), Long(1), Text("a\tb") }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Call(grid, id::RepeatRows, { Long(3), Long(5), Long(1) }).boolVal, VARIANT_FALSE);
    EXPECT_EQ(TextAt(2, 1), "x");
    EXPECT_EQ(Get(grid, id::Rows).lVal, 4);
}

} // namespace
} // namespace tesseltest
