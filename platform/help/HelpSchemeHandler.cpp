/*
 * Serves the entries of help files to the browser engine under a custom scheme. The one handler
 * registers its Answer callback with the engine on first use. Windows register their files with
 * Add and get back a key, which becomes the host of each address. TopicUrl builds those addresses
 * with percent-encoding, and Answer and TopicOfUrl undo it, so topic bytes in code page 936
 * survive the trip. Files are held weakly, so the file of a closed window stops being served.
 */
#include "platform/help/HelpSchemeHandler.h"

#include "platform/help/HelpFile.h"
#include "platform/web/EngineModule.h"

#include <QUrl>

#include <cctype>

namespace help {

namespace {

// The engine must know the scheme before its first page, whichever window
// opens it, so it is declared while the program loads.
[[maybe_unused]] const bool helpSchemeDeclared
    = web::CEngineModule::DeclareScheme(CHelpSchemeHandler::Scheme, true, true);

QByteArray MimeTypeOf(const QString& path)
{
    static constexpr std::pair<const char*, const char*> Types[] = {
        { ".htm", "text/html" },
        { ".html", "text/html" },
        { ".css", "text/css" },
        { ".js", "text/javascript" },
        { ".png", "image/png" },
        { ".gif", "image/gif" },
        { ".jpg", "image/jpeg" },
        { ".jpeg", "image/jpeg" },
        { ".bmp", "image/bmp" },
        { ".svg", "image/svg+xml" },
        { ".ico", "image/x-icon" },
        { ".txt", "text/plain" },
    };
    // The first suffix that matches, ignoring case, wins. Anything else is served as raw bytes.
    for (const auto& [extension, type] : Types) {
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return type;
    }
    return "application/octet-stream";
}

QByteArray MissingTopicPage(const QString& topic)
{
    return "<html><head><meta charset='utf-8'><title>Topic not found</title></head><body>"
           "<h3>This topic is not in the help file.</h3><p>"
        + topic.toHtmlEscaped().toUtf8() + "</p></body></html>";
}

} // namespace

CHelpSchemeHandler& CHelpSchemeHandler::Instance()
{
    // The static initializer runs once, so the callback is registered with the engine only on the
    // first call.
    static CHelpSchemeHandler* handler = [] {
        // Lives as long as the engine that serves from it.
        auto* created = new CHelpSchemeHandler;
        web::CEngineModule::ServeScheme(Scheme, [created](const QUrl& url) { return created->Answer(url); });
        return created;
    }();
    return *handler;
}

std::string CHelpSchemeHandler::Add(const std::shared_ptr<CHelpFile>& file)
{
    // Entries whose files no one holds any longer are dropped before the new one is added.
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it->second.expired())
            it = m_files.erase(it);
        else
            ++it;
    }
    // Keys only grow and are never reused: "file1", "file2" and so on.
    const std::string key = "file" + std::to_string(m_nextKey++);
    m_files[key] = file;
    return key;
}

std::string CHelpSchemeHandler::TopicUrl(const std::string& key, const std::string& topic)
{
    // Topics are code page 936 bytes; the address carries them percent-encoded.
    QByteArray path = "/";
    for (char c : topic) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("/-._~#").find(c) != std::string_view::npos)
            path += c;
        else
            path += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return std::string(Scheme) + "://" + key + path.toStdString();
}

std::string CHelpSchemeHandler::TopicOfUrl(const std::string& url)
{
    const std::string prefix = std::string(Scheme) + "://";
    if (url.compare(0, prefix.size(), prefix) != 0)
        return {};
    const size_t slash = url.find('/', prefix.size());
    if (slash == std::string::npos)
        return {};
    // This takes everything after the slash that ends the host and decodes it, fragment included,
    // so the example above gives back "a b.html#p".
    const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray::fromStdString(url.substr(slash + 1)));
    return decoded.toStdString();
}

web::SchemeReply CHelpSchemeHandler::Answer(const QUrl& url) const
{
    const auto found = m_files.find(url.host().toStdString());
    const std::shared_ptr<CHelpFile> file = found == m_files.end() ? nullptr : found->second.lock();
    if (!file)
        return {};
    // The path is taken in its encoded form and decoded byte by byte, so the raw topic bytes come
    // back unchanged instead of passing through a text conversion.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    const std::string topic = QByteArray::fromPercentEncoding(path).toStdString();
    std::optional<std::string> bytes = file->Read(topic);
    web::SchemeReply reply;
    // The type comes from the suffix, which a fragment never reaches because QUrl keeps the
    // fragment out of the path.
    reply.mimeType = MimeTypeOf(url.path());
    if (bytes)
        reply.content = QByteArray::fromStdString(*bytes);
    else if (reply.mimeType == "text/html")
        reply.content = MissingTopicPage(url.path());
    else
        return {};
    reply.found = true;
    return reply;
}

} // namespace help
