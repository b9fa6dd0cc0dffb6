/*
 * Drives the format and table commands of a report view against CommandFixture's recording grid
 * and compares the grid's call log with the calls expected. Each test sets a selection on the
 * recording grid and clears its log. It then triggers the command through OnCommand, a window
 * message or a combo's activated signal, and reads back CellWrites or GridCalls. PutsOver builds
 * the expected writes for a rectangle row by row, so the order of writes is checked as well as
 * their values. Parameterized suites cover the financial types, the three style toggles and the
 * six alignments.
 */
#include "designer/report/FormatCommands.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/MainFrame.h"
#include "designer/grid/Tessel.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/Variant.h"
#include "platform/ui/ComboBox.h"
#include "tests/designer/report/CommandFixture.h"

#include <string>
#include <vector>

namespace {

using reporttest::CellPut;
using reporttest::GridMethod;
using reporttest::Quoted;
using test::RecordedCall;

// Every cell of the rows and columns, row by row, written with the member's value.
std::vector<RecordedCall> PutsOver(long row1, long col1, long row2, long col2, long id, const std::string& value)
{
    // Row-major order matches the order in which the commands are expected to write. An empty
    // rectangle (row1 > row2) gives no writes.
    std::vector<RecordedCall> puts;
    for (long row = row1; row <= row2; ++row)
        for (long col = col1; col <= col2; ++col)
            puts.push_back(CellPut(row, col, id, value));
    return puts;
}

class FormatCommandTest : public reporttest::CommandFixture {
protected:
    // Every test here expects the designer's main window to be a CMainFrame.
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app->GetMainWnd()); }
};

struct FinancialCase {
    WORD command;
    const char* type;
};

class FinancialTypeTest : public FormatCommandTest, public testing::WithParamInterface<FinancialCase> { };

