#pragma once

// A vendor site for tests: a cpp-httplib server on 127.0.0.1 whose pages a
// test sets at any time. While it lives, PLINTH_SITE_URL points at it, so
// that nothing a test runs ever asks any other address.

#include "tests/support/ScopedEnvironment.h"

#include <cstdint>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class SiteServer {
public:
    SiteServer();
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    // Answers GET <path> (the path with its query) with the body and status.
    void SetPage(const std::string& path, const std::string& body, int status = 200);
    // Answers GET <path> with the bytes of a file as it is when asked.
    void SetFile(const std::string& path, const std::string& file);
    // The same, with the development key's statement at the statement's
    // address (signature::SignatureUrl), as the vendor site publishes them:
    // a description of this issue, with this server's address as its site
    // mark; a file as the upgrade file `name` at the version its record
    // carries (signed as it is when this is called).
    void SetSignedDescription(const std::string& path, const std::string& body, std::uint64_t issue = 1);
    void SetSignedFile(const std::string& path, const std::string& file, const std::string& name);
    // The next GET <path> calls `hold` (on the server's thread) before it is
    // answered: the moment between a request and its body.
    void HoldPage(const std::string& path, std::function<void()> hold);
    // How often GET <path> was asked.
    int Requests(const std::string& path) const;

    std::string Url(const std::string& path) const;

private:
    struct Page {
        std::string body;
        std::string file;
        int status = 200;
    };

    ScopedEnvironment m_environment;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Page> m_pages;
    std::map<std::string, int> m_requests;
    std::map<std::string, std::function<void()>> m_holds;
};

} // namespace test
