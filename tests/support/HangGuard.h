#pragma once

// Bounds a call that cannot be interrupted (a destructor that joins a thread,
// say): when the guard is not disarmed within the bound, it prints what hung
// and ends the test program, so a hang fails within seconds with a clear
// message instead of at ctest's time limit.
//
//   test::HangGuard guard(std::chrono::seconds(10), "closing the window");
//   window.reset();
//   EXPECT_TRUE(guard.Disarm());
//
// Header-only.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class HangGuard {
public:
    HangGuard(std::chrono::milliseconds bound, std::string what)
        : m_what(std::move(what))
        , m_watch([this, bound] {
            std::unique_lock lock(m_mutex);
            if (m_changed.wait_for(lock, bound, [this] { return m_disarmed; }))
                return;
            std::fprintf(stderr, "HangGuard: %s did not end within %lld ms; the test program stops here\n",
                m_what.c_str(), static_cast<long long>(bound.count()));
            std::fflush(stderr);
            std::_Exit(1);
        })
    {
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    ~HangGuard() { Disarm(); }

    // Ends the watch; true when it was still armed (the call returned in time).
    bool Disarm()
    {
        bool wasArmed = false;
        {
            std::lock_guard lock(m_mutex);
            wasArmed = !m_disarmed;
            m_disarmed = true;
        }
        m_changed.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        return wasArmed;
    }

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_disarmed = false;
    std::thread m_watch;
};

} // namespace test
