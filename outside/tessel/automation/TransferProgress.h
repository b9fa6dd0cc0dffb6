#pragma once

// What network work running on a worker thread shares with the ui thread
// that waits for it: the address being fetched, the bytes received of it so
// far, and the request to stop. Every member is safe from any thread.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>

class CVelInternet;

namespace tessel {

class CTransferProgress {
public:
    // The worker starts on `address`: its bytes count from 0.
    void Begin(const std::string& address);
    // Makes a client fetch under this progress: a cancel ends its fetch at
    // once, and the bytes it receives are counted for the address begun.
    void Follow(CVelInternet& internet);

    std::string Address() const;
    std::uint64_t Bytes() const { return m_bytes.load(); }

    // Ends the work's fetches, the one running and every later one.
    void Cancel() { m_stop.request_stop(); }
    bool Cancelled() const { return m_stop.stop_requested(); }

private:
    mutable std::mutex m_mutex;
    std::string m_address;
    std::atomic<std::uint64_t> m_bytes { 0 };
    std::stop_source m_stop;
};

} // namespace tessel
