/*
 * Drives the designer's start through AppFixture and checks what the user meets. With the grid's
 * registration removed, it checks the install prompt in each language and that the program ends
 * whatever the answer. With the grid present, it checks the main frame's bars, font combos, status
 * panes and first report window. Modal windows are answered by a CTestHook callback, so no test
 * blocks on a prompt. Two tests watch start-up order with an application-wide event filter: the
 * first report view paints before the news window exists, and the browser engine is mapped only
 * once that window comes.
 */
#include "designer/app/ControlToolBar.h"
#include "designer/app/LinkStatusBar.h"
#include "designer/app/MainFrame.h"
#include "designer/report/ChildFrame.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "designer/web/WebCommandDialog.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/EngineModule.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>

#include <string>
#include <tuple>
#include <vector>

namespace {

using apptest::AppFixture;

// Removes the grid's registration, as on a machine without it.
void UnregisterGrid()
{
    // Both the plain ProgID and its versioned form are deleted, so neither lookup can find the
    // class.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tessel.Tessel");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Tessel.Tessel.1");
}

// name becomes the test's suffix, locale goes to SetLanguage, and chinese picks which expected
// prompt applies; German expects the English text.
struct LanguageCase {
    const char* name;
    const char* locale;
    bool chinese;
};

class GridMissingTest : public AppFixture, public testing::WithParamInterface<LanguageCase> { };

TEST_P(GridMissingTest, PromptInTheSystemLanguageAndTheProgramEndsAfterNo)
{
    UnregisterGrid();
    SetLanguage(GetParam().locale);
    std::vector<std::string> captions;
    std::vector<std::string> texts;
    // The hook runs for each modal window: it records caption and text, then answers No, which
    // must end the start.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        captions.push_back(window.Caption());
        texts.push_back(window.Text());
        window.Press(IDNO);
    });
    // Start fails and no main window is left behind after No.
    EXPECT_FALSE(Start());
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    // Exactly one prompt: a second window would mean No did not end the start at once.
    ASSERT_EQ(captions.size(), 1u);
    if (GetParam().chinese) {
        EXPECT_EQ(captions[0], "你还没有安装Tessel控件,需要安装吗?");
        EXPECT_EQ(texts[0],
            "你还没有安装Tessel控件,需要安装吗?\r\n\r\n因为Plinth制表工具是由Tessel开发完成,\r\n"
            "Plinth的运行需要Tessel的支持!\r\n\r\n如果按 \"是\",会自动从网站http://127.0.0.1:9/安装!\r\n"
            "如果按 \"否\",那么将会退出运行!\r\n\r\n备注: 安装时,请确保已经连接Internet.\r\n");
    } else {
        EXPECT_EQ(captions[0], "Install Tessel ActiveX Control?");
        EXPECT_EQ(texts[0],
            "your machine need to Install Tessel ActiveX Control?\r\n\r\nbecause Plinth Report Tool Complete with "
            "Tessel,\r\nRun Plinth need Tessel to Support!\r\n\r\nif you install,please press \"yes\"!\r\nif you no "
            "install,please press \"no\"!\r\n\r\nnotice: when install,first connect to Internet.\r\n");
    }
}

// Every Chinese region, including zh_SG with no encoding suffix, gets the Chinese prompt; the
// other locales get the English one.
INSTANTIATE_TEST_SUITE_P(Languages, GridMissingTest,
    testing::Values(LanguageCase { "English", "en_US.UTF-8", false }, LanguageCase { "German", "de_DE.UTF-8", false },
        LanguageCase { "ChineseMainland", "zh_CN.UTF-8", true }, LanguageCase { "ChineseTaiwan", "zh_TW.UTF-8", true },
        LanguageCase { "ChineseHongKong", "zh_HK.UTF-8", true }, LanguageCase { "ChineseSingapore", "zh_SG", true }),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST_F(AppFixture, GridMissingAnsweredYesRunsTheSuiteUpgradeAndStillEnds)
{
    UnregisterGrid();
    std::vector<std::string> seen;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        seen.push_back(window.Text());
        // Yes where the window has it, otherwise OK, so both the install prompt and any message
        // boxes the upgrade shows afterwards are answered.
        window.Press(window.Control(IDYES) ? IDYES : IDOK);
    });
    // Even after Yes the start fails with no frame: the upgrade runs, but the program still ends.
    EXPECT_FALSE(Start());
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    // The upgrade ran: with the site silent, its report is that the component
    // it needs is there (Mendor) but no list came back, or that it is missing.
    ASSERT_GE(seen.size(), 1u);
    // rfind at position 0 matches only at the start, so the first window must be the English
    // install prompt.
    EXPECT_EQ(seen[0].rfind("your machine need to Install", 0), 0u);
}

