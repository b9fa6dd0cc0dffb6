// The news thread against a loopback site whose answer the test changes,
// fails and stalls. Time units are shortened; nothing waits a fixed time to
// decide a result.

#include "designer/web/NewsPoller.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A news page on 127.0.0.1 whose answer a test sets, which can fail and
// stall, and which notes when each request came.
class NewsSite {
public:
    NewsSite()
    {
        m_server.Get("/verup/NewsTip.asp", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_times.push_back(Clock::now());
            ++m_stalledRequests;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_stall; });
            --m_stalledRequests;
            response.status = m_status;
            response.set_content(m_body, "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~NewsSite()
    {
        Answer(200, "", false);
        m_server.stop();
        m_thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/verup/NewsTip.asp"; }

    void Answer(int status, const std::string& body, bool stall)
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = body;
        m_stall = stall;
        m_changed.notify_all();
    }

    // Waits (at most a minute) until `count` requests have come; their times.
    // A wait that ends without them fails the test.
    std::vector<Clock::time_point> WaitForRequests(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_times.size() >= count; }))
            ADD_FAILURE() << "only " << m_times.size() << " of " << count << " requests came within a minute";
        return m_times;
    }

    bool Stalling()
    {
        std::lock_guard lock(m_mutex);
        return m_stalledRequests > 0 && m_stall;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_status = 200;
    std::string m_body;
    bool m_stall = false;
    int m_stalledRequests = 0;
    std::vector<Clock::time_point> m_times;
};

// What the window received.
class NewsWindow {
public:
    void Deliver(const std::string& news, std::stop_token)
    {
        std::lock_guard lock(m_mutex);
        m_news.push_back(news);
        m_changed.notify_all();
    }
    // Waits (at most a minute) until `count` news have come; a wait that ends
    // without them fails the test.
    std::vector<std::string> WaitForNews(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_news.size() >= count; }))
            ADD_FAILURE() << "only " << m_news.size() << " of " << count << " news came within a minute";
        return m_news;
    }
    std::vector<std::string> News()
    {
        std::lock_guard lock(m_mutex);
        return m_news;
    }

    std::atomic<bool> exists { true };

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_news;
};

std::unique_ptr<CNewsPoller> StartPoller(NewsSite& site, NewsWindow& window, CNewsPoller::Timing timing)
{
    return std::make_unique<CNewsPoller>(
        site.Url(), [&window] { return window.exists.load(); },
        [&window](const std::string& news, std::stop_token stop) { window.Deliver(news, stop); }, timing);
}

TEST(NewsPollerTest, NewTextsReachTheWindowOnceEach)
{
    NewsSite site;
    NewsWindow window;
    site.Answer(200, "<p>first</p>", false);
    auto poller = StartPoller(site, window, { milliseconds(1), milliseconds(1) });
    EXPECT_EQ(window.WaitForNews(1), std::vector<std::string> { "<p>first</p>" });

    // The same page polled again is no news.
    const std::size_t asked = site.WaitForRequests(1).size();
    site.WaitForRequests(asked + 3);
    EXPECT_EQ(window.News().size(), 1u);

    // A failing site shows nothing; the next page is news again.
    site.Answer(500, "<p>error page</p>", false);
    site.WaitForRequests(site.WaitForRequests(0).size() + 2);
    EXPECT_EQ(window.News().size(), 1u);
    site.Answer(200, "<p>second</p>", false);
    EXPECT_EQ(window.WaitForNews(2), (std::vector<std::string> { "<p>first</p>", "<p>second</p>" }));
}

TEST(NewsPollerTest, FailuresBackOffByTheSequence)
{
    NewsSite site;
    NewsWindow window;
    site.Answer(404, "", false);
    const milliseconds unit(40);
    auto poller = StartPoller(site, window, { milliseconds(0), unit });
    const std::vector<Clock::time_point> times = site.WaitForRequests(9);
    poller.reset();
    ASSERT_GE(times.size(), 9u);
    // Each wait lasts at least its number of units: 1, 2, 3, 4, 5, 4, 5, 4.
    const int units[] = { 1, 2, 3, 4, 5, 4, 5, 4 };
    for (std::size_t i = 0; i < std::size(units); ++i)
        EXPECT_GE(times[i + 1] - times[i], unit * units[i]) << "wait " << i;
    EXPECT_TRUE(window.News().empty());
}

TEST(NewsPollerTest, StoppingCancelsAStalledFetchAndAWait)
{
    NewsSite site;
    NewsWindow window;
    site.Answer(200, "<p>late</p>", true);
    auto poller = StartPoller(site, window, { milliseconds(1), std::chrono::hours(1) });
    site.WaitForRequests(1);
    ASSERT_TRUE(site.Stalling());
    poller.reset();
    // The poller ended while the site still held the request.
    EXPECT_TRUE(site.Stalling());
    EXPECT_TRUE(window.News().empty());

    // In an hour-long wait after news.
    site.Answer(200, "<p>news</p>", false);
    poller = StartPoller(site, window, { milliseconds(1), std::chrono::hours(1) });
    window.WaitForNews(1);
    poller.reset();
    EXPECT_EQ(window.News(), std::vector<std::string> { "<p>news</p>" });
}

TEST(NewsPollerTest, AWindowThatIsGoneEndsThePolling)
{
    NewsSite site;
    NewsWindow window;
    window.exists = false;
    auto poller = StartPoller(site, window, { milliseconds(1), milliseconds(1) });
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while (!poller->Finished() && Clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(poller->Finished());
    EXPECT_TRUE(site.WaitForRequests(0).empty());
}

} // namespace
