/*
 * Drives a designer started through AppFixture and checks its main frame. The fixture's SetUp
 * starts the program, takes the main window as CMainFrame, shows it and brings command states up
 * to date before each test. Menu and toolbar enable states are checked against CCommandTable
 * records: no handler means disabled, a no-op means enabled. Other tests cover bar toggling,
 * settings that Stop writes and a second CPlinthApp reads back, clicks on the link pane, the About
 * box in two languages, and opening a report into the recording grid, whose calls are checked in
 * order.
 */
#include "designer/app/MainFrame.h"
#include "common/signature/Signature.h"
#include "designer/app/AboutDialog.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/LinkStatusBar.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/CommandTable.h"
#include "designer/resources/ResourceIds.h"
#include "designer/workspace/WorkspaceWnd.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

class MainFrameTest : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // Every test relies on the main window being a CMainFrame; a null here stops the test
        // before any frame call.
        frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
        ASSERT_NE(frame, nullptr);
        frame->show();
        // Without this first refresh, the enabled flags that the tests read would not yet reflect
        // which commands have handlers.
        app->UpdateCommandStates();
    }

    // The actions of every command item of the frame's menu bar, with their
    // states brought up to date.
    std::vector<QAction*> MenuCommands()
    {
        std::vector<QAction*> actions;
        for (QAction* top : frame->menuBar()->actions())
            if (QMenu* popup = top->menu()) {
                frame->UpdateMenuStates(popup);
                // Only items that carry a command id are kept, so separators and submenu entries,
                // whose id is 0, drop out.
                for (QAction* action : popup->actions())
                    // The Window menu's list of report windows is the framework's own.
                    if (ui::CommandIdOf(action) != 0 && ui::CommandIdOf(action) < ID_FIRST_MDICHILD)
                        actions.push_back(action);
            }
        return actions;
    }
    // Looks through every action under the bar for one whose data holds the command id; returns
    // null when the bar has no such button.
    QAction* ButtonAction(ui::CToolBar* bar, WORD id)
    {
        for (QAction* action : bar->findChildren<QAction*>())
            if (action->data().toUInt() == id)
                return action;
        return nullptr;
    }

    CMainFrame* frame = nullptr;
};

// Only the None and NoOp records are checked; commands with any other action may be enabled or
// not. A menu id missing from CCommandTable fails the test.
TEST_F(MainFrameTest, MenuItemsWithoutHandlerShowDisabledAndNoOpsEnabled)
{
    std::vector<QAction*> actions = MenuCommands();
    ASSERT_FALSE(actions.empty());
    std::set<WORD> seen;
    for (QAction* action : actions) {
        WORD id = ui::CommandIdOf(action);
        seen.insert(id);
        const CommandRecord* record = CCommandTable::Find(id);
        ASSERT_NE(record, nullptr) << id;
        if (record->action == CommandAction::None) {
            EXPECT_FALSE(action->isEnabled()) << "command " << id << " has no handler";
        }
        if (record->action == CommandAction::NoOp) {
            EXPECT_TRUE(action->isEnabled()) << "command " << id << " does nothing but is there";
        }
    }
    // A report is open: its menu holds the report's no-ops, and the frame's
    // own commands work.
    EXPECT_TRUE(seen.count(ID_SCRIPT_TABLE_EDIT));
    // These are looked up directly in the menu bar rather than taken from the collected list, so a
    // command that is absent from the menu fails on a null item.
    for (WORD id : { ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT, ID_APP_EXIT, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
             ID_FILE_UPDATE_VERSION, ID_WINDOW_CASCADE })
        EXPECT_TRUE(ui::FindMenuItem(frame->menuBar(), id)->isEnabled()) << id;
}

