/*
 * Checks that the frame saves the placement and visibility of its toolbars and status bar to the
 * profile under a section name and restores them in a later run. It also checks that LoadBarState
 * refuses, leaving the bars as they are, when nothing is stored or the stored bytes are damaged.
 * AddBars builds the same three toolbars and a status bar in each run, so a saved layout can be
 * matched back to the bars by their ids.
 */
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/EventLoop.h"

namespace uitest {
namespace {

// The two extra toolbar ids, distinct from ID_VIEW_TOOLBAR so that each bar's saved state can be
// told apart.
constexpr WORD TableBar = 32977;
constexpr WORD FormatBar = 32978;

class BarStateTest : public UiFixture {
protected:
    void AddBars()
    {
        ui::ToolBarLayout layout;
        layout.buttons = { ID_FILE_NEW };
        // Every bar loads layout 128, which holds one New button; the bars differ only in their
        // ids.
        ui::CResourceTable::Instance().AddToolBar(128, ui::LanguageEnglish, layout);
        for (WORD id : { ID_VIEW_TOOLBAR, TableBar, FormatBar }) {
            auto* bar = new ui::CToolBar(id);
            bar->LoadToolBar(128);
            Frame().AddToolBar(bar);
        }
        Frame().SetStatusBar(new ui::CStatusBar);
        Frame().resize(800, 600);
        // The frame is shown and events are processed so the layout is in place before saving or
        // loading.
        Frame().show();
        test::ProcessEvents();
    }
};

TEST_F(BarStateTest, SavedLayoutComesBackInTheNextRun)
{
    AddBars();
    Frame().addToolBar(Qt::LeftToolBarArea, Frame().GetToolBar(TableBar));
    Frame().ShowControlBar(FormatBar, false);
    Frame().ShowControlBar(ID_VIEW_STATUS_BAR, false);
    ASSERT_TRUE(Frame().SaveBarState("General"));

    // A fresh application start; the new bars begin in the default top area until the state is
    // loaded.
    StartApplication();
    AddBars();
    EXPECT_EQ(Frame().toolBarArea(Frame().GetToolBar(TableBar)), Qt::TopToolBarArea);
    ASSERT_TRUE(Frame().LoadBarState("General"));
    // The restored placement takes effect only after events are processed.
    test::ProcessEvents();
    EXPECT_EQ(Frame().toolBarArea(Frame().GetToolBar(TableBar)), Qt::LeftToolBarArea);
    EXPECT_EQ(Frame().toolBarArea(Frame().GetToolBar(ID_VIEW_TOOLBAR)), Qt::TopToolBarArea);
    EXPECT_FALSE(Frame().IsControlBarVisible(FormatBar));
    EXPECT_TRUE(Frame().IsControlBarVisible(TableBar));
    EXPECT_FALSE(Frame().IsControlBarVisible(ID_VIEW_STATUS_BAR));
}

TEST_F(BarStateTest, NothingStoredOrDamagedLayoutLeavesTheBarsAlone)
{
    AddBars();
    EXPECT_FALSE(Frame().LoadBarState("General"));
    // Four bytes that are not a valid layout must also be refused, leaving the bars unchanged.
    app->WriteProfileBinary("General", "BarState", { 1, 2, 3, 4 });
    EXPECT_FALSE(Frame().LoadBarState("General"));
    EXPECT_TRUE(Frame().IsControlBarVisible(TableBar));
    EXPECT_EQ(Frame().toolBarArea(Frame().GetToolBar(TableBar)), Qt::TopToolBarArea);
}

} // namespace
} // namespace uitest
