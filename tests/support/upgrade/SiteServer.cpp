/*
 * Serves test pages from maps in memory over a loopback HTTP server that runs on its own thread.
 * The setters fill m_pages under m_mutex. The handler, on the server's thread, runs any one-shot
 * hold for the path, counts the request, and answers from the stored body or from a file read when
 * asked. The signed variants also publish a statement at the path's signature address.
 */
#include "tests/support/upgrade/SiteServer.h"

#include "common/signature/Signature.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"

#include <stdexcept>

namespace test {

SiteServer::SiteServer()
{
    m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::string path = request.path;
        // The key is rebuilt as path?name=value from the first parameter only, so a page for a
        // query must be set in that same form.
        if (!request.params.empty()) {
            // The site's addresses carry at most one parameter.
            const auto& [name, value] = *request.params.begin();
            path += "?" + name + "=" + value;
        }
        // The hold is taken out and erased under the lock but run outside it. It can therefore
        // block, or call SetPage, without deadlocking the handler, and it fires only once.
        std::function<void()> hold;
        {
            std::lock_guard lock(m_mutex);
            if (auto held = m_holds.find(path); held != m_holds.end()) {
                hold = std::move(held->second);
                m_holds.erase(held);
            }
        }
        if (hold)
            hold();
        std::lock_guard lock(m_mutex);
        // Counted after the hold and even when the answer is 404, so a held request shows up only
        // once it has been released.
        ++m_requests[path];
        auto found = m_pages.find(path);
        if (found == m_pages.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        // The file is read at request time, so changes made to it after SetFile are served.
        const std::string body = found->second.file.empty() ? found->second.body : ReadFile(found->second.file);
        response.set_content(body, "application/octet-stream");
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Waits until the server is listening, so a request made right after construction cannot race
    // its start-up.
    while (!m_server.is_running())
        std::this_thread::yield();
    m_environment.Set("PLINTH_SITE_URL", Url(""));
}

SiteServer::~SiteServer()
{
    // Stop comes before join; otherwise listen_after_bind would never return and join would block.
    m_server.stop();
    m_thread.join();
}

void SiteServer::SetPage(const std::string& path, const std::string& body, int status)
{
    std::lock_guard lock(m_mutex);
    m_pages[path] = Page { body, {}, status };
}

void SiteServer::SetFile(const std::string& path, const std::string& file)
{
    std::lock_guard lock(m_mutex);
    m_pages[path] = Page { {}, file, 200 };
}

void SiteServer::SetSignedDescription(const std::string& path, const std::string& body, std::uint64_t issue)
{
    SetPage(path, body);
    SetPage(signature::SignatureUrl(path), DescriptionStatement(body, issue, Url("")));
}

void SiteServer::SetSignedFile(const std::string& path, const std::string& file, const std::string& name)
{
    SetFile(path, file);
    SetPage(signature::SignatureUrl(path), FileStatementOf(file, name));
}

void SiteServer::HoldPage(const std::string& path, std::function<void()> hold)
{
    std::lock_guard lock(m_mutex);
    m_holds[path] = std::move(hold);
}

int SiteServer::Requests(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

std::string SiteServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace test
