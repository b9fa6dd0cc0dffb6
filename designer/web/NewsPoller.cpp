/*
 * Runs the news loop on its own jthread. The loop pauses, checks the window, fetches the page and
 * asks CNewsBackOff for the wait. Only new text is handed to the window callback. Waits use one
 * condition variable tied to the stop token, so Stop ends them at once.
 */
#include "designer/web/NewsPoller.h"

#include "common/http/VelInternet.h"
#include "designer/web/NewsBackOff.h"

CNewsPoller::CNewsPoller(std::string url, WindowCheck windowExists, NewsDelivery deliver, Timing timing)
    : m_url(std::move(url))
    , m_windowExists(std::move(windowExists))
    , m_deliver(std::move(deliver))
    , m_timing(timing)
    , m_thread([this](std::stop_token stop) { Run(stop); })
{
}

CNewsPoller::~CNewsPoller()
{
    Stop();
}

void CNewsPoller::Stop()
{
    m_thread.request_stop();
    // Joining is skipped on the poller's own thread, where it would deadlock; the stop request
    // alone then ends the loop.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CNewsPoller::Finished() const
{
    return m_finished;
}

bool CNewsPoller::Wait(const std::stop_token& stop, std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    // The predicate never holds, so only the timeout or a stop request ends the wait.
    m_wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

void CNewsPoller::Run(std::stop_token stop)
{
    CNewsBackOff backOff;
    std::string shown;
    while (Wait(stop, m_timing.pause) && m_windowExists()) {
        std::string text;
        int code = 0;
        std::string errorText;
        {
            // The fetch object is scoped so that it is destroyed before the result is handled.
            CVelInternet internet;
            internet.SetStopToken(stop);
            internet.FetchText(m_url, text, code, errorText);
        }
        if (stop.stop_requested())
            break;
        // A failed fetch may leave part of a page behind; only a whole page
        // is news.
        if (code != 0)
            text.clear();
        const CNewsBackOff::Step step = backOff.After(text, code, errorText, shown);
        if (step.newNews) {
            shown = text;
            m_deliver(shown, stop);
        }
        if (!Wait(stop, m_timing.unit * step.waitUnits))
            break;
    }
    m_finished = true;
}