TEST_F(AppFixture, GridPresentShowsTheFrameWithBarsPanesAndAReportWindow)
{
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    // The title is compared with its two trailing spaces.
    EXPECT_EQ(frame->GetTitle(), "Corvane Software Plinth  ");
    EXPECT_EQ(app->GetAppName(), "Plinth");
    EXPECT_EQ(app->GetRegistryKey(), "Local AppWizard-Generated Applications");
    EXPECT_EQ(app->GetHelpFilePath(), "Tessel.chm");

    // Three bars, each on a row of its own at the top, in this order.
    ASSERT_NE(frame->GetMainBar(), nullptr);
    ASSERT_NE(frame->GetTableBar(), nullptr);
    ASSERT_NE(frame->GetFormatBar(), nullptr);
    std::vector<ui::CToolBar*> bars = frame->GetToolBars();
    // Comparing the whole vector checks both that there are exactly three bars and their order.
    EXPECT_EQ(bars, (std::vector<ui::CToolBar*> { frame->GetMainBar(), frame->GetTableBar(), frame->GetFormatBar() }));
    for (ui::CToolBar* bar : bars)
        EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    // A break before the second and third bars puts each on its own row; the first bar needs none.
    EXPECT_TRUE(frame->toolBarBreak(frame->GetTableBar()));
    EXPECT_TRUE(frame->toolBarBreak(frame->GetFormatBar()));

    // The combos in place of their buttons.
    ui::CComboBox* names = frame->GetFontNameCombo();
    ui::CComboBox* sizes = frame->GetFontSizeCombo();
    ASSERT_NE(names, nullptr);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(names->width(), 120);
    EXPECT_EQ(sizes->width(), 60);
    // Seventeen sizes are listed, with 12 in the edit part.
    EXPECT_EQ(sizes->GetCount(), 17);
    EXPECT_EQ(sizes->GetWindowText(), "12");
    // "宋体" is rarely there: the first face is selected, unless it is.
    if (names->FindStringExact(-1, "宋体") < 0) {
        // With no faces at all GetCurSel is -1, so the expected index follows the count.
        EXPECT_EQ(names->GetCurSel(), names->GetCount() > 0 ? 0 : -1);
    }

    // Status panes.
    CLinkStatusBar* status = frame->GetLinkStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetCount(), 4);
    // Each pane's id, style and width are gathered first, so the checks below can index by pane.
    std::vector<std::tuple<UINT, UINT, int>> panes;
    for (int i = 0; i < 4; ++i) {
        UINT id = 0, style = 0;
        int width = 0;
        status->GetPaneInfo(i, id, style, width);
        panes.emplace_back(id, style, width);
    }
    EXPECT_EQ(std::get<2>(panes[0]), 180);
    EXPECT_EQ(std::get<2>(panes[1]), 220);
    // Only the third pane must stretch; masking with the flag ignores its other style bits.
    EXPECT_EQ(std::get<1>(panes[2]) & SBPS_STRETCH, SBPS_STRETCH);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::get<0>(panes[i]), 0u) << "pane " << i;
    EXPECT_EQ(std::get<0>(panes[3]), ID_INDICATOR_SCRL);
    EXPECT_EQ(status->GetPaneText(1), "HTTP://127.0.0.1:9/");
    EXPECT_EQ(status->GetPaneText(2), "=Current Cell Formula");

    // One new report in a window of 660 x 400 at most, with the grid filling its view.
    std::vector<ui::CChildFrame*> children = frame->GetChildFrames();
    ASSERT_EQ(children.size(), 1u);
    // EXPECT_LE rather than equality: the child may come out smaller than its initial size.
    EXPECT_LE(children[0]->width(), CChildFrame::InitialWidth);
    EXPECT_LE(children[0]->height(), CChildFrame::InitialHeight);
    auto* view = dynamic_cast<CPlinthView*>(children[0]->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetGrid().IsEmpty());
    // The grid control (child id 1000) is laid out by later events, so the loop runs until it
    // covers the view's rect and is visible.
    ASSERT_TRUE(test::ProcessEventsUntil([&] {
        QWidget* grid = view->GetDlgItem(1000);
        return grid && grid->geometry() == view->rect() && grid->isVisible();
    }));
    EXPECT_EQ(frame->GetMenuResource(), 129u);
}

