// Command windows and the news window with real pages from a loopback site:
// command links run designer commands only from the site's own pages or from
// text given to the window, and the news thread feeds the window and stops at
// once when the window goes away.

#include "designer/web/WebCommandDialog.h"
#include "designer/web/CommandUrlRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "platform/web/BrowserControl.h"
#include "tests/support/HangGuard.h"
#include "tests/support/ScopedEnvironment.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Upper bound for every wait in this file; a load, a script callback or a command normally
// finishes long before, and a wait that runs out returns false instead of hanging the test.
constexpr int WaitMilliseconds = 30000;

// QTest::qWaitFor keeps processing Qt events while it polls, so page loads, script callbacks and
// command dispatch all progress during the wait; the result is false if the condition never held
// within WaitMilliseconds.
bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, WaitMilliseconds);
}

// runJavaScript returns at once and delivers the value to its callback later from the event loop,
// so the function waits until the callback has set done; on timeout it records a failure naming
// the script and returns an empty QVariant.
QVariant Evaluate(QWidget* widget, const QString& script)
{
    QVariant result;
    bool done = false;
    widget->findChild<QWebEngineView*>()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; })) << script.toStdString();
    return result;
}

// Yields an empty string while the document has no body yet, so a non-empty result can serve as a
// sign that the page has loaded.
QString BodyText(QWidget* widget)
{
    return Evaluate(widget, QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

// A page asking for a command that saves and for one that opens a window.
const char* const ActsPage = "<html><body>acts<a id='save' href='Tessel:execCommand(ID_FILE_SAVE)'>save</a>"
                             "<a id='new' href='Orlan:execCommand(id_file_new)'>new</a></body></html>";

// A loopback site: a page with a command link, and a news page that can
// change and stall.
class Site {
public:
    // All routes are registered before the bind. The server binds to a free port on the loopback
    // address and listens on its own thread, and the loop yields until it reports running, so
    // Base() is valid and the first request is served.
    Site()
    {
        m_server.Get("/links.htm", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><a id='run' href='Tessel:execCommand(ID_APP_ABOUT)'>about</a>"
                                 "<a id='lower' href='tessel:execcommand(id_app_about)'>about</a></body></html>",
                "text/html");
        });
        // Command windows: a modal one and a modeless one, sized by features.
        m_server.Get("/open.htm", [this](const httplib::Request&, httplib::Response& response) {
            // The features after the comma set the child window: width and height its size,
            // caption its title, and domodal=no makes it modeless, as the OpenWindow tests check.
            response.set_content("<html><body><a id='modal' href='Tessel:OpenWindow(" + Base()
                    + "/child.htm, width=320;height=240;caption=Modal child)'>modal</a>"
                      "<a id='modeless' href='Tessel:OpenWindow("
                    + Base() + "/child.htm, domodal=no;width=300;height=200)'>modeless</a></body></html>",
                "text/html");
        });
        // A site page with a sub-frame from `host` (another origin unless it is
        // 127.0.0.1) that asks for a command; once that frame has loaded, the
        // page itself runs ID_FILE_NEW, which shows that the frame's request
        // has been handled.
        m_server.Get("/framed.htm", [this](const httplib::Request& request, httplib::Response& response) {
            // The frame's host comes from the query and its port from this server; with host
            // "localhost" the same server is reached under a different origin.
            response.set_content("<html><body><iframe src='http://" + request.get_param_value("host") + ":"
                    + std::to_string(m_port)
                    + "/asks.htm' onload=\"location.href='Tessel:execCommand(ID_FILE_NEW)'\"></iframe></body></html>",
                "text/html");
        });
        // Asks for ID_APP_ABOUT as soon as it loads; this request is what the sub-frame test
        // counts.
        m_server.Get("/asks.htm", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<html><body onload=\"location.href='Tessel:execCommand(ID_APP_ABOUT)'\">asks</body></html>",
                "text/html");
        });
        m_server.Get("/acts.htm",
            [](const httplib::Request&, httplib::Response& response) { response.set_content(ActsPage, "text/html"); });
        m_server.Get("/child.htm", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>child window</body></html>", "text/html");
        });
        // Runs on a server worker thread: counts the request, wakes any waiter, then holds the
        // answer while m_stall is set. wait releases the mutex, so SetNews and Stall can still run
        // on the test thread during a stall.
        m_server.Get("/verup/NewsTip.asp", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            ++m_requests;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_stall; });
            response.set_content(m_news, "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    // Clearing the stall first frees any handler held in the news route, so stopping the server
    // and joining its thread does not wait on that handler.
    ~Site()
    {
        Stall(false);
        m_server.stop();
        m_thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Locked because the news handler reads m_news on a server thread.
    void SetNews(std::string news)
    {
        std::lock_guard lock(m_mutex);
        m_news = std::move(news);
    }
    // notify_all wakes a handler blocked in the news route so it rechecks m_stall.
    void Stall(bool stall)
    {
        std::lock_guard lock(m_mutex);
        m_stall = stall;
        m_changed.notify_all();
    }
    // News requests received so far, including one still held by a stall.
    int Requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_news, m_stall and m_requests, which the test thread and the server's handler
    // threads share.
    std::mutex m_mutex;
    // Signalled on each news request and on each change of the stall flag.
    std::condition_variable m_changed;
    std::string m_news;
    bool m_stall = false;
    int m_requests = 0;
};

// A second loopback server: another origin serving the same link.
class OtherSite {
public:
    // Same startup as Site; its own port makes it a different origin from Site, though both are on
    // 127.0.0.1.
    OtherSite()
    {
        m_server.Get("/links.htm", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<html><body><a id='run' href='Tessel:execCommand(ID_APP_ABOUT)'>about</a></body></html>", "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~OtherSite()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

class WebCommandDialogTest : public testing::Test {
protected:
    // PLINTH_SITE_URL points at m_site, so its pages count as the site's own. The frame maps three
    // commands to counters, so each test can see which commands actually ran. m_app owns the frame
    // after SetMainWnd, and m_frame is a non-owning pointer to it.
    void SetUp() override
    {
        m_environment.Set("PLINTH_SITE_URL", m_site.Base());
        auto frame = std::make_unique<ui::CMdiFrame>();
        m_frame = frame.get();
        m_frame->MapCommand(ID_APP_ABOUT, [this] { ++m_aboutRuns; });
        m_frame->MapCommand(ID_FILE_NEW, [this] { ++m_newRuns; });
        m_frame->MapCommand(ID_FILE_SAVE, [this] { ++m_saveRuns; });
        m_app.SetMainWnd(std::move(frame));
    }

    // A window showing `url`, finished loading.
    std::unique_ptr<CWebCommandDialog> Loaded(const std::string& url)
    {
        // startUrl is set before show, so the first navigation goes to url. The wait requires both
        // the final location and a non-empty body, so a caller never clicks before the links
        // exist.
        auto window = std::make_unique<CWebCommandDialog>();
        window->Settings().startUrl = url;
        window->show();
        EXPECT_TRUE(WaitFor([&] { return window->GetBrowser().LocationUrl() == url && BodyText(window.get()) != ""; }));
        return window;
    }

    // Declared before m_app, so the site is built first and destroyed last; the server keeps
    // answering while the application and its windows are torn down.
    Site m_site;
    test::ScopedEnvironment m_environment;
    ui::CApplication m_app { "PlinthWebTest" };
    ui::CMdiFrame* m_frame = nullptr;
    // Raised by the commands mapped in SetUp; tests reset or snapshot them before acting.
    int m_aboutRuns = 0;
    int m_newRuns = 0;
    int m_saveRuns = 0;
};

TEST_F(WebCommandDialogTest, CommandLinksRunOnlyFromTheSitesOwnPages)
{
    auto window = Loaded(m_site.Base() + "/links.htm");
    // The mixed-case and the lower-case spellings of the same link must each run ID_APP_ABOUT
    // exactly once.
    for (const char* link : { "run", "lower" }) {
        const int before = m_aboutRuns;
        Evaluate(window.get(), QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(link)));
        EXPECT_TRUE(WaitFor([&] { return m_aboutRuns == before + 1; })) << link;
    }
    // The navigation was cancelled: the page stays.
    EXPECT_EQ(window->GetBrowser().LocationUrl(), m_site.Base() + "/links.htm");

    // OtherSite listens on another port, which makes it another origin, so the same link must not
    // run.
    OtherSite other;
    auto foreign = Loaded(other.Base() + "/links.htm");
    const int before = m_aboutRuns;
    Evaluate(foreign.get(), QStringLiteral("document.getElementById('run').click()"));
    // Waiting until the window has handled the URL prevents the unchanged count below from passing
    // only because the click was not processed yet.
    ASSERT_TRUE(WaitFor([&] { return foreign->CommandUrlsHandled() == 1; })) << "the click never reached the window";
    EXPECT_EQ(m_aboutRuns, before);
    EXPECT_EQ(foreign->GetBrowser().LocationUrl(), other.Base() + "/links.htm");
}

TEST_F(WebCommandDialogTest, ASubFrameRunsCommandsOnlyWhenItComesFromTheSite)
{
    struct Case {
        const char* host;
        int aboutRuns;
    };
    // "localhost" is the same server under another origin.
    for (const Case& c : { Case { "127.0.0.1", 1 }, Case { "localhost", 0 } }) {
        SCOPED_TRACE(c.host);
        m_aboutRuns = 0;
        m_newRuns = 0;
        CWebCommandDialog window;
        // The host in the query decides the sub-frame's origin, and each case builds a fresh
        // window and resets both counters.
        window.Settings().startUrl = m_site.Base() + "/framed.htm?host=" + c.host;
        window.show();
        ASSERT_TRUE(WaitFor([&] { return m_newRuns == 1 && m_aboutRuns >= c.aboutRuns; }));
        EXPECT_EQ(m_aboutRuns, c.aboutRuns);
    }
}

TEST_F(WebCommandDialogTest, PageTextGivenBeforeTheFirstDocumentShowsAndRunsCommands)
{
    CWebCommandDialog window;
    // Text given before show becomes the first document, and as text the program made it may run
    // any command.
    window.SetPageText("<html><body><a id='run' href='Tessel:execCommand(ID_APP_ABOUT)'>given</a></body></html>");
    window.show();
    ASSERT_TRUE(WaitFor([&] { return BodyText(&window) == "given"; }));
    EXPECT_TRUE(window.ShowsPageText());
    Evaluate(&window, QStringLiteral("document.getElementById('run').click()"));
    EXPECT_TRUE(WaitFor([&] { return m_aboutRuns == 1; }));
}

// Text the program made may ask for any command; the news text and pages
// loaded from the site came over the network and may only show or open
// things. A refusal names the page and the command on standard error.
TEST_F(WebCommandDialogTest, PagesFromTheNetworkRunOnlyCommandsThatShowOrOpen)
{
    // Three sources of the same ActsPage text: program text is trusted, while news text and a site
    // page came over the network.
    enum class Source { ProgramText, NewsText, SitePage };
    struct Case {
        const char* name;
        Source source;
        std::string refusedBy; // the page named in the refusal, empty when the save runs
    };
    // The news route serves ActsPage, so the news case shows the same links as the other two.
    m_site.SetNews(ActsPage);
    for (const Case& c : { Case { "program text", Source::ProgramText, "" },
             Case { "news text", Source::NewsText, CWebCommandDialog::NewsUrl() },
             Case { "site page", Source::SitePage, m_site.Base() + "/acts.htm" } }) {
        SCOPED_TRACE(c.name);
        m_saveRuns = 0;
        m_newRuns = 0;
        std::unique_ptr<CWebCommandDialog> window;
        if (c.source == Source::SitePage) {
            window = Loaded(m_site.Base() + "/acts.htm");
        } else {
            window = std::make_unique<CWebCommandDialog>();
            // Millisecond timings make the first news poll come almost at once, well within the
            // wait.
            window->SetNewsTiming({ std::chrono::milliseconds(10), std::chrono::milliseconds(20) });
            if (c.source == Source::NewsText)
                window->StartNews();
            else
                window->SetPageText(ActsPage);
            window->show();
            // innerText begins with "acts" followed by the link texts, hence startsWith rather
            // than equality.
            ASSERT_TRUE(WaitFor([&] { return BodyText(window.get()).startsWith(QStringLiteral("acts")); }));
        }
        // Standard error is captured around both clicks so the refusal message can be checked.
        testing::internal::CaptureStderr();
        Evaluate(window.get(), QStringLiteral("document.getElementById('save').click()"));
        Evaluate(window.get(), QStringLiteral("document.getElementById('new').click()"));
        // Commands are handled in their order: once the window opened, the save was decided.
        const bool newRan = WaitFor([&] { return m_newRuns == 1; });
        // Capture ends before any ASSERT, so a failed assertion cannot leave standard error
        // captured for later tests.
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(newRan);
        // Only program text saves; for news and site pages the save is refused and named.
        EXPECT_EQ(m_saveRuns, c.refusedBy.empty() ? 1 : 0);
        if (c.refusedBy.empty())
            EXPECT_EQ(errors.find("may not run"), std::string::npos) << errors;
        else
            EXPECT_NE(errors.find("Plinth: the page " + c.refusedBy + " may not run ID_FILE_SAVE\n"), std::string::npos)
                << errors;
    }
}

TEST_F(WebCommandDialogTest, ShowHelpOpensOnlyFilesOfTheProgramsFolder)
{
    CWebCommandDialog window;
    // The help path climbs out with "../", so it lies outside the program's folder; the later
    // ID_FILE_NEW link marks that the first request has been handled.
    window.SetPageText("<html><body>help<a id='up' href='Tessel:ShowHelp(../../etc/x.chm,t.htm)'>up</a>"
                       "<a id='new' href='Tessel:execCommand(ID_FILE_NEW)'>new</a></body></html>");
    window.show();
    ASSERT_TRUE(WaitFor([&] { return BodyText(&window).startsWith(QStringLiteral("help")); }));
    testing::internal::CaptureStderr();
    Evaluate(&window, QStringLiteral("document.getElementById('up').click()"));
    Evaluate(&window, QStringLiteral("document.getElementById('new').click()"));
    const bool handled = WaitFor([&] { return m_newRuns == 1; });
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(handled);
    EXPECT_NE(errors.find("Plinth: the help file ../../etc/x.chm is not in the program's folder; refused\n"),
        std::string::npos)
        << errors;
}

// The command window that is not `except`, if one is showing.
CWebCommandDialog* OtherCommandWindow(const CWebCommandDialog* except)
{
    // Returns the first visible top-level command window other than except, or nullptr once only
    // except is showing.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<CWebCommandDialog*>(widget);
        if (window && window != except && window->isVisible())
            return window;
    }
    return nullptr;
}

TEST_F(WebCommandDialogTest, OpenWindowRunsAModalWindowUntilItIsClosed)
{
    auto opener = Loaded(m_site.Base() + "/open.htm");
    bool sawChild = false;
    QRect childGeometry;
    std::string caption;
    // The test hook stands in for the user whenever a modal window runs. It checks the child's
    // text, size and title, then closes the child, which ends the modal run and lets the click's
    // command return.
    ui::CTestHook hook([&](ui::CModalWindow& modal) {
        auto* window = dynamic_cast<CWebCommandDialog*>(modal.Widget());
        ASSERT_NE(window, nullptr);
        sawChild = WaitFor([&] { return BodyText(window) == "child window"; });
        childGeometry = window->geometry();
        caption = window->Settings().title;
        window->close();
    });
    Evaluate(opener.get(), QStringLiteral("document.getElementById('modal').click()"));
    ASSERT_TRUE(WaitFor([&] { return sawChild; }));
    EXPECT_EQ(childGeometry.size(), QSize(320, 240));
    EXPECT_EQ(caption, "Modal child");
    // The modal run has ended and its window is gone with the command.
    EXPECT_TRUE(WaitFor([&] { return OtherCommandWindow(opener.get()) == nullptr; }));
}

// Closed by its close box or by the Escape key, a modeless window is gone.
TEST_F(WebCommandDialogTest, OpenWindowShowsAModelessWindowThatDeletesItselfWhenClosed)
{
    auto opener = Loaded(m_site.Base() + "/open.htm");
    // One round per way of closing; each round opens a fresh modeless child from the same opener.
    for (const bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        Evaluate(opener.get(), QStringLiteral("document.getElementById('modeless').click()"));
        // A QPointer becomes null when the child is deleted, which the last wait of the round
        // relies on.
        QPointer<CWebCommandDialog> child;
        ASSERT_TRUE(WaitFor([&] {
            child = OtherCommandWindow(opener.get());
            return child && BodyText(child) == "child window";
        }));
        EXPECT_FALSE(child->isModal());
        EXPECT_EQ(child->geometry().size(), QSize(300, 200));
        // The child hangs from the main frame, not from the opener, so it can outlive the opener's
        // page.
        EXPECT_EQ(child->parentWidget(), m_frame);
        // The opener is free meanwhile: its own commands still run.
        const int before = m_aboutRuns;
        // A second command from the opener while the child is open shows that a modeless window
        // does not block its opener.
        Evaluate(opener.get(), QStringLiteral("location.href = 'Tessel:execCommand(ID_APP_ABOUT)'"));
        EXPECT_TRUE(WaitFor([&] { return m_aboutRuns == before + 1; }));
        if (escape)
            QTest::keyClick(child.data(), Qt::Key_Escape);
        else
            child->close();
        EXPECT_TRUE(WaitFor([&] { return child.isNull(); }));
    }
}

TEST_F(WebCommandDialogTest, ADisabledCommandDoesNotRun)
{
    // The update handler disables ID_APP_ABOUT, so running it by name, even in lower case, must
    // not reach the mapped command.
    m_frame->MapUpdate(ID_APP_ABOUT, [](ui::CCommandState& state) { state.Enable(false); });
    CCommandUrlRunner::ExecCommandByName("id_app_about");
    // An unknown name and an empty name are also handled without running ID_APP_ABOUT.
    CCommandUrlRunner::ExecCommandByName("ID_NO_SUCH_COMMAND");
    CCommandUrlRunner::ExecCommandByName("");
    EXPECT_EQ(m_aboutRuns, 0);
}

TEST_F(WebCommandDialogTest, NewsReplacesTheFirstPageAndShowsTheHiddenWindow)
{
    m_site.SetNews("<html><body>NEWS-ONE</body></html>");
    CWebCommandDialog window;
    window.SetNewsTiming({ std::chrono::milliseconds(10), std::chrono::milliseconds(20) });
    // The window starts hidden; the arrival of news alone must show it.
    window.hide();
    window.StartNews();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible() && BodyText(&window) == "NEWS-ONE"; }));
    // GetNewsText keeps the fetched HTML itself, not the text the page displays.
    EXPECT_EQ(window.GetNewsText(), "<html><body>NEWS-ONE</body></html>");

    // Closing only hides; the next news brings the window back.
    window.close();
    EXPECT_FALSE(window.isVisible());
    m_site.SetNews("<html><body>NEWS-TWO</body></html>");
    // The poll keeps running after the close, and a changed news text makes the window visible
    // again with the new page.
    ASSERT_TRUE(WaitFor([&] { return window.isVisible() && BodyText(&window) == "NEWS-TWO"; }));
    EXPECT_TRUE(window.NewsRunning());
}