TEST_F(MainFrameTest, WithoutReportTheEmptyWorkspaceMenuKeepsOnlyTheGeneralCommands)
{
    // Closing the last report makes the frame switch its menu back to IDR_MAINFRAME. The two waits
    // are separate because the menu switch can come after the child list is already empty.
    for (ui::CChildFrame* child : frame->GetChildFrames())
        child->close();
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames().empty(); }));
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetMenuResource() == IDR_MAINFRAME; }));
    std::set<WORD> enabled;
    for (QAction* action : MenuCommands())
        if (action->isEnabled())
            enabled.insert(ui::CommandIdOf(action));
    // Exact equality: any extra enabled item, including a leftover report command, fails the test.
    EXPECT_EQ(enabled,
        (std::set<WORD> { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_UPDATE_VERSION, ID_APP_EXIT, ID_VIEW_TOOLBAR,
            ID_VIEW_STATUS_BAR, ID_APP_ABOUT, ID_APP_HELP, ID_APP_TESSEL_HELP, ID_APP_WEB_HELP, ID_APP_BBS_HELP,
            ID_APP_PLOVIS_HELP, ID_APP_EMAIL_HELP }));
}

TEST_F(MainFrameTest, ButtonsWithoutHandlerAreDisabledAndNoOpsEnabled)
{
    app->UpdateCommandStates();
    for (ui::CToolBar* bar : frame->GetToolBars())
        for (QAction* action : bar->findChildren<QAction*>()) {
            WORD id = static_cast<WORD>(action->data().toUInt());
            const CommandRecord* record = CCommandTable::Find(id);
            // Toolbar actions whose data is not a known command id, for example separators or menu
            // arrows, are skipped.
            if (!record)
                continue;
            if (record->action == CommandAction::None) {
                EXPECT_FALSE(action->isEnabled()) << id;
            }
            if (record->action == CommandAction::NoOp) {
                EXPECT_TRUE(action->isEnabled()) << id;
            }
        }
    QAction* about = ButtonAction(frame->GetMainBar(), ID_APP_ABOUT);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    EXPECT_EQ(about->toolTip().toStdString(), "About Plinth");
    EXPECT_EQ(about->statusTip().toStdString(), "About Plinth");
    // Pictures at the normal and the doubled density.
    EXPECT_FALSE(about->icon().pixmap(QSize(19, 19), 1.0).isNull());
    // At scale 2.0 the pixmap must still measure 19 by 19 device-independent units, so a
    // doubled-density image exists rather than a stretched one.
    EXPECT_EQ(about->icon().pixmap(QSize(19, 19), 2.0).deviceIndependentSize(), QSizeF(19, 19));
}

TEST_F(MainFrameTest, DropDownButtonsReportTheirArrow)
{
    struct Expected {
        ui::CToolBar* bar;
        WORD id;
    };
    for (Expected e : { Expected { frame->GetMainBar(), ID_FILE_NEW }, Expected { frame->GetMainBar(), ID_FILE_OPEN },
             Expected { frame->GetMainBar(), ID_INSERT_CHART }, Expected { frame->GetFormatBar(), ID_CELL_BACKCOLOR },
             Expected { frame->GetFormatBar(), ID_CELL_FONTCOLOR } }) {
        // A negative index means the bar lacks the button, which would otherwise leave dropDown
        // false with no clue why.
        int index = e.bar->CommandToIndex(e.id);
        ASSERT_GE(index, 0) << e.id;
        bool dropDown = false;
        for (QToolButton* button : e.bar->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->data().toUInt() == e.id)
                dropDown = button->popupMode() == QToolButton::MenuButtonPopup;
        EXPECT_TRUE(dropDown) << e.id;
    }
}

