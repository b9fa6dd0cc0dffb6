/*
 * Checks command routing and command states in the UI layer: the order in which targets are
 * offered a command, and how menus, popups, toolbars, accelerators and WM_COMMAND messages run
 * commands. It also covers how update handlers set enabled, check and text, and how toolbar
 * drop-down arrows, combo boxes and status bar panes behave. SetUp replaces the fixture's frame
 * with a WorkspaceFrame, opens one document, and maps ID_EVERYWHERE on every target to a handler
 * that adds the target's name to CommandLog, so each test can read which target ran.
 */
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace uitest {
namespace {

// Command ids that SetUp maps: one on the frame only, one on the document only, and one on every
// target.
constexpr WORD ID_FRAME_ONLY = 32900;
constexpr WORD ID_DOCUMENT_ONLY = 32901;
constexpr WORD ID_EVERYWHERE = 32902;
constexpr WORD ID_CHART = 32782;
// Resource ids for the toolbar layout and the tracked popup menu that this file registers.
constexpr UINT MainBarLayout = 128;
constexpr UINT DropMenu = 139;

// A frame that offers commands first to a workspace object, as the designer's
// frame does.
class WorkspaceFrame : public ui::CMdiFrame {
public:
    ui::CCommandTarget workspace;
    // Puts the workspace ahead of the frame's usual chain, so it is offered every command first.
    std::vector<ui::CCommandTarget*> CommandChain() override
    {
        std::vector<ui::CCommandTarget*> chain = CMdiFrame::CommandChain();
        chain.insert(chain.begin(), &workspace);
        return chain;
    }
};

class CommandUiTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        auto frame = std::make_unique<WorkspaceFrame>();
        m_frame = frame.get();
        frame->LoadFrame(FrameResource);
        // The application takes ownership of the frame; m_frame keeps a raw pointer so the tests
        // can reach the workspace.
        app->SetMainWnd(std::move(frame));
        document = app->OpenDocumentFile(MakeFile("a.orn"));
        ASSERT_NE(document, nullptr);
        // Must come after the open, because the active view exists only once a document is open.
        view = Frame().GetActiveView();
        // Every target handles ID_EVERYWHERE and logs its name.
        auto log = [](const char* name) { return [name] { CommandLog().push_back(name); }; };
        m_frame->workspace.MapCommand(ID_EVERYWHERE, log("workspace"));
        view->MapCommand(ID_EVERYWHERE, log("view"));
        document->MapCommand(ID_EVERYWHERE, log("document"));
        Frame().MapCommand(ID_EVERYWHERE, log("frame"));
        app->MapCommand(ID_EVERYWHERE, log("app"));
        Frame().MapCommand(ID_FRAME_ONLY, log("frame"));
        document->MapCommand(ID_DOCUMENT_ONLY, log("document"));
    }

    ui::CToolBar* MakeToolBar()
    {
        ui::ToolBarLayout layout;
        // Five items: New, the chart, a separator (0), ID_VIEW_ONLY and ID_UNHANDLED; GetCount
        // counts the separator too.
        layout.buttons = { ID_FILE_NEW, ID_CHART, 0, ID_VIEW_ONLY, ID_UNHANDLED };
        ui::CResourceTable::Instance().AddToolBar(MainBarLayout, ui::LanguageEnglish, layout);
        auto* bar = new ui::CToolBar(ID_VIEW_TOOLBAR);
        EXPECT_TRUE(bar->LoadToolBar(MainBarLayout));
        Frame().AddToolBar(bar);
        return bar;
    }

    // Finds a bar's button by its action's command id; a slot taken over by a combo box has no
    // button and gives nullptr.
    static QToolButton* ButtonOf(ui::CToolBar* bar, WORD id)
    {
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->defaultAction() && ui::CommandIdOf(button->defaultAction()) == id)
                return button;
        return nullptr;
    }

    WorkspaceFrame* m_frame = nullptr;
    ui::CDocument* document = nullptr;
    ui::CView* view = nullptr;
};

TEST_F(CommandUiTest, FrameChainOffersWorkspaceThenViewDocumentFrameApplication)
{
    // Each step takes the handler away from the target that ran last.
    EXPECT_TRUE(Frame().ExecuteCommand(ID_EVERYWHERE));
    // Mapping nullptr removes a handler, so the next ExecuteCommand falls through to the next
    // target in the chain.
    m_frame->workspace.MapCommand(ID_EVERYWHERE, nullptr);
    EXPECT_TRUE(Frame().ExecuteCommand(ID_EVERYWHERE));
    view->MapCommand(ID_EVERYWHERE, nullptr);
    EXPECT_TRUE(Frame().ExecuteCommand(ID_EVERYWHERE));
    document->MapCommand(ID_EVERYWHERE, nullptr);
    EXPECT_TRUE(Frame().ExecuteCommand(ID_EVERYWHERE));
    Frame().MapCommand(ID_EVERYWHERE, nullptr);
    EXPECT_TRUE(Frame().ExecuteCommand(ID_EVERYWHERE));
    app->MapCommand(ID_EVERYWHERE, nullptr);
    // With no handler left anywhere, the command is not handled, and the log holds each target
    // once, in chain order.
    EXPECT_FALSE(Frame().ExecuteCommand(ID_EVERYWHERE));
    EXPECT_EQ(CommandLog(), (std::vector<std::string> { "workspace", "view", "document", "frame", "app" }));
}

