// The table and format commands end to end: a designer hosting the real grid
// control, with the real script editor for sizes, driven as a user drives it
// (a selection in the grid, then the command), the report read back from the
// grid and the grid's window looked at.

#include "common/colour/ColorDropDown.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/MainFrame.h"
#include "designer/grid/Tessel.h"
#include "designer/report/FormatCommands.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "outside/tessel/automation/DispatchIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "tests/common/colour/PaletteInput.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/support/EventLoop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace {

// The script editor's size field.
constexpr int IDC_SIZE = 1012;

// Starts the designer on the real grid and script editor, registered before Start so that they
// replace the recording grid. It checks that the grid control exists and sets it to 10 rows and 6
// columns, which every case stays within.
class RealGridTest : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The real components take the place of the recording grid.
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_TESSEL));
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_QUILLON));
        ASSERT_TRUE(Start());
        frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CPlinthView*>(frame->GetChildFrames().front()->GetActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->GetGrid().IsEmpty());
        // Rows and columns enough for every case.
        Grid().SetLong(tessel::dispid::Rows, 10);
        Grid().SetLong(tessel::dispid::Cols, 6);
    }

    const CTessel& Grid() const { return view->GetGrid(); }
    void Select(LONG row1, LONG col1, LONG row2, LONG col2) const
    {
        // The ASSERT ends only this helper if the grid refuses the range. The test then goes on
        // with the old selection.
        ASSERT_TRUE(Grid().CallBool(tessel::dispid::SelectRange,
            { CTessel::Long(row1), CTessel::Long(col1), CTessel::Long(row2), CTessel::Long(col2) }));
    }
    QImage Look() const
    {
        QWidget* widget = view->GetControlSite(IDC_TESSEL)->GetWidget();
        // Pending paints are handled before grabbing, so the image shows the grid's latest state
        // and can be compared with an earlier one.
        test::ProcessEvents();
        return widget->grab().toImage();
    }

    CMainFrame* frame = nullptr;
    CPlinthView* view = nullptr;
};

TEST_F(RealGridTest, MergeJoinsTheSelectionIntoOneCell)
{
    Grid().GetCell(2, 2).SetText("joined");
    Select(2, 2, 3, 4);
    const QImage before = Look();
    // The selection is rows 2–3 and columns 2–4, that is 2×3 cells. Spans count the extra rows and
    // columns beyond the anchor cell: 2−1 gives a row span of 1 and 3−1 gives a column span of 2.
    view->OnCommand(ID_TABLE_MERGECELLS);
    CTesselCell merged = Grid().GetCell(2, 2);
    EXPECT_EQ(merged.GetRowSpan(), 1);
    EXPECT_EQ(merged.GetColSpan(), 2);
    EXPECT_NE(Look(), before);

    // Unmerging the same selection dissolves it again.
    view->OnCommand(ID_TABLE_UNMERGECELLS);
    // After unmerging, a span of 0 means the cell covers only itself.
    EXPECT_EQ(Grid().GetCell(2, 2).GetRowSpan(), 0);
    EXPECT_EQ(Grid().GetCell(2, 2).GetColSpan(), 0);
}

TEST_F(RealGridTest, InsertRowMovesTheFocusRowDown)
{
    Grid().GetCell(3, 1).SetText("third");
    Select(3, 1, 3, 1);
    // Inserts above the focus row 3, so the row count goes from 10 to 11 and "third" moves to row
    // 4.
    view->OnCommand(ID_TABLE_INSERT_ROW);
    EXPECT_EQ(Grid().GetLong(tessel::dispid::Rows), 11);
    EXPECT_EQ(Grid().GetCell(4, 1).GetString(CTesselCell::MemberText), "third");
    EXPECT_EQ(Grid().GetCell(3, 1).GetString(CTesselCell::MemberText), "");

    // Deleting the selected rows takes them out again.
    Select(3, 1, 3, 2);
    view->OnCommand(ID_TABLE_DELETE_ROW);
    EXPECT_EQ(Grid().GetLong(tessel::dispid::Rows), 10);
    EXPECT_EQ(Grid().GetCell(3, 1).GetString(CTesselCell::MemberText), "third");
}