TEST_F(MainFrameTest, BarCommandsHideAndShowTheirBarsWithCheckMarks)
{
    for (WORD id : { ID_VIEW_TOOLBAR, ID_VIEW_TABLE_BAR, ID_VIEW_FORMAT_BAR }) {
        ui::CToolBar* bar = frame->GetToolBar(id);
        ASSERT_NE(bar, nullptr) << id;
        ASSERT_TRUE(frame->IsControlBarVisible(id));
        ui::CCommandState before(id);
        ASSERT_TRUE(frame->OnUpdateCommand(before));
        // value_or(-1) makes a missing check state fail against both 1 and 0.
        EXPECT_EQ(before.Check().value_or(-1), 1);
        EXPECT_TRUE(frame->ExecuteCommand(id));
        EXPECT_FALSE(frame->IsControlBarVisible(id));
        ui::CCommandState after(id);
        frame->OnUpdateCommand(after);
        EXPECT_EQ(after.Check().value_or(-1), 0);
        EXPECT_TRUE(frame->ExecuteCommand(id));
        EXPECT_TRUE(frame->IsControlBarVisible(id));
        // After hiding and showing again, the bar must come back in the top area instead of
        // floating.
        EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    }
}

TEST_F(MainFrameTest, ClosingSavesTheBarLayoutAndStartingNeverReadsItBack)
{
    frame->ExecuteCommand(ID_VIEW_TABLE_BAR);
    ASSERT_FALSE(frame->IsControlBarVisible(ID_VIEW_TABLE_BAR));
    // Stop closes the frame and runs ExitInstance, which is where the bar state gets written.
    Stop();
    std::vector<BYTE> saved;
    {
        // A separate, unstarted CPlinthApp with the same registry key reads what the closed
        // designer wrote. The state may be stored as binary or as a string, so either one is
        // accepted.
        CPlinthApp reader;
        reader.SetRegistryKey(CPlinthApp::RegistryKey);
        EXPECT_TRUE(reader.GetProfileBinary(CMainFrame::BarStateSection, "BarState", saved)
            || !reader.GetProfileString(CMainFrame::BarStateSection, "BarState").empty());
    }
    ASSERT_TRUE(Start());
    auto* again = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(again, nullptr);
    again->show();
    // The table bar was hidden before closing but shows again on its own row: the saved layout is
    // not applied at start.
    EXPECT_TRUE(again->IsControlBarVisible(ID_VIEW_TABLE_BAR));
    EXPECT_TRUE(again->toolBarBreak(again->GetTableBar()));
}

TEST_F(MainFrameTest, WorkspaceSettingsAreWrittenOnExitAndReadOnTheNextStart)
{
    // Any distinct colour works. The cast to int matches how GetProfileInt returns it.
    constexpr COLORREF Back = 0x00336699;
    CWorkspaceWnd* workspace = frame->GetWorkspaceWnd();
    ASSERT_NE(workspace, nullptr);
    workspace->SetBackColor(Back);
    workspace->SetDisplayMode(CWorkspaceWnd::Stretch);
    Stop();
    {
        CPlinthApp reader;
        reader.SetRegistryKey(CPlinthApp::RegistryKey);
        EXPECT_EQ(reader.GetProfileInt(CWorkspaceWnd::Section, "TVBackColor", 0), static_cast<int>(Back));
        EXPECT_EQ(reader.GetProfileInt(CWorkspaceWnd::Section, "TVDispType", 0), CWorkspaceWnd::Stretch);
        // Stretch mode is expected to be stored together with a background-bitmap flag of 1.
        EXPECT_EQ(reader.GetProfileInt(CWorkspaceWnd::Section, "TVBkBitmap", 0), 1);
    }
    ASSERT_TRUE(Start());
    auto* again = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetWorkspaceWnd()->GetBackColor(), Back);
    EXPECT_EQ(again->GetWorkspaceWnd()->GetDisplayMode(), CWorkspaceWnd::Stretch);
}