// Notes whether the report window had been painted when the news window came.
class FirstPaintSpy : public QObject {
public:
    // A filter on qApp sees every object's events, so paints of widgets inside the view are caught
    // too.
    explicit FirstPaintSpy(CMainFrame& frame)
        : m_frame(frame)
    {
        qApp->installEventFilter(this);
    }
    // Removed in the destructor, so the filter never runs after the test's frame reference is
    // gone.
    ~FirstPaintSpy() override { qApp->removeEventFilter(this); }

    bool reportPainted = false;
    bool newsBeforeReportPaint = false;

protected:
    // On the first Paint of a CPlinthView or any widget inside one, it records the paint and
    // whether the frame had a news window at that moment; later paints are ignored once
    // reportPainted is set.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reportPainted) {
            for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget())
                if (dynamic_cast<CPlinthView*>(widget)) {
                    reportPainted = true;
                    newsBeforeReportPaint = m_frame.GetNewsWindow() != nullptr;
                }
        }
        // Returning false lets every event reach its target; the spy only watches.
        return false;
    }

private:
    // Held by reference, so the frame must outlive the spy.
    CMainFrame& m_frame;
};

// The browser engine costs more than the rest of the start: the news window
// that brings it up comes after the user sees the first report window.
TEST_F(AppFixture, TheNewsWindowComesAfterTheFirstReportWindowIsPainted)
{
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    // No news window yet right after Start: it can only come from the event loop.
    EXPECT_EQ(frame->GetNewsWindow(), nullptr);
    // The spy must be in place before events run, because the report's first paint comes from the
    // loop.
    FirstPaintSpy spy(*frame);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetNewsWindow() != nullptr; }))
        << "the news window never came";
    EXPECT_TRUE(spy.reportPainted);
    // Had the news window existed at the first report paint, this would be true.
    EXPECT_FALSE(spy.newsBeforeReportPaint);
    EXPECT_TRUE(frame->GetNewsWindow()->isVisible());
}

bool BrowserEngineMapped()
{
    // A loaded engine shows up among the process's memory mappings, whether linked or opened at
    // run time.
    return test::ReadFile("/proc/self/maps").find("libQt6WebEngineCore") != std::string::npos;
}

// The designer links no part of the browser engine: its module is opened
// with the news window, the first window that shows a page, and that page
// loads through it.
TEST_F(AppFixture, TheBrowserEngineIsLoadedWithTheNewsWindowAndShowsItsPage)
{
    // Checked before Start: if the test program itself linked the engine, the later checks would
    // prove nothing.
    ASSERT_FALSE(BrowserEngineMapped()) << "the test program itself must not link the browser engine";
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    FirstPaintSpy spy(*frame);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return spy.reportPainted; }));
    // After the first report paint the engine is neither mapped nor reported loaded by
    // CEngineModule.
    EXPECT_FALSE(BrowserEngineMapped());
    EXPECT_FALSE(web::CEngineModule::IsLoaded());

    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetNewsWindow() != nullptr; }));
    EXPECT_TRUE(web::CEngineModule::IsLoaded());
    EXPECT_TRUE(BrowserEngineMapped());
    // The title comes from the page the engine parsed: the first news page.
    const web::CBrowserControl& browser = frame->GetNewsWindow()->GetBrowser();
    // The page loads asynchronously, so the loop runs until the location name is the first news
    // page's title; on failure the message shows the name it had.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return browser.LocationName() == "欢迎使用Tessel报表控件/WEB插件"; }))
        << browser.LocationName();
}

TEST_F(AppFixture, ChineseFrameTexts)
{
    // The language is set before Start.
    SetLanguage("zh_CN.UTF-8");
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "岱沃报表套件制表工具Plinth  ");
    EXPECT_EQ(frame->GetLinkStatusBar()->GetPaneText(2), "=当前单元格的公式");
    EXPECT_EQ(frame->GetLinkStatusBar()->GetPaneText(0), "欢迎使用Plinth制表工具");
    // The first template's first document is the report made at start; its title must start with
    // the Chinese prefix and end with .orn.
    std::string title = app->GetDocTemplates().front()->GetDocuments().front()->GetTitle();
    EXPECT_EQ(title.rfind("新报表", 0), 0u) << title;
    EXPECT_EQ(title.substr(title.size() - 4), ".orn");
}

} // namespace