TEST_F(WebCommandDialogTest, DestroyingTheWindowStopsAStalledPoll)
{
    auto window = std::make_unique<CWebCommandDialog>();
    window->SetNewsTiming({ std::chrono::milliseconds(10), std::chrono::milliseconds(20) });
    // The stall is set before the first poll, so the first fetch waits in the server's handler.
    m_site.Stall(true);
    window->StartNews();
    // Waits until the request has reached the server, so the fetch is certainly in flight at
    // destruction.
    ASSERT_TRUE(WaitFor([&] { return m_site.Requests() > 0; }));
    // Returns while the answer is still stalled: the fetch is cancelled. A
    // destruction that waits for the answer ends the test program here.
    test::HangGuard guard(std::chrono::seconds(10), "destroying a news window whose fetch is stalled");
    // Destruction happens inside the guard, so a destructor that waited for the stalled answer
    // would trip it.
    window.reset();
    EXPECT_TRUE(guard.Disarm());
    // Exactly one request: no further poll began while the first was pending or after the window
    // was gone.
    EXPECT_EQ(m_site.Requests(), 1);
}

TEST_F(WebCommandDialogTest, NewsWindowSitsInTheWorkspacesBottomRightCorner)
{
    m_frame->resize(900, 700);
    m_frame->show();
    CWebCommandDialog window(m_frame);
    window.StartNews();
    // Placement is computed from the frame's MDI workspace, whose top-left corner is mapped to
    // global coordinates like the window's geometry.
    window.PlaceNewsWindow(*m_frame);
    const QRect area(m_frame->GetMdiClient()->mapToGlobal(QPoint(0, 0)), m_frame->GetMdiClient()->size());
    EXPECT_TRUE(window.isVisible());
    // QRect::right() is left + width - 1, hence the + 1. For example, a workspace at (0, 0) sized
    // 800 by 600 has right 799 and bottom 599, so the 330 by 220 window goes to (470, 380).
    EXPECT_EQ(window.geometry(), QRect(area.right() + 1 - 330, area.bottom() + 1 - 220, 330, 220));
}

} // namespace
