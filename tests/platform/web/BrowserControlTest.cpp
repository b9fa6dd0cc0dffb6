/*
 * Tests web::CBrowserControl against a loopback HTTP site and files in a temporary root. The
 * fixture records every before-navigate, document-complete, title-change and new-window event in
 * vectors and lets each test choose which navigations to cancel; tests then poll those vectors
 * with WaitFor. Page text loads only after a first document has completed, which ShowText
 * arranges. Settle loads a marker sub-frame so a test can conclude that an earlier navigation was
 * not going to reach the site or complete. The tests cover command addresses, frame identity,
 * navigation origins, text encodings, new windows and destroying the control inside its own event.
 */
#include "platform/web/BrowserControl.h"

#include "platform/base/CodePage.h"
#include "tests/platform/web/LoopbackSite.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/WebTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using web::CBrowserControl;
using web::FrameIdentity;
using webtest::WaitFor;

namespace {

// The address, the frame that asked for it, and the origin read while the event ran, since outside
// the event NavigationOrigin is empty.
struct Navigation {
    std::string url;
    FrameIdentity frame;
    std::string origin; // NavigationOrigin() during the event
};

struct Completion {
    FrameIdentity frame;
    std::string url;
};

std::string Upper(std::string text)
{
    // Each char goes through unsigned char so that bytes above 127, as in the non-ASCII command
    // link, are valid toupper arguments.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Decodes narrow text with base::AnsiToUtf16, the code page the suite's narrow page text is
// written in, so an expected body compares with what the page shows.
QString FromAnsi(const std::string& text)
{
    const std::u16string utf16 = base::AnsiToUtf16(text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

// One browser control per test, shown offscreen, whose events are recorded.
// A test decides which navigations are cancelled through m_cancel.
class BrowserControlTest : public testing::Test {
protected:
    BrowserControlTest()
        : m_browser(std::make_unique<CBrowserControl>())
    {
        m_browser->resize(500, 400);
        m_browser->show();
        // The origin has to be read inside the handler; cancel is whatever m_cancel returns for
        // this address.
        m_browser->SetBeforeNavigate2Handler([this](const std::string& url, FrameIdentity frame, bool& cancel) {
            m_navigations.push_back({ url, frame, m_browser->NavigationOrigin() });
            cancel = m_cancel(url);
        });
        m_browser->SetDocumentCompleteHandler([this](FrameIdentity frame, const std::string& url) {
            m_completions.push_back({ frame, url });
        });
        m_browser->SetTitleChangeHandler([this](const std::string& title) { m_titles.push_back(title); });
        // Every new window is refused by default; one test replaces this handler.
        m_browser->SetNewWindowHandler([this](const std::string& url, bool& cancel) {
            m_newWindows.push_back(url);
            cancel = true;
        });
    }

    bool WaitForCompletions(size_t count)
    {
        // At least, because sub-frame documents may add completions beyond the one awaited.
        return WaitFor([&] { return m_completions.size() >= count; });
    }

    // Loads `html` into the top-level frame after the first page, as hosts do.
    void ShowText(const std::string& html)
    {
        // Page text needs a first document to replace, so a fresh control is taken to about:blank
        // first. Example: with no completions yet, about:blank makes one, before is 1, and the
        // text's own load makes the second.
        if (m_completions.empty()) {
            m_browser->Navigate2("about:blank");
            ASSERT_TRUE(WaitForCompletions(1));
        }
        const size_t before = m_completions.size();
        ASSERT_TRUE(m_browser->LoadPageText(m_browser->Application(), html));
        ASSERT_TRUE(WaitForCompletions(before + 1));
    }

    // Loads a small page from the site into a new sub-frame of the page shown
    // and waits until it completes. The page's navigations start in the
    // order they are asked for, so by then whatever an earlier one was going
    // to ask of the site, or to report, has happened: a test that must see
    // something not happen waits for this rather than for a fixed time.
    void Settle()
    {
        // The page is served before the frame is added, so the frame's first request already finds
        // it.
        const std::string url = m_site.Url("/settled");
        m_site.Serve("/settled", "<html><body>settled</body></html>");
        Evaluate(QStringLiteral("var frame = document.createElement('iframe'); frame.src = '%1';"
                                "document.body.appendChild(frame); true")
                     .arg(QString::fromStdString(url)));
        // Waits for the completion with Settle's own address rather than for a count, since other
        // completions may still arrive.
        ASSERT_TRUE(WaitFor([&] {
            return std::any_of(m_completions.begin(), m_completions.end(),
                [&](const Completion& completion) { return completion.url == url; });
        }));
    }

    // The documents completed, leaving out the one Settle loads.
    size_t CompletionsBesidesSettle() const
    {
        return static_cast<size_t>(std::count_if(m_completions.begin(), m_completions.end(),
            [&](const Completion& completion) { return completion.url != m_site.Url("/settled"); }));
    }

    QVariant Evaluate(const QString& script) { return webtest::Evaluate(m_browser.get(), script); }
    void Click(const char* id) { webtest::Click(m_browser.get(), id); }
    QWebEnginePage* Page() { return webtest::PageOf(m_browser.get()); }

    // Members are destroyed in reverse order, so m_browser goes before the site and the temporary
    // root that its pages may use.
    test::TempSuiteRoot m_root;
    test::LoopbackSite m_site;
    std::unique_ptr<CBrowserControl> m_browser;
    // By default no navigation is cancelled.
    std::function<bool(const std::string&)> m_cancel = [](const std::string&) { return false; };
    std::vector<Navigation> m_navigations;
    std::vector<Completion> m_completions;
    std::vector<std::string> m_titles;
    std::vector<std::string> m_newWindows;
};

// Command links: the host sees each address as the link wrote it, cancels
// it, and the page that holds the links stays.
struct CommandLink {
    const char* name;
    const char* href;
    const char* prefix;
};

// Each href starts with a scheme whose upper-case form is prefix; the links vary case, quote
// arguments, use non-ASCII text and leave out the argument list.
const CommandLink CommandLinks[] = {
    { "TesselExecCommand", "Tessel:execCommand(ID_APP_TESSEL_HELP)", "TESSEL:" },
    { "LowerCase", "tessel:execcommand(id_app_about)", "TESSEL:" },
    { "OrlanWithQuotedArguments", "Orlan:openWindow('http://127.0.0.1/x', 'width=300; height=200')", "ORLAN:" },
    { "ChineseArgument", "TESSEL:EXECCOMMAND(新闻)", "TESSEL:" },
    { "NoParentheses", "Tessel:execCommand", "TESSEL:" },
};

TEST_F(BrowserControlTest, CommandLinksReachTheHostAndAreCancelled)
{
    // Both schemes are cancelled whatever their case.
    m_cancel
        = [](const std::string& url) { return Upper(url).starts_with("TESSEL:") || Upper(url).starts_with("ORLAN:"); };
    // The page sets window.marker once; finding it still 7 after a click shows the page was not
    // replaced.
    std::string html = "<html><body><script>window.marker = 7;</script>";
    for (const CommandLink& link : CommandLinks)
        html += std::string("<a id='") + link.name + "' href=\"" + link.href + "\">" + link.name + "</a>";
    ShowText(html + "</body></html>");
    const size_t completions = m_completions.size();

    for (const CommandLink& link : CommandLinks) {
        SCOPED_TRACE(link.name);
        // Cleared for each link so that front() is this click's navigation.
        m_navigations.clear();
        Click(link.name);
        ASSERT_TRUE(WaitFor([&] { return !m_navigations.empty(); }));

        const std::string& url = m_navigations.front().url;
        const std::string prefix = link.prefix;
        // The scheme is compared in upper case because the control may report it in another case
        // than the link wrote, as the new-window command test sees; everything after the prefix
        // must match the link exactly.
        EXPECT_EQ(Upper(url.substr(0, prefix.size())), prefix);
        EXPECT_EQ(url.substr(prefix.size()), std::string(link.href).substr(prefix.size()));
        EXPECT_EQ(m_navigations.front().frame, m_browser->Application());
        EXPECT_EQ(Evaluate(QStringLiteral("window.marker")).toInt(), 7);
    }
    // No cancelled command link completes a document, and the location stays about:blank, which is
    // what page text reports.
    EXPECT_EQ(m_completions.size(), completions);
    EXPECT_EQ(m_browser->LocationUrl(), "about:blank");
}

TEST_F(BrowserControlTest, CommandLinkLetThroughLeavesThePage)
{
    ShowText("<html><body><script>window.marker = 7;</script>"
             "<a id='link' href='Tessel:execCommand(ID_APP_ABOUT)'>x</a></body></html>");
    m_navigations.clear();

    const size_t completions = m_completions.size();
    // m_cancel lets this command address through, yet the assertions below still expect the page
    // to stay.
    Click("link");
    ASSERT_TRUE(WaitFor([&] { return !m_navigations.empty(); }));
    // Settle makes sure any completion this click would cause has been reported before counting.
    Settle();

    EXPECT_EQ(CompletionsBesidesSettle(), completions);
    EXPECT_EQ(Evaluate(QStringLiteral("window.marker")).toInt(), 7);
    EXPECT_EQ(m_browser->LocationUrl(), "about:blank");
}

TEST_F(BrowserControlTest, NavigatesToALoopbackPage)
{
    m_site.Serve("/news", "<html><head><title>新闻消息</title></head><body>每天教你一招</body></html>");
    const std::string url = m_site.Url("/news");

    m_browser->Navigate2(url);
    ASSERT_TRUE(WaitForCompletions(1));

    // One navigation and one request: the control asks the site only once.
    ASSERT_EQ(m_navigations.size(), 1u);
    EXPECT_EQ(m_navigations[0].url, url);
    EXPECT_EQ(m_navigations[0].frame, m_browser->Application());
    EXPECT_EQ(m_completions[0].frame, m_browser->Application());
    EXPECT_EQ(m_completions[0].url, url);
    EXPECT_EQ(m_site.Requests("/news"), 1);
    // The title arrives through the title-change event, possibly after the completion, so it is
    // polled.
    ASSERT_TRUE(WaitFor([&] { return !m_titles.empty() && m_titles.back() == "新闻消息"; }));
    EXPECT_EQ(m_browser->LocationName(), "新闻消息");
    EXPECT_EQ(m_browser->LocationUrl(), url);
    // The site serves the bytes of a narrow literal, so the expected body is decoded with the same
    // code page.
    EXPECT_EQ(Evaluate(QStringLiteral("document.body.innerText")).toString(), FromAnsi("每天教你一招"));
}

TEST_F(BrowserControlTest, NavigatesToALocalFilePath)
{
    const std::filesystem::path file = m_root.Path() / "page.html";
    std::ofstream(file) << "<html><body>本地</body></html>";

    m_browser->Navigate2(file.string());
    ASSERT_TRUE(WaitForCompletions(1));

    EXPECT_EQ(m_completions[0].url, "file://" + file.string());
    EXPECT_EQ(Evaluate(QStringLiteral("document.body.innerText")).toString(), QString::fromUtf8(u8"本地"));
}

TEST_F(BrowserControlTest, CancelledNavigationNeverReachesTheSite)
{
    m_site.Serve("/blocked", "<html><body>blocked</body></html>");
    m_cancel = [](const std::string& url) { return url.find("/blocked") != std::string::npos; };
    ShowText("<html><body><a id='link' href='" + m_site.Url("/blocked") + "'>x</a></body></html>");
    const size_t completions = m_completions.size();

    Click("link");
    // Waits until the blocked address has been offered to the host and cancelled.
    ASSERT_TRUE(WaitFor([&] { return m_navigations.back().url == m_site.Url("/blocked"); }));
    Settle();

    // After Settle, a request that the cancelled link was going to make would already have reached
    // the site; none did.
    EXPECT_EQ(m_site.Requests("/blocked"), 0);
    EXPECT_EQ(CompletionsBesidesSettle(), completions);
    EXPECT_EQ(m_browser->LocationUrl(), "about:blank");
}

TEST_F(BrowserControlTest, TextHandedOverBeforeTheFirstDocumentShowsWhenItCompletes)
{
    // The host's pattern: text waits for the first document-complete event and is loaded from inside it.
    std::string pending = "<html><title>欢迎使用Tessel报表控件/WEB插件</title><body>主站网址.</body></html>";
    // Replaces the fixture's handler for this test while keeping its record of completions.
    m_browser->SetDocumentCompleteHandler([&](FrameIdentity frame, const std::string& url) {
        m_completions.push_back({ frame, url });
        if (!pending.empty()) {
            // Loaded from inside the first event into the frame that completed; pending is cleared
            // so the second completion does not load it again.
            EXPECT_TRUE(m_browser->LoadPageText(frame, pending));
            pending.clear();
        }
    });
    m_browser->Navigate2("about:blank");

    // Two completions: about:blank, then the page text, which reports about:blank as its URL.
    ASSERT_TRUE(WaitForCompletions(2));
    EXPECT_EQ(m_completions[1].frame, m_browser->Application());
    EXPECT_EQ(m_completions[1].url, "about:blank");
    EXPECT_EQ(Evaluate(QStringLiteral("document.body.innerText")).toString(), FromAnsi("主站网址."));
    ASSERT_TRUE(WaitFor([&] { return !m_titles.empty() && m_titles.back() == "欢迎使用Tessel报表控件/WEB插件"; }));
}

// Page text in the suite's code page, or in a charset the page names itself.
struct PageText {
    const char* name;
    std::string html;
    QString body;
    std::string title; // as the title-change event reports it
};

// Pages without a title report "about:blank" as their name; the third page declares its own
// charset, which decides its decoding instead of the suite's code page.
const PageText PageTexts[] = {
    { "CodePage936", "<html><title>新闻消息</title><body>每天教你一招!</body></html>",
        QString::fromUtf8(u8"每天教你一招!"), "新闻消息" },
    { "CodePage936WithoutTags", "每天教你一招", QString::fromUtf8(u8"每天教你一招"), "about:blank" },
    { "OwnUtf8Charset",
        "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
        "<title>\xE6\x96\xB0\xE9\x97\xBB</title></head><body>\xE6\x96\xB0</body></html>",
        QString::fromUtf8(u8"新"), "新闻" },
    { "PlainText", "plain news text", QStringLiteral("plain news text"), "about:blank" },
};

TEST_F(BrowserControlTest, TextAfterTheFirstDocumentReplacesThePageAtOnce)
{
    for (const PageText& text : PageTexts) {
        SCOPED_TRACE(text.name);
        ShowText(text.html);

        EXPECT_EQ(Evaluate(QStringLiteral("document.body.innerText")).toString(), text.body);
        // The name comes through an event, so it is polled rather than read once.
        EXPECT_TRUE(WaitFor([&] { return m_browser->LocationName() == text.title; })) << m_browser->LocationName();
        EXPECT_EQ(m_browser->LocationUrl(), "about:blank");
    }
}

TEST_F(BrowserControlTest, PageTextLargerThanADataAddressLoads)
{
    // 3 MiB, that is 3,145,728 bytes of filler inside an HTML comment; finding the element shows
    // the whole text was accepted as one page.
    const std::string filler(3 * 1024 * 1024, 'x');
    ShowText("<html><body><p id='end'>end</p><!--" + filler + "--></body></html>");

    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('end').textContent")).toString(), QStringLiteral("end"));
}

// A command URL names the document that asked for it: the page text, or a
// sub-frame and its own origin (here the same server under another host
// name, so another origin).
TEST_F(BrowserControlTest, CommandUrlsNameTheDocumentThatAskedForThem)
{
    const std::string port = m_site.Url("").substr(std::string("http://127.0.0.1:").size());
    // Once loaded, this page sends its own frame to a command address.
    m_site.Serve("/asks", "<html><body onload=\"location.href='Tessel:execCommand(FROM_FRAME)'\"></body></html>");
    ShowText("<html><body><a id='link' href='Tessel:execCommand(FROM_TEXT)'>x</a>"
             "<iframe src='http://localhost:"
        + port + "/asks'></iframe></body></html>");
    ASSERT_TRUE(WaitFor(
        [&] { return !m_navigations.empty() && m_navigations.back().url.find("FROM_FRAME") != std::string::npos; }));
    // The frame's command is attributed to the sub-frame and to its localhost origin, not to the
    // page around it.
    EXPECT_EQ(m_navigations.back().frame, FrameIdentity::SubFrameOf(m_browser.get()));
    EXPECT_EQ(m_navigations.back().origin, "http://localhost:" + port);

    Click("link");
    ASSERT_TRUE(WaitFor([&] { return m_navigations.back().url.find("FROM_TEXT") != std::string::npos; }));
    EXPECT_EQ(m_navigations.back().frame, m_browser->Application());
    // Page text loaded by the host reports about:blank as its origin.
    EXPECT_EQ(m_navigations.back().origin, "about:blank");
    // Outside the event nothing is named.
    EXPECT_EQ(m_browser->NavigationOrigin(), "");
}

TEST_F(BrowserControlTest, PageTextIsRefusedForASubFrame)
{
    ShowText("<html><head><title>kept</title></head><body></body></html>");
    const size_t completions = m_completions.size();

    // Page text goes only to the top-level frame; a sub-frame identity and an empty
    // FrameIdentity() are both refused.
    EXPECT_FALSE(m_browser->LoadPageText(FrameIdentity::SubFrameOf(m_browser.get()), "<title>lost</title>"));
    EXPECT_FALSE(m_browser->LoadPageText(FrameIdentity(), "<title>lost</title>"));
    Settle();
    // Settle shows that neither refused call started a load, and the title stays unchanged.
    EXPECT_EQ(CompletionsBesidesSettle(), completions);
    EXPECT_EQ(Evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("kept"));
}

TEST_F(BrowserControlTest, SubFrameEventsCarryTheSubFrameIdentity)
{
    m_site.Serve("/inner", "<html><body>inner</body></html>");
    m_site.Serve("/outer", "<html><body><iframe src='/inner'></iframe></body></html>");

    m_browser->Navigate2(m_site.Url("/outer"));
    // Outer and inner both complete; their order is not assumed, hence the searches below.
    ASSERT_TRUE(WaitFor([&] { return m_completions.size() >= 2; }));

    ASSERT_EQ(m_navigations.size(), 2u);
    // The relative src resolves against the outer page, giving the site's full /inner address.
    EXPECT_EQ(m_navigations[1].url, m_site.Url("/inner"));
    EXPECT_NE(m_navigations[1].frame, m_browser->Application());
    EXPECT_FALSE(m_navigations[1].frame.IsNone());
    const auto inner = std::find_if(m_completions.begin(), m_completions.end(),
        [&](const Completion& completion) { return completion.url == m_site.Url("/inner"); });
    ASSERT_NE(inner, m_completions.end());
    EXPECT_NE(inner->frame, m_browser->Application());
    // The same identity names the sub-frame in both its navigation and its completion.
    EXPECT_EQ(inner->frame, m_navigations[1].frame);
    EXPECT_TRUE(std::any_of(m_completions.begin(), m_completions.end(), [&](const Completion& completion) {
        return completion.frame == m_browser->Application() && completion.url == m_site.Url("/outer");
    }));
}

TEST_F(BrowserControlTest, ScriptTitleChangeIsReported)
{
    ShowText("<html><head><title>old</title></head></html>");

    // The title changes by script after the page has loaded, not through a navigation.
    Evaluate(QString::fromUtf8(u8"document.title = '每天教你一招'"));

    ASSERT_TRUE(WaitFor([&] { return !m_titles.empty() && m_titles.back() == "每天教你一招"; }));
}

TEST_F(BrowserControlTest, NewWindowIsReportedAndCancelled)
{
    m_site.Serve("/popup", "<html><body>popup</body></html>");
    ShowText("<html><body><a id='link' href='" + m_site.Url("/popup") + "' target='_blank'>x</a></body></html>");

    Click("link");
    ASSERT_TRUE(WaitFor([&] { return !m_newWindows.empty(); }));
    // By the time Settle's frame completes, a request from the popup would already have reached
    // the site.
    Settle();

    EXPECT_EQ(m_newWindows.front(), m_site.Url("/popup"));
    EXPECT_EQ(m_site.Requests("/popup"), 0);
    EXPECT_EQ(m_browser->LocationUrl(), "about:blank");
}

TEST_F(BrowserControlTest, CommandLinkForANewWindowReachesTheHost)
{
    // This handler leaves cancel untouched, so the command address also reaches BeforeNavigate2.
    m_browser->SetNewWindowHandler([this](const std::string& url, bool&) { m_newWindows.push_back(url); });
    ShowText("<html><body><a id='link' href='Tessel:execCommand(ID_APP_ABOUT)' target='_blank'>x</a></body></html>");
    m_navigations.clear();

    Click("link");
    ASSERT_TRUE(WaitFor([&] { return !m_navigations.empty(); }));

    EXPECT_EQ(m_newWindows.size(), 1u);
    // The scheme arrives in lower case while the rest keeps the case the link wrote.
    EXPECT_EQ(m_navigations.front().url, "tessel:execCommand(ID_APP_ABOUT)");
    EXPECT_EQ(m_navigations.front().frame, m_browser->Application());
}

TEST_F(BrowserControlTest, HostMayDestroyTheControlInsideAnEvent)
{
    ShowText("<html><body><a id='link' href='Tessel:execCommand(ID_APP_EXIT)'>x</a></body></html>");
    bool destroyed = false;
    // The handler destroys the control that is calling it; destroyed tells the test that the event
    // ran.
    m_browser->SetBeforeNavigate2Handler([&](const std::string&, FrameIdentity, bool& cancel) {
        cancel = true;
        m_browser.reset();
        destroyed = true;
    });

    // Page() is evaluated before the reset, so the click goes through the page that is about to
    // lose its control.
    Page()->runJavaScript(QStringLiteral("document.getElementById('link').click()"));
    ASSERT_TRUE(WaitFor([&] { return destroyed; }));
    // What the old control had queued runs now, and must find nothing of it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new control still works after the old one went away mid-event.
    m_browser = std::make_unique<CBrowserControl>();
    m_completions.clear();
    m_browser->SetDocumentCompleteHandler([this](FrameIdentity frame, const std::string& url) {
        m_completions.push_back({ frame, url });
    });
    m_browser->Navigate2("about:blank");
    EXPECT_TRUE(WaitForCompletions(1));
}

} // namespace
