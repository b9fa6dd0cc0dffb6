/*
 * Checks the welcome view: the HTML page it builds from the PLINTH_SITE_URL environment variable,
 * and how OpenWelcomeView places and titles its MDI child windows. The second test opens a real
 * main frame and waits for the page to load.
 */
#include "designer/report/MyHtmlView.h"

#include "platform/ui/Application.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

TEST(WelcomeView, PageBytes)
{
    test::ScopedEnvironment environment;
    // The site URL is given without a trailing slash; the page adds one, appends the forum path,
    // and uses CRLF line ends throughout.
    environment.Set("PLINTH_SITE_URL", "http://127.0.0.1:8765");
    const std::string expected = "<html><title>欢迎使用Tessel报表控件/WEB插件</title>\r\n"
                                 "<body style='OVERFLOW-Y: hidden;OVERFLOW-X: hidden'>\r\n"
                                 "<h1>Tessel报表控件</h1>\r\n"
                                 "<p>主站网址.<br>\r\n"
                                 "<a href='http://127.0.0.1:8765/' target='_blank'>http://127.0.0.1:8765/</a><br>\r\n"
                                 "\r\n"
                                 "BBS论坛.<br>\r\n"
                                 "<a href='http://127.0.0.1:8765/cgi-bin/?tid=2' target='_blank'>"
                                 "http://127.0.0.1:8765/cgi-bin/?tid=2</a><br>\r\n"
                                 "</p>\r\n"
                                 "</body>\r\n"
                                 "</html>\r\n";
    EXPECT_EQ(CMyHtmlView::WelcomePage(), expected);
}

TEST(WelcomeView, OpensTwiceInTheCornerAndFollowsThePageTitle)
{
    test::TempSuiteRoot root;
    // With no frame, nothing opens and null comes back.
    EXPECT_EQ(CMyHtmlView::OpenWelcomeView(nullptr), nullptr);

    ui::CApplication app("PlinthHelpTest");
    app.SetMainWnd(std::make_unique<ui::CMdiFrame>());
    ui::CMdiFrame* frame = app.GetMainWnd();
    frame->resize(1000, 700);
    frame->show();
    CMyHtmlView* first = CMyHtmlView::OpenWelcomeView(frame);
    // Each call opens a new child window rather than reusing one.
    CMyHtmlView* second = CMyHtmlView::OpenWelcomeView(frame);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);

    const QSize area = frame->GetMdiClient()->viewport()->size();
    // The child sits in the bottom-right corner of the MDI viewport, WelcomeWidth by WelcomeHeight
    // in size.
    EXPECT_EQ(first->GetParentFrame()->geometry(),
        QRect(area.width() - CMyHtmlView::WelcomeWidth, area.height() - CMyHtmlView::WelcomeHeight,
            CMyHtmlView::WelcomeWidth, CMyHtmlView::WelcomeHeight));

    const std::string title = "欢迎使用Tessel报表控件/WEB插件";
    // The title is set only after the page loads, so events are processed until it matches or the
    // 30000 limit runs out.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return first->GetTitle() == title; }, 30000));
    EXPECT_EQ(first->GetParentFrame()->GetWindowText(), title) << "the caption follows the page title";
}

} // namespace