TEST_F(CommandUiTest, MenuBarShowsUnhandledCommandsDisabled)
{
    QMenu* file = Frame().menuBar()->actions().front()->menu();
    Frame().UpdateMenuStates(file);
    EXPECT_TRUE(ui::FindMenuItem(file, ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(ui::FindMenuItem(file, ID_FILE_CLOSE)->isEnabled());
    // No target has a handler for ID_UNHANDLED, so the menu bar shows it disabled.
    EXPECT_FALSE(ui::FindMenuItem(file, ID_UNHANDLED)->isEnabled());
    // A disabled item does not run when chosen, nor through the frame.
    ui::FindMenuItem(file, ID_UNHANDLED)->trigger();
    EXPECT_FALSE(Frame().ExecuteCommand(ID_UNHANDLED));
}

TEST_F(CommandUiTest, UpdateHandlerSetsEnabledCheckAndTextAndDisabledCommandDoesNotRun)
{
    bool ruler = false;
    // This update handler sets only check and text, so the item's enabled state is left to the
    // routing.
    view->MapUpdate(ID_VIEW_ONLY, [&ruler](ui::CCommandState& state) {
        state.SetCheck(ruler ? 1 : 0);
        state.SetText(ruler ? "Hide Ruler" : "Show Ruler");
    });
    QMenu* table = Frame().menuBar()->actions().at(1)->menu();
    QAction* item = ui::FindMenuItem(table, ID_VIEW_ONLY);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked()) << "created with a check mark";
    Frame().UpdateMenuStates(table);
    EXPECT_TRUE(item->isEnabled());
    // The update replaces the check mark from the resource with the handler's value.
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text().toStdString(), "Show Ruler");
    ruler = true;
    Frame().UpdateMenuStates(table);
    EXPECT_TRUE(item->isChecked());

    // Replacing the update handler with one that disables the command makes ExecuteCommand refuse
    // it and log nothing.
    view->MapUpdate(ID_VIEW_ONLY, [](ui::CCommandState& state) { state.Enable(false); });
    EXPECT_FALSE(Frame().ExecuteCommand(ID_VIEW_ONLY));
    EXPECT_TRUE(CommandLog().empty());
}

TEST_F(CommandUiTest, SendMessageCommandToFrameRunsLikeAMenuChoice)
{
    // WM_COMMAND carries the command id in the low word of wParam; SendMessage returns 1 when a
    // target handled it and 0 otherwise.
    EXPECT_EQ(SendMessage(Frame().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_DOCUMENT_ONLY, 0), 0), 1);
    EXPECT_EQ(SendMessage(Frame().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_UNHANDLED, 0), 0), 0);
    EXPECT_EQ(CommandLog(), std::vector<std::string> { "document" });
}

TEST_F(CommandUiTest, AcceleratorSendsItsCommand)
{
    size_t before = Template().GetDocuments().size();
    QList<QAction*> actions = Frame().actions();
    ASSERT_FALSE(actions.isEmpty());
    // The frame's first action is the Ctrl+N accelerator, and triggering it makes one more
    // document.
    EXPECT_EQ(actions.front()->shortcut(), QKeySequence("Ctrl+N"));
    actions.front()->trigger();
    EXPECT_EQ(Template().GetDocuments().size(), before + 1);
}

