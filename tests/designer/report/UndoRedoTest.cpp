// Undo and redo of a report window: Ctrl+Z as the user presses it (through
// the main window's keys, not straight into the grid), Edit > Undo and the
// tool bar's Undo and Redo, each enabled only when the grid has a step to
// take back or make again.

#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/ToolBar.h"
#include "tests/designer/report/RealGridFixture.h"

#include <QTest>
#include <QWidget>

namespace reporttest {
namespace {

class UndoRedoTest : public RealGridFixture {
protected:
    // Whether the main window offers the command now, as its menu and
    // tool bar show it.
    bool Offered(WORD id) const { return ui::CCommandRouter(app->GetMainWnd()->CommandChain()).IsEnabled(id); }
};

TEST_F(UndoRedoTest, KeysMenuAndToolBarTakeTheLastStepBackAndMakeItAgain)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "First", Qt::Key_Return);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Second", Qt::Key_Return);
    ASSERT_EQ(CellText(view, 1, 1), "Second");
    EXPECT_TRUE(Offered(ID_EDIT_UNDO));
    EXPECT_TRUE(Offered(ID_EDIT_UNDO_BUTTON));
    EXPECT_FALSE(Offered(ID_EDIT_REDO_BUTTON)) << "nothing was taken back yet";

    // Ctrl+Z goes through the window's keys as a user's key press does.
    QWidget* grid = GridWindow(view);
    ASSERT_NE(grid, nullptr);
    app->GetMainWnd()->activateWindow();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CellText(view, 1, 1), "First") << "Ctrl+Z did not take the last step back";
    EXPECT_TRUE(Offered(ID_EDIT_REDO_BUTTON));

    EXPECT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(CellText(view, 1, 1), "");
    EXPECT_TRUE(Command(ID_EDIT_REDO_BUTTON));
    EXPECT_EQ(CellText(view, 1, 1), "First");
    EXPECT_TRUE(Command(ID_EDIT_REDO_BUTTON));
    EXPECT_EQ(CellText(view, 1, 1), "Second");
    EXPECT_FALSE(Offered(ID_EDIT_REDO_BUTTON));
    EXPECT_FALSE(Command(ID_EDIT_REDO_BUTTON)) << "a redo with nothing to make again ran";
    EXPECT_TRUE(Command(ID_EDIT_UNDO_BUTTON));
    EXPECT_EQ(CellText(view, 1, 1), "First");
}

// The format bar shows the focus cell as the step taken back left it.
TEST_F(UndoRedoTest, TheFormatBarFollowsAnUndoneCommand)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ui::CToolBar* bar = app->GetMainWnd()->GetToolBar(ID_VIEW_FORMAT_BAR);
    ASSERT_NE(bar, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(Command(ID_FONT_BOLD));
    ASSERT_TRUE(view->GetGrid().GetCell(1, 1).GetBold());
    EXPECT_TRUE(bar->IsButtonChecked(ID_FONT_BOLD));
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_FALSE(view->GetGrid().GetCell(1, 1).GetBold());
    EXPECT_FALSE(bar->IsButtonChecked(ID_FONT_BOLD)) << "the bar still shows the undone bold";
    ASSERT_TRUE(Command(ID_EDIT_REDO_BUTTON));
    EXPECT_TRUE(bar->IsButtonChecked(ID_FONT_BOLD));
}

} // namespace
} // namespace reporttest
