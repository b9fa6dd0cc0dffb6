#include "outside/site/SiteServer.h"

#include "outside/site/SiteBuilder.h"
#include "platform/base/AnsiText.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <sys/socket.h>

namespace fs = std::filesystem;

namespace {

struct ContentType {
    const char* extension; // upper case
    const char* type;
    bool page; // carries the site's address
};

// Matched against the upper-cased result of extension(), which keeps the leading dot, so every
// entry must be upper case and start with a dot. Only rows marked as pages get the placeholder
// replaced.
const ContentType ContentTypes[] = {
    { ".HTML", "text/html; charset=gb2312", true },
    { ".HTM", "text/html; charset=gb2312", true },
    { ".ASP", "text/html; charset=gb2312", true },
    { ".XML", "text/xml; charset=gb2312", true },
    { ".ORN", "text/xml; charset=gb2312", true },
    { ".TXT", "text/plain; charset=gb2312", false },
    { ".SIG", "text/plain", false },
};

// Returns nullptr for an unlisted extension and for a file without one. For example, "forum.Html"
// becomes ".HTML" and matches the first row.
const ContentType* TypeOf(const fs::path& file)
{
    const std::string extension = base::UpperAscii(file.extension().string());
    for (const ContentType& type : ContentTypes)
        if (extension == type.extension)
            return &type;
    return nullptr;
}

// A news file of any name is a page.
bool IsPage(const fs::path& file)
{
    const ContentType* type = TypeOf(file);
    // A listed extension decides by its flag, so news/a.txt is not a page. An unlisted one is a
    // page only when the parent folder is named news in any letter case, as with news/item.
    return !type ? base::UpperAscii(file.parent_path().filename().string()) == "NEWS" : type->page;
}

bool ReadAll(const fs::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // Through the stream's buffer in blocks: deliverables run to tens of
    // megabytes, which a character at a time reads slowly.
    std::ostringstream content;
    content << in.rdbuf();
    bytes = std::move(content).str();
    // Only a read error counts as failure, so an empty file gives empty bytes and true.
    return !in.bad();
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // scanned again. For example, replacing "X" by "XX" in "aX" gives "aXX" and stops.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string QueryOf(const std::string& target)
{
    // The query is taken from the raw target, since the request's path has none. Only the first
    // '?' splits, so "a?b?c" gives "b?c".
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

} // namespace

// m_routes is built from m_folder, which only works because m_folder is declared before m_routes
// in the class.
CSiteServer::CSiteServer(fs::path folder, std::FILE* log)
    : m_folder(std::move(folder))
    , m_routes(m_folder)
    , m_log(log)
    , m_server(std::make_unique<httplib::Server>())
{
    // The pattern matches every path, so all routing is left to CSiteRoutes rather than the
    // library.
    m_server->Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
    // Without the shared-port option the library sets by default: a second
    // site on a port in use must fail rather than share it.
    m_server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Logged before the answer goes out, so that the log is in the order the
    // client was answered (the library's logger runs only after sending).
    m_server->set_post_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { Log(request, response); });
}

CSiteServer::~CSiteServer() = default;

bool CSiteServer::Bind(int port, std::string& error)
{
    if (port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else if (m_server->bind_to_port("127.0.0.1", port)) {
        m_port = port;
    } else {
        m_port = -1;
    }
    // Either branch leaves a non-positive m_port on failure, so one test covers both.
    if (m_port <= 0) {
        error = port == 0 ? "no free port on 127.0.0.1" : "port " + std::to_string(port) + " on 127.0.0.1 is in use";
        return false;
    }
    return true;
}

std::string CSiteServer::BaseUrl() const
{
    // Before Bind this gives port 0, and after a failed Bind it gives -1.
    return "http://127.0.0.1:" + std::to_string(m_port);
}

bool CSiteServer::Run()
{
    return m_server->listen_after_bind();
}

void CSiteServer::Stop()
{
    m_server->stop();
}

bool CSiteServer::Content(const fs::path& file, std::string& bytes) const
{
    if (!ReadAll(file, bytes))
        return false;
    if (IsPage(file))
        ReplaceAll(bytes, CSiteBuilder::SiteUrlMark, BaseUrl());
    return true;
}

void CSiteServer::Answer(const httplib::Request& request, httplib::Response& response) const
{
    const SiteAnswer answer = m_routes.Resolve(request.path, QueryOf(request.target));
    switch (answer.kind) {
    case SiteAnswer::Kind::Refused:
        response.status = 403;
        response.set_content("403 Forbidden: the address leads out of the site\n", "text/plain");
        return;
    case SiteAnswer::Kind::NotFound:
        response.status = 404;
        response.set_content("404 Not Found\n", "text/plain");
        return;
    case SiteAnswer::Kind::File: {
        std::string bytes;
        // An unreadable file is answered 404 with no body.
        if (!Content(answer.file, bytes)) {
            response.status = 404;
            return;
        }
        const ContentType* type = TypeOf(answer.file);
        response.set_content(bytes,
            type ? type->type : (IsPage(answer.file) ? "text/html; charset=gb2312" : "application/octet-stream"));
        return;
    }
    case SiteAnswer::Kind::Signature: {
        std::string published;
        // The signature is looked up next to the routed file, e.g. download/Verup.exe.sig for
        // /GetComSoft.asp.sig?id=0. The error_code overload makes a failed check read as absent
        // instead of throwing.
        const fs::path beside = answer.file.string() + ".sig";
        std::error_code error;
        if (fs::is_regular_file(beside, error) && ReadAll(beside, published)) {
            response.set_content(published, "text/plain");
            return;
        }
        response.status = 404;
        response.set_content("404 Not Found: no statement is published for this file\n", "text/plain");
        return;
    }
    }
}

void CSiteServer::Log(const httplib::Request& request, const httplib::Response& response) const
{
    if (!m_log)
        return;
    std::string target = request.target;
    // Each byte below 0x20 becomes '?', so a request always stays on one log line.
    for (char& c : target)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    std::fprintf(
        m_log, "%s %s %d %zu\n", request.method.c_str(), target.c_str(), response.status, response.body.size());
    // Flushed at once, so each line is readable as soon as its request is answered, even through a
    // pipe.
    std::fflush(m_log);
}