TEST_F(RealGridTest, BoldTogglesEachCellAndTheBarFollows)
{
    Grid().GetCell(1, 2).SetBold(true);
    Select(1, 1, 2, 2);
    // (1,2) starts bold and the rest do not. Each cell flips its own value, so (1,2) ends plain
    // and the other three end bold.
    view->OnCommand(ID_FONT_BOLD);
    EXPECT_TRUE(Grid().GetCell(1, 1).GetBold());
    EXPECT_FALSE(Grid().GetCell(1, 2).GetBold());
    EXPECT_TRUE(Grid().GetCell(2, 1).GetBold());
    EXPECT_TRUE(Grid().GetCell(2, 2).GetBold());
    // The button follows the start cell (1,1), which is now bold.
    EXPECT_TRUE(frame->GetFormatBar()->IsButtonChecked(ID_FONT_BOLD));
}

TEST_F(RealGridTest, RowHeightThroughTheEditorsDialog)
{
    const LONG height = Grid().RowHeight(2);
    Select(2, 1, 3, 2);
    int dialogs = 0;
    // The editor's dialog must open once for the whole selection, preset with row 2's current
    // height. The test enters that height plus 17.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        ++dialogs;
        EXPECT_EQ(window.ControlText(IDC_SIZE), std::to_string(height));
        window.SetControlText(IDC_SIZE, std::to_string(height + 17));
        window.Press(IDOK);
    });
    const QImage before = Look();
    view->OnCommand(ID_TABLE_ROW_HEIGHT);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Grid().RowHeight(2), height + 17);
    EXPECT_EQ(Grid().RowHeight(3), height + 17);
    // Row 4 is outside the selection and keeps its height.
    EXPECT_EQ(Grid().RowHeight(4), height);
    EXPECT_NE(Look(), before);
}

TEST_F(RealGridTest, ReadOnlyToggleInvertsEachSelectedCell)
{
    Grid().GetCell(1, 2).SetBool(tessel::dispid::CellReadOnly, true);
    Select(1, 1, 1, 3);
    view->OnCommand(ID_SETUP_CELL_READONLY);
    EXPECT_TRUE(Grid().GetCell(1, 1).GetBool(tessel::dispid::CellReadOnly));
    EXPECT_FALSE(Grid().GetCell(1, 2).GetBool(tessel::dispid::CellReadOnly));
    EXPECT_TRUE(Grid().GetCell(1, 3).GetBool(tessel::dispid::CellReadOnly));
    // Row 2 lies outside the selection and must stay writable.
    EXPECT_FALSE(Grid().GetCell(2, 1).GetBool(tessel::dispid::CellReadOnly));
}

TEST_F(RealGridTest, PaletteColourReachesEverySelectedCell)
{
    Select(2, 2, 3, 2);
    // The rectangle is where the palette pops up. The palette is found as a visible top-level
    // CColorDropDown, so the test polls until it appears.
    EXPECT_TRUE(view->OnToolBarDropDown(ID_CELL_FONTCOLOR, RECT { 100, 40, 123, 62 }));
    colour::CColorDropDown* palette = nullptr;
    ASSERT_TRUE(test::ProcessEventsUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<colour::CColorDropDown*>(widget); found && found->isVisible())
                palette = found;
        }
        return palette != nullptr;
    }));
    // Clicks the centre of palette cell 26. Both selected cells must get the same colour, equal to
    // the constant, and the cell below the selection must not.
    colourtest::Click(palette, colourtest::Centre(palette->CellRect(26)));
    const LONG chosen = Grid().GetCell(2, 2).GetFontColor();
    EXPECT_EQ(chosen, 0x00FFFF);
    EXPECT_EQ(Grid().GetCell(3, 2).GetFontColor(), chosen);
    EXPECT_NE(Grid().GetCell(4, 2).GetFontColor(), chosen);
}