TEST_P(FinancialTypeTest, WritesTheTypeTextToEverySelectedCell)
{
    // A 2×2 selection from (2,3) to (3,4) gets the type written to each of its four cells, as
    // quoted text.
    grid->SetSelection(2, 3, 3, 4);
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_EQ(CellWrites(), PutsOver(2, 3, 3, 4, CTesselCell::MemberType, Quoted(GetParam().type)));

    // A selection at row 0, column 0 must lead to no cell writes at all.
    grid->SetSelection(0, 0, 0, 0);
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_TRUE(CellWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, FinancialTypeTest,
    testing::Values(FinancialCase { ID_SET_CELL_FINANCIAL_HEAD, "NUM-FINANCIAL-HEAD" },
        FinancialCase { ID_SET_CELL_FINANCIAL_DETAIL, "NUM-FINANCIAL-DETAIL" },
        FinancialCase { ID_SET_CELL_FINANCIAL_MONEYUP, "NUM-FINANCIAL-MONEYUP" },
        FinancialCase { ID_DEL_CELL_FINANCIAL, "Nomal" }));

struct StyleCase {
    const char* name;
    WORD command;
    long member;
};

class StyleToggleTest : public FormatCommandTest, public testing::WithParamInterface<StyleCase> { };

TEST_P(StyleToggleTest, EachCellGetsTheOppositeOfItsOwnValue)
{
    const long member = GetParam().member;
    grid->SetSelection(1, 1, 1, 3);
    // Only (1,2) answers true. The expected writes show the other cells read as false.
    grid->AnswerCell(1, 2, member, automation::CVariant::FromBool(true));
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    const std::vector<RecordedCall> expected {
        CellPut(1, 1, member, "true"),
        CellPut(1, 2, member, "false"),
        CellPut(1, 3, member, "true"),
    };
    EXPECT_EQ(CellWrites(), expected);
    // The format bar follows the start cell, now set.
    EXPECT_TRUE(Frame()->GetFormatBar()->IsButtonChecked(GetParam().command));

    grid->ClearLog();
    // The second run flips the values the first run wrote, so it writes the exact opposite.
    view->OnCommand(GetParam().command);
    const std::vector<RecordedCall> back {
        CellPut(1, 1, member, "false"),
        CellPut(1, 2, member, "true"),
        CellPut(1, 3, member, "false"),
    };
    EXPECT_EQ(CellWrites(), back);
    EXPECT_FALSE(Frame()->GetFormatBar()->IsButtonChecked(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleToggleTest,
    testing::Values(StyleCase { "Bold", ID_FONT_BOLD, CTesselCell::MemberBold },
        StyleCase { "Italic", ID_FONT_ITALIC, CTesselCell::MemberItalic },
        StyleCase { "Underline", ID_FONT_UNDERLINE, CTesselCell::MemberUnderline }),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    WORD command;
    long member;
    // The number written to the member, sent as its decimal text.
    long value;
};

class AlignmentTest : public FormatCommandTest, public testing::WithParamInterface<AlignCase> { };

TEST_P(AlignmentTest, SetsEverySelectedCellAndChecksItsButton)
{
    const AlignCase& entry = GetParam();
    grid->SetSelection(2, 2, 3, 3);
    grid->ClearLog();
    view->OnCommand(entry.command);
    EXPECT_EQ(CellWrites(), PutsOver(2, 2, 3, 3, entry.member, std::to_string(entry.value)));
    EXPECT_TRUE(Frame()->GetFormatBar()->IsButtonChecked(entry.command));
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
    testing::Values(AlignCase { "Left", ID_ALIGN_LEFT, CTesselCell::MemberHAlign, 0 },
        AlignCase { "Center", ID_ALIGN_CENTER, CTesselCell::MemberHAlign, 1 },
        AlignCase { "Right", ID_ALIGN_RIGHT, CTesselCell::MemberHAlign, 2 },
        AlignCase { "Top", ID_ALIGN_TOP, CTesselCell::MemberVAlign, 0 },
        AlignCase { "Middle", ID_ALIGN_VCENTER, CTesselCell::MemberVAlign, 1 },
        AlignCase { "Bottom", ID_ALIGN_BOTTOM, CTesselCell::MemberVAlign, 2 }),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(FormatCommandTest, StylesAndAlignmentsWithoutSelectionTouchNothing)
{
    for (WORD command : { ID_FONT_BOLD, ID_FONT_ITALIC, ID_FONT_UNDERLINE, ID_ALIGN_LEFT, ID_ALIGN_BOTTOM }) {
        grid->ClearLog();
        // Each command is still handled. It asks the grid for the selection's start and end cells
        // and, with no selection set by the fixture, stops there.
        EXPECT_TRUE(view->OnCommand(command));
        const std::vector<RecordedCall> expected {
            GridMethod(CTessel::MemberGetSelectStartCell),
            GridMethod(CTessel::MemberGetSelectEndCell),
        };
        EXPECT_EQ(grid->Calls(), expected) << command;
    }
}

TEST_F(FormatCommandTest, PaletteColourGoesToTheBackgroundOrTheText)
{
    grid->SetSelection(1, 2, 2, 2);
    // Tag 0 sends the colour to the background and tag 1 to the text. Any other tag, such as 2 or
    // -1, writes nothing, and the message returns 0 in every case.
    const struct {
        LPARAM tag;
        std::vector<RecordedCall> writes;
    } cases[] = {
        { 0, PutsOver(1, 2, 2, 2, CTesselCell::MemberBackColor, std::to_string(0x0080FF)) },
        { 1, PutsOver(1, 2, 2, 2, CTesselCell::MemberFontColor, std::to_string(0x0080FF)) },
        { 2, {} },
        { -1, {} },
    };
    for (const auto& entry : cases) {
        grid->ClearLog();
        EXPECT_EQ(view->WindowProc(CFormatCommands::MessageColourChosen, 0x0080FF, entry.tag), 0);
        EXPECT_EQ(CellWrites(), entry.writes) << entry.tag;
    }
}

TEST_F(FormatCommandTest, FontCombosApplyThePickedEntry)
{
    grid->SetSelection(1, 1, 2, 1);
    ui::CComboBox* names = Frame()->GetFontNameCombo();
    ASSERT_NE(names, nullptr);
    // The combos come from the main frame. Selecting the face and then emitting activated stands
    // in for a user's pick.
    ASSERT_TRUE(Frame()->SelectFontName("Test Face", true));
    const int nameIndex = names->GetCurSel();
    grid->ClearLog();
    emit names->activated(nameIndex);
    EXPECT_EQ(CellWrites(), PutsOver(1, 1, 2, 1, CTesselCell::MemberFontName, Quoted("Test Face")));

    ui::CComboBox* sizes = Frame()->GetFontSizeCombo();
    ASSERT_NE(sizes, nullptr);
    // The search starts before the first entry (-1). The size is written unquoted, unlike the face
    // name.
    const int sizeIndex = sizes->FindStringExact(-1, "20");
    ASSERT_GE(sizeIndex, 0);
    sizes->SetCurSel(sizeIndex);
    grid->ClearLog();
    emit sizes->activated(sizeIndex);
    EXPECT_EQ(CellWrites(), PutsOver(1, 1, 2, 1, CTesselCell::MemberFontSize, "20"));
}

TEST_F(FormatCommandTest, ReadOnlyToggleRunsItsScriptInTheGrid)
{
    // Written out here on its own so that a change to the script shows.
    const std::string script = "psCell = Tessel.GetSelectStartCell();peCell = Tessel.GetSelectEndCell();"
                               "if( psCell!=null && peCell!=null )for( row=psCell.Row;row<=peCell.Row;row++)"
                               "for( col=psCell.Col;col<=peCell.Col;col++){\tpCell = Tessel.GetCell(row,col);"
                               "if( pCell==null ) continue;pCell.ReadOnly  = !pCell.ReadOnly;}";
    grid->ClearLog();
    view->OnCommand(ID_SETUP_CELL_READONLY);
    // Running the script must be the only call on the grid itself, with the language and the
    // object name as its further arguments.
    const std::vector<RecordedCall> expected {
        GridMethod(CTessel::MemberRunScript, { Quoted(script), Quoted("JavaScript"), Quoted("Tessel") }),
    };
    EXPECT_EQ(GridCalls(), expected);
}

} // namespace
