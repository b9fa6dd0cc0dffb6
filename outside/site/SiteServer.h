#pragma once

// The HTTP server of plinth-site on 127.0.0.1: answers GET (and HEAD) from a
// site folder (CSiteRoutes), puts its own address into the pages in place of
// CSiteBuilder::SiteUrlMark, and answers every ".sig" address with the
// signed statement published beside the file (FILE.sig, written by
// plinth-site --make or plinth-sign). The server holds no key and signs
// nothing: a file without a published statement has none.
//
// One line per request goes to the log: method, target, status, bytes sent.

#include "outside/site/SiteRoutes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

class CSiteServer {
public:
    CSiteServer(std::filesystem::path folder, std::FILE* log);
    ~CSiteServer();
    CSiteServer(const CSiteServer&) = delete;
    CSiteServer& operator=(const CSiteServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free port); false with `error`.
    bool Bind(int port, std::string& error);
    int Port() const { return m_port; }
    // http://127.0.0.1:<port>, without a trailing slash.
    std::string BaseUrl() const;

    // Serves until Stop; false when serving failed.
    bool Run();
    // From any thread.
    void Stop();

    // The bytes the site sends for a file: pages and descriptions carry the
    // site's address in place of the placeholder.
    // False when the file cannot be read.
    bool Content(const std::filesystem::path& file, std::string& bytes) const;

private:
    void Answer(const httplib::Request& request, httplib::Response& response) const;
    void Log(const httplib::Request& request, const httplib::Response& response) const;

    std::filesystem::path m_folder;
    CSiteRoutes m_routes;
    std::FILE* m_log;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
};
