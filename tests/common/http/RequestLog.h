#pragma once

// The paths a test server was asked for, noted as each request arrives and
// before it is answered: a client that has its answer always finds its
// request here. (A server's logger runs after the answer has gone out, so a
// test reading it at once can miss the last request.)

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace test {

class RequestLog {
public:
    // Notes every request `server` takes from now on. The log must outlive
    // the server's threads.
    void Watch(httplib::Server& server)
    {
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(m_mutex);
            m_paths.push_back(request.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }

    bool Has(const std::string& path) const { return Count(path) > 0; }

    std::size_t Count(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count(m_paths.begin(), m_paths.end(), path));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_paths;
};

} // namespace test