TEST_F(MainFrameTest, ALeftClickInTheLinkPaneOpensTheSiteLink)
{
    std::vector<std::string> opened;
    // Replacing the opener records the address instead of launching anything outside the test.
    frame->SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
    CLinkStatusBar* status = frame->GetLinkStatusBar();
    // The pane rectangles have width only once the status bar has been laid out. Clicking earlier
    // would hit an empty rectangle.
    ASSERT_TRUE(test::ProcessEventsUntil([&] {
        RECT pane = status->GetItemRect(1);
        return pane.right > pane.left;
    }));
    // Sends only a press, not a release, at the middle of the given pane, straight to the status
    // bar.
    auto click = [&](int pane, Qt::MouseButton button) {
        RECT rect = status->GetItemRect(pane);
        QPointF at((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, status->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(status, &press);
    };
    click(0, Qt::LeftButton);
    click(2, Qt::LeftButton);
    click(1, Qt::RightButton);
    EXPECT_TRUE(opened.empty());
    click(1, Qt::LeftButton);
    // The address is the fixture's PLINTH_SITE_URL with the query added by the frame.
    EXPECT_EQ(opened, std::vector<std::string> { "http://127.0.0.1:9/?from=PlinthA" });
}

struct AboutCase {
    const char* name;
    const char* locale;
    const char* caption;
    const char* version;
    const char* ok;
    // Only compared when signature::IsDevelopmentKey is true; otherwise the note must be absent.
    const char* developmentNote; // shown by a build that trusts its own development key
};

class AboutBoxTest : public apptest::AppFixture, public testing::WithParamInterface<AboutCase> { };

TEST_P(AboutBoxTest, AboutBoxNamesTheProgramAndItsVersion)
{
    // This overrides the fixture's English locale and must come before Start, which builds the UI
    // in the chosen language.
    SetLanguage(GetParam().locale);
    ASSERT_TRUE(Start());
    std::string caption, version, ok, contact, note;
    std::vector<std::string> cut; // lines wider than their label
    bool noteBelowTheRest = false;
    // Runs while the modal box is open. It reads the caption, the version label 1001 and the OK
    // text, and gathers labels 1001 to 1004 as contact text. Any label whose text is wider than
    // its contents area counts as cut.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        caption = window.Caption();
        version = window.ControlText(1001);
        ok = window.ControlText(IDOK);
        for (int id : { 1001, 1002, 1003, 1004 }) {
            auto* label = qobject_cast<QLabel*>(window.Control(id));
            if (!label)
                continue;
            contact += window.ControlText(id) + "\n";
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                cut.push_back(window.ControlText(id));
        }
        if (auto* label = window.Widget()->findChild<QLabel*>("DevelopmentKeyNote")) {
            note = ui::FromQString(label->text());
            // The note must lie inside the box, and every other visible direct child must end
            // above its top.
            noteBelowTheRest = window.Widget()->rect().contains(label->geometry());
            for (const QWidget* other : window.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != label && other->isVisible())
                    noteBelowTheRest = noteBelowTheRest && other->geometry().bottom() < label->geometry().top();
        }
        window.Press(IDOK);
    });
    EXPECT_TRUE(app->GetMainWnd()->ExecuteCommand(ID_APP_ABOUT));
    // gtest only streams the message when the expectation fails, that is when cut is not empty, so
    // front() is only reached then.
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_NE(contact.find("support@corvane.example"), std::string::npos) << contact;
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_EQ(version, GetParam().version);
    EXPECT_EQ(ok, GetParam().ok);
    if (signature::IsDevelopmentKey()) {
        EXPECT_EQ(note, GetParam().developmentNote);
        EXPECT_TRUE(noteBelowTheRest) << "the note fits in the box, below everything else";
    } else {
        EXPECT_EQ(note, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxTest,
    testing::Values(AboutCase { "English", "en_US.UTF-8", "About Plinth",
                        "Plinth Report Maked Tool Version 2.8.1.0 For Tessel ActiveX", "OK",
                        "Development build: upgrades are checked with its own development key, not a vendor's." },
        AboutCase { "Chinese", "zh_CN.UTF-8", "关于 Plinth", "Plinth报表设计器 Version 1.0.1.7 For Tessel控件版",
            "确定", "开发版本:升级使用本版本自己的开发密钥验证,不是厂商的密钥。" }),
    [](const testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, DropDownMenusKeepTheirItemsEnabledWhereNobodyHandlesThem)
{
    const ui::MenuResource* chart = ui::CResourceTable::Instance().FindMenu(IDR_CHART_MENU);
    ASSERT_NE(chart, nullptr);
    // A popup built straight from the chart menu resource: every item that has an id must be
    // enabled even where no handler exists.
    ui::CPopupMenu popup(*chart, 0, frame->GetActiveView(), frame);
    for (QAction* action : popup.GetMenu()->actions())
        if (ui::CommandIdOf(action)) {
            EXPECT_TRUE(action->isEnabled()) << ui::CommandIdOf(action);
        }
    const ui::MenuResource* fileNew = ui::CResourceTable::Instance().FindMenu(IDR_FILE_NEW_MENU);
    ASSERT_NE(fileNew, nullptr);
    ui::CPopupMenu newPopup(*fileNew, 0, frame->GetActiveView(), frame);
    // In the new-file popup, ID_NEW_PLOVIS is disabled while ID_NEW_SQL_QUERY stays enabled.
    EXPECT_FALSE(ui::FindMenuItem(newPopup.GetMenu(), ID_NEW_PLOVIS)->isEnabled());
    EXPECT_TRUE(ui::FindMenuItem(newPopup.GetMenu(), ID_NEW_SQL_QUERY)->isEnabled());
}

} // namespace

namespace {

TEST_F(MainFrameTest, OpenWithoutReportWindowOpensTheChosenReportIntoTheGrid)
{
    // Opening with no report window must create one. The test waits until every child is actually
    // gone.
    for (ui::CChildFrame* child : frame->GetChildFrames())
        child->close();
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames().empty(); }));
    std::string path = (root.Path() / "sales.orn").string();
    std::ofstream(path) << "report";
    std::string filter;
    // Stands in for the user in the file dialog. It records the type filter, types the prepared
    // path and confirms.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        filter = window.ControlText(FILE_DIALOG_TYPE_COMBO);
        window.SetControlText(FILE_DIALOG_NAME_EDIT, path);
        window.Press(IDOK);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    // rfind with position 0 only matches at the start, so this checks that the first filter is the
    // report type.
    EXPECT_EQ(filter.rfind("Orlan Report File(*.orn)", 0), 0u) << filter;
    std::vector<ui::CChildFrame*> children = frame->GetChildFrames();
    ASSERT_EQ(children.size(), 1u);
    auto* view = dynamic_cast<CPlinthView*>(children[0]->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), path);
    // Wraps the view's grid dispatch so that the calls the designer made can be read back.
    test::RecordingGrid grid(view->GetGrid().Dispatch());
    std::vector<test::RecordedCall> calls = grid.Calls();
    // Before the load the grid hears 0x3410; then it loads the report and shows its ruler.
    auto at = [&](const test::RecordedCall& call) { return std::find(calls.begin(), calls.end(), call); };
    auto message
        = at(test::RecordedCall { "message", 0x3410, 0, { std::to_string(view->GetGrid().GetWindow()), "0" } });
    // The open method must get the path in quotes. Because the whole call is compared, a different
    // argument means not found.
    auto open = at(test::RecordedCall { "grid", 0x03, DISPATCH_METHOD, { "\"" + path + "\"" } });
    auto ruler = at(test::RecordedCall { "grid", 0x07, DISPATCH_PROPERTYPUT, { "true" } });
    ASSERT_NE(message, calls.end());
    ASSERT_NE(open, calls.end());
    ASSERT_NE(ruler, calls.end());
    // Iterator order gives call order: the message must come before the load, and the load before
    // the ruler property is set to true.
    EXPECT_LT(message, open);
    EXPECT_LT(open, ruler);
}

} // namespace
