#pragma once

// The news thread of the news window: polls the site's news page and hands
// every new text to the window, backing off after failures and repeats
// (CNewsBackOff). Before each fetch it pauses and asks whether the window
// still exists; a window that is gone ends the thread.
//
// Stopping (Stop, or destroying the poller) is prompt: a wait is woken and a
// fetch in progress is cancelled, so closing the designer never waits for a
// poll to time out. The window's callbacks are never called after Stop has
// returned.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

class CNewsPoller {
public:
    struct Timing {
        std::chrono::milliseconds pause { 5000 }; // before every fetch
        std::chrono::milliseconds unit { 60000 }; // the back-off's time unit
    };
    // Whether the window still exists.
    using WindowCheck = std::function<bool()>;
    // Hands new news to the window and returns once the window has taken it,
    // or gives up when `stop` is requested (the window's own thread may be
    // the one stopping the poller).
    using NewsDelivery = std::function<void(const std::string& news, std::stop_token stop)>;

    // Starts polling `url` at once.
    CNewsPoller(std::string url, WindowCheck windowExists, NewsDelivery deliver, Timing timing);
    ~CNewsPoller();
    CNewsPoller(const CNewsPoller&) = delete;
    CNewsPoller& operator=(const CNewsPoller&) = delete;

    void Stop();
    // Whether the thread has ended (stopped, or its window is gone).
    bool Finished() const;

private:
    void Run(std::stop_token stop);
    // False when the poller was stopped during the wait.
    bool Wait(const std::stop_token& stop, std::chrono::milliseconds duration);

    const std::string m_url;
    const WindowCheck m_windowExists;
    const NewsDelivery m_deliver;
    const Timing m_timing;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::atomic<bool> m_finished { false };
    std::jthread m_thread;
};