TEST_F(CommandUiTest, TrackedPopupKeepsUnhandledItemsEnabledAndInert)
{
    ui::CResourceTable::Instance().AddMenu(DropMenu, ui::LanguageEnglish,
        { { ui::MenuItem::Popup("Chart",
            { ui::MenuItem::Command(ID_UNHANDLED, "BAR"), ui::MenuItem::Command(ID_FRAME_ONLY, "PIE"),
                ui::MenuItem::Command(ID_EVERYWHERE, "LINE"),
                ui::MenuItem::Command(ID_DOCUMENT_ONLY, "New Plovis", MF_GRAYED) }) } });
    // The popup's owner is the view, so its items route through the view's chain rather than the
    // frame's.
    ui::CPopupMenu popup(*ui::CResourceTable::Instance().FindMenu(DropMenu), 0, view);
    QMenu* menu = popup.GetMenu();
    QAction* unhandled = ui::FindMenuItem(menu, ID_UNHANDLED);
    QAction* frameOnly = ui::FindMenuItem(menu, ID_FRAME_ONLY);
    // Unlike the menu bar, a tracked popup leaves items enabled even when no handler would take
    // them; only an item the resource grays, as with New Plovis, is disabled.
    EXPECT_TRUE(unhandled->isEnabled());
    EXPECT_TRUE(frameOnly->isEnabled());
    EXPECT_FALSE(ui::FindMenuItem(menu, ID_DOCUMENT_ONLY)->isEnabled());
    unhandled->trigger();
    // The owner's chain is the view and its document, not the frame.
    frameOnly->trigger();
    EXPECT_TRUE(CommandLog().empty());
    ui::FindMenuItem(menu, ID_EVERYWHERE)->trigger();
    // Only the view logs for LINE, since the view is the first target in the owner's chain that
    // handles ID_EVERYWHERE.
    EXPECT_EQ(CommandLog(), std::vector<std::string> { "view" });
}