TEST_F(RealGridTest, ACommandOfTheGridsOwnMenuBringsTheStatusBarUpToDate)
{
    Grid().GetCell(1, 1).SetFormula("1+1");
    Select(1, 1, 1, 1);
    // Fills the status bar for A1 before the command, so the later change can only come from the
    // command's own update.
    view->ShowCellState(Grid().GetFocusCell());
    ui::CStatusBar* status = frame->GetStatusBar();
    ASSERT_EQ(status->GetPaneText(2), "Cell A1 Formula=1+1");

    // The user right-clicks the cell and chooses Insert Row with the keyboard.
    auto* grid = dynamic_cast<QAbstractScrollArea*>(view->GetControlSite(IDC_TESSEL)->GetWidget());
    ASSERT_NE(grid, nullptr);
    bool chosen = false;
    // The grid's context menu blocks in its own event loop, so this timer polls every 10 ms for
    // the popup. It picks Insert Row and presses Return there. The chosen flag stops it from
    // firing a second time while the menu closes.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || chosen)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Insert Row")) {
                chosen = true;
                menu->setActiveAction(action);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &press);
            }
        }
    });
    poll.start(10);
    const QPoint at(5, 5);
    // The event is posted rather than sent, so the menu opens inside ProcessEventsUntil, where the
    // timer can reach it.
    QCoreApplication::postEvent(
        grid->viewport(), new QContextMenuEvent(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at)));
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return chosen && !QApplication::activePopupWidget(); }, 30000));
    poll.stop();
    // The inserted row pushed the formula from A1 down to A2. The status bar must now show A1's
    // empty formula, not the stale "1+1".
    EXPECT_EQ(Grid().GetCell(2, 1).GetFormula(), "1+1");
    EXPECT_EQ(status->GetPaneText(2), "Cell A1 Formula=");
}

// One command over many cells is one undo step: a single undo takes every
// cell back, a single redo does it again.
struct StepCase {
    const char* name;
    // Runs one command on the view. It is given the view after the selection has been set.
    std::function<void(CPlinthView&)> run;
};

class OneUndoStepTest : public RealGridTest, public testing::WithParamInterface<StepCase> {
protected:
    // Every format a selection command may set, of the first rows and columns.
    std::string Formats() const
    {
        std::string formats;
        for (LONG row = 1; row <= 4; ++row) {
            for (LONG col = 1; col <= 5; ++col) {
                CTesselCell cell = Grid().GetCell(row, col);
                formats += std::to_string(cell.GetBold()) + std::to_string(cell.GetItalic())
                    + std::to_string(cell.GetHAlign()) + std::to_string(cell.GetVAlign())
                    + cell.GetString(tessel::dispid::CellType) + std::to_string(cell.GetBackColor())
                    + std::to_string(cell.GetFontColor()) + ";";
            }
        }
        return formats;
    }
};

TEST_P(OneUndoStepTest, OneUndoTakesTheWholeSelectionBack)
{
    // Making (2,2) bold first gives the toggles a mixed selection. The selection covers exactly
    // the rows and columns Formats reads.
    Grid().GetCell(2, 2).SetBold(true);
    Select(1, 1, 4, 5);
    const std::string before = Formats();
    GetParam().run(*view);
    const std::string after = Formats();
    // Makes sure the command changed something, so an undo that does nothing cannot pass.
    ASSERT_NE(after, before);
    EXPECT_TRUE(Grid().CallBool(tessel::dispid::Undo));
    EXPECT_EQ(Formats(), before);
    EXPECT_TRUE(Grid().CallBool(tessel::dispid::Redo));
    EXPECT_EQ(Formats(), after);
}

INSTANTIATE_TEST_SUITE_P(Commands, OneUndoStepTest,
    testing::Values(StepCase { "Bold", [](CPlinthView& v) { v.OnCommand(ID_FONT_BOLD); } },
        StepCase { "Italic", [](CPlinthView& v) { v.OnCommand(ID_FONT_ITALIC); } },
        StepCase { "AlignCentre", [](CPlinthView& v) { v.OnCommand(ID_ALIGN_CENTER); } },
        StepCase { "AlignBottom", [](CPlinthView& v) { v.OnCommand(ID_ALIGN_BOTTOM); } },
        StepCase { "FinancialType", [](CPlinthView& v) { v.OnCommand(ID_SET_CELL_FINANCIAL_DETAIL); } },
        StepCase { "BackColour",
            [](CPlinthView& v) {
                ::SendMessage(
                    v.GetSafeHwnd(), CFormatCommands::MessageColourChosen, 0x0000FF, CFormatCommands::TagBackground);
            } },
        StepCase { "FontColour",
            [](CPlinthView& v) {
                ::SendMessage(
                    v.GetSafeHwnd(), CFormatCommands::MessageColourChosen, 0x00FF00, CFormatCommands::TagFontColour);
            } }),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