TEST_F(CommandUiTest, ToolBarButtonsFollowCommandStatesAndCarryTipAndPrompt)
{
    ui::CToolBar* bar = MakeToolBar();
    // Button states are set only once UpdateCommandStates runs.
    Frame().UpdateCommandStates();
    EXPECT_EQ(bar->GetCount(), 5);
    EXPECT_TRUE(ButtonOf(bar, ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(ButtonOf(bar, ID_VIEW_ONLY)->isEnabled());
    EXPECT_FALSE(ButtonOf(bar, ID_UNHANDLED)->isEnabled());
    // Each button carries a short tooltip, and its action carries a longer status prompt for the
    // command.
    EXPECT_EQ(ButtonOf(bar, ID_FILE_NEW)->toolTip().toStdString(), "New");
    EXPECT_EQ(ButtonOf(bar, ID_FILE_NEW)->defaultAction()->statusTip().toStdString(), "Create a new document");

    ButtonOf(bar, ID_VIEW_ONLY)->click();
    EXPECT_EQ(CommandLog(), std::vector<std::string> { "view" });
}

TEST_F(CommandUiTest, CheckedButtonKeepsItsStateUntilTheCommandSetsIt)
{
    ui::CToolBar* bar = MakeToolBar();
    bar->CheckButton(ID_VIEW_ONLY, true);
    // A click does not flip the check; only CheckButton changes it.
    ButtonOf(bar, ID_VIEW_ONLY)->click();
    EXPECT_TRUE(bar->IsButtonChecked(ID_VIEW_ONLY));
    bar->CheckButton(ID_VIEW_ONLY, false);
    EXPECT_FALSE(bar->IsButtonChecked(ID_VIEW_ONLY));
}

TEST_F(CommandUiTest, DropDownArrowReportsButtonAndScreenRectangleToTheChain)
{
    ui::CToolBar* bar = MakeToolBar();
    EXPECT_TRUE(bar->SetDropDownButton(ID_CHART));
    // Fails for an id that is not on the bar.
    EXPECT_FALSE(bar->SetDropDownButton(40000));
    view->MapCommand(ID_CHART, [] { CommandLog().push_back("chart"); });
    Frame().show();
    test::ProcessEvents();
    QToolButton* button = ButtonOf(bar, ID_CHART);
    ASSERT_NE(button, nullptr);
    QStyleOptionToolButton option;
    option.initFrom(button);
    // Builds the style option of a button with a menu arrow, so the style can report where that
    // arrow is drawn.
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    ASSERT_TRUE(arrow.isValid());

    QPoint inArrow = arrow.center();
    // A press inside the arrow, as opposed to a click on the body of the button.
    QMouseEvent press(QEvent::MouseButtonPress, inArrow, button->mapToGlobal(inArrow), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    // The workspace passes, the view (next in the chain) takes it.
    EXPECT_EQ(TestView::lastDropDown, ID_CHART);
    QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    // The rectangle reported is the whole button in screen coordinates, not just the arrow.
    EXPECT_EQ(TestView::lastDropDownRect,
        (RECT { topLeft.x(), topLeft.y(), topLeft.x() + button->width(), topLeft.y() + button->height() }));
    EXPECT_TRUE(CommandLog().empty()) << "the arrow does not run the command";

    // A click on the body of the button does run the command.
    button->click();
    EXPECT_EQ(CommandLog(), std::vector<std::string> { "chart" });
}

TEST_F(CommandUiTest, ComboBoxTakesTheButtonSlot)
{
    ui::CToolBar* bar = MakeToolBar();
    // An id that is not on the bar gives no combo box.
    EXPECT_EQ(bar->AddComboBox(RECT { 0, 0, 120, 120 }, 40000), nullptr);
    ui::CComboBox* combo = bar->AddComboBox(RECT { 0, 0, 120, 120 }, ID_FILE_NEW);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->width(), 120);
    // The combo box takes New's slot: index 0 still reports ID_FILE_NEW, the next item is still
    // the chart, and no button is left for New.
    EXPECT_EQ(bar->CommandToIndex(ID_FILE_NEW), 0);
    EXPECT_EQ(bar->GetItemID(1), ID_CHART);
    EXPECT_EQ(ButtonOf(bar, ID_FILE_NEW), nullptr);
    // AddString returns the index of the new item.
    EXPECT_EQ(combo->AddString("6"), 0);
    EXPECT_EQ(combo->AddString("宋体"), 1);
    combo->SetItemData(1, 134);
    EXPECT_EQ(combo->GetItemData(1), 134u);
    EXPECT_EQ(combo->GetLBText(1), "宋体");
    // A start index of -1 searches from the first item.
    EXPECT_EQ(combo->FindStringExact(-1, "宋体"), 1);
}

TEST_F(CommandUiTest, StatusBarPanesTextHitTestAndPrompt)
{
    auto* status = new ui::CStatusBar;
    Frame().SetStatusBar(status);
    ASSERT_TRUE(status->SetIndicators({ ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL }));
    status->SetPaneInfo(0, 0, SBPS_NORMAL, 180);
    status->SetPaneInfo(1, 0, SBPS_NORMAL, 220);
    // Panes 0 and 1 get fixed widths of 180 and 220; pane 2 stretches.
    status->SetPaneInfo(2, 0, SBPS_STRETCH, 50);
    EXPECT_TRUE(status->SetPaneText(1, "HTTP://SITE/"));
    // Index 4 is past the four panes, so setting its text fails.
    EXPECT_FALSE(status->SetPaneText(4, "x"));
    EXPECT_EQ(status->GetPaneText(1), "HTTP://SITE/");
    EXPECT_EQ(status->GetItemID(3), ID_INDICATOR_SCRL);
    Frame().resize(900, 600);
    Frame().show();
    test::ProcessEvents();
    RECT pane1 = status->GetItemRect(1);
    // The measured pane is one pixel wider on each side than its set width: 220 + 2 * 1 = 222.
    EXPECT_EQ(pane1.right - pane1.left, 220 + 2 * 1);
    EXPECT_EQ(status->HitTest(POINT { pane1.left + 5, pane1.top + 2 }), 1);
    // A point outside every pane gives -1.
    EXPECT_EQ(status->HitTest(POINT { -5, -5 }), -1);

    std::vector<int> clicks;
    status->SetClickHandler([&clicks](int pane, POINT) { clicks.push_back(pane); });
    QPoint inPane(pane1.left + 5, pane1.top + 2);
    QMouseEvent press(
        QEvent::MouseButtonPress, inPane, status->mapToGlobal(inPane), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(status, &press);
    // A press in pane 1 calls the click handler with that pane's index.
    EXPECT_EQ(clicks, std::vector<int> { 1 });

    QStatusTipEvent tip(QString("Create a new document"));
    QApplication::sendEvent(&Frame(), &tip);
    // A status tip sent to the frame shows in pane 0, and an empty tip clears it.
    EXPECT_EQ(status->GetPaneText(0), "Create a new document");
    QStatusTipEvent none { QString() };
    QApplication::sendEvent(&Frame(), &none);
    EXPECT_EQ(status->GetPaneText(0), "");
}

TEST_F(CommandUiTest, BarShowAndHideCommandsToggleTheirBar)
{
    MakeToolBar();
    Frame().SetStatusBar(new ui::CStatusBar);
    for (WORD bar : { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR }) {
        EXPECT_TRUE(Frame().IsControlBarVisible(bar));
        // Each bar's show command reports a check of 1 while the bar is visible and 0 once it is
        // hidden; running the command again shows the bar.
        EXPECT_EQ(ui::CCommandRouter(Frame().CommandChain()).QueryState(bar).Check(), 1);
        EXPECT_TRUE(Frame().ExecuteCommand(bar));
        EXPECT_FALSE(Frame().IsControlBarVisible(bar));
        EXPECT_EQ(ui::CCommandRouter(Frame().CommandChain()).QueryState(bar).Check(), 0);
        EXPECT_TRUE(Frame().ExecuteCommand(bar));
        EXPECT_TRUE(Frame().IsControlBarVisible(bar));
    }
}

} // namespace
} // namespace uitest
