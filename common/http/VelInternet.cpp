/*
 * Runs the client's three fetches through one templated Fetch. Each public call checks its
 * arguments, wraps Fetch in Guarded so that an exception becomes a failed connection, and hands
 * Fetch a sink that stores body pieces its own way: a text buffer, a download file or the caller's
 * callback. Fetch normalises and parses the URL, builds a transfer from the member settings and
 * the RequestHeaders lines, counts received bytes for the progress callback, and turns the
 * transfer's result into a code. Each public call then refines that code, fills errorText from
 * ErrorMessage and returns whether the code is Successful.
 */
#include "common/http/VelInternet.h"

#include "common/http/ChunkedText.h"
#include "common/http/DownloadFile.h"
#include "common/http/HttpTransfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Whitespace that NormaliseUrl trims from both ends of a URL.
constexpr char Blanks[] = " \t\r\n";

// Maps a final HTTP status to a code: anything below 400 counts as success, and any status not
// singled out (401 or 500, for instance) becomes ConnectionFailed.
int CodeForStatus(long status)
{
    if (status < 400)
        return CVelInternet::Successful;
    if (status == 403 || status == 407)
        return CVelInternet::NotAuthorized;
    if (status == 404)
        return CVelInternet::NotFound;
    return CVelInternet::ConnectionFailed;
}

std::vector<std::string> HeaderLines(const std::string& block)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2) {
        if (end > start)
            lines.push_back(block.substr(start, end - start));
    }
    return lines;
}

} // namespace

// The result of one Fetch. transferred stays false when the URL was rejected before any transfer,
// and FetchText relies on that to leave text untouched.
struct CVelInternet::Outcome {
    int code = Successful;
    http::TransferOutcome transfer = http::TransferOutcome::NetworkFailure;
    bool transferred = false;
};

namespace {

// Nothing escapes a fetch: an unexpected failure (memory, for one) is a
// failed connection, and FetchText keeps what had arrived.
template <typename Run> auto Guarded(const Run& run) -> decltype(run())
{
    try {
        return run();
    } catch (...) {
        // A fresh Outcome keeps transfer at its default NetworkFailure, which is neither
        // SinkRefused nor HttpError, so FetchText still takes what its buffer holds.
        decltype(run()) outcome;
        outcome.code = CVelInternet::ConnectionFailed;
        outcome.transferred = true;
        return outcome;
    }
}

} // namespace

template <typename Sink> CVelInternet::Outcome CVelInternet::Fetch(const std::string& url, const Sink& sink)
{
    Outcome outcome;
    const std::string normalised = NormaliseUrl(url);
    std::string scheme;
    const std::string parsed = http::ParseUrl(normalised, scheme);
    // Only the "http" scheme as ParseUrl reports it is accepted; an empty parse result or any
    // other scheme gives InvalidUrl before a context number is used.
    if (parsed.empty() || scheme != "http") {
        outcome.code = InvalidUrl;
        return outcome;
    }

    // Unsigned arithmetic lets the counter wrap instead of overflowing.
    m_context = static_cast<LONG>(static_cast<ULONG>(m_context) + 1);
    http::CHttpTransfer transfer({ m_agentName, HeaderLines(RequestHeaders()), m_connectTimeout, m_receiveTimeout,
        m_minimumSpeed, m_speedWindow });
    // Both Cancel on this object and a stop request on the token given to SetStopToken end the
    // transfer, so both tokens go in together.
    const std::array<std::stop_token, 2> stops { m_cancel.get_token(), m_stop };
    std::uint64_t received = 0;
    // Each piece first adds to the running count and reaches the progress callback, before the
    // sink can refuse it. The sink's false is passed back to end the transfer.
    const auto counted = [&](std::string_view piece, std::uint64_t announcedLength) {
        received += piece.size();
        if (m_progress)
            m_progress(received);
        return sink(piece, announcedLength);
    };
    outcome.transfer = transfer.Get(parsed, http::CHttpTransfer::BodySink(counted), stops);
    // Set only once Get returns; if Get throws, Guarded builds the outcome instead.
    outcome.transferred = true;
    // An HTTP error takes its code from the final status. Any other result except Complete, such
    // as a network failure, a cancellation or a refused piece, is ConnectionFailed, and the
    // callers refine SinkRefused.
    if (outcome.transfer == http::TransferOutcome::HttpError)
        outcome.code = CodeForStatus(transfer.Status());
    else if (outcome.transfer != http::TransferOutcome::Complete)
        outcome.code = ConnectionFailed;
    return outcome;
}

bool CVelInternet::FetchText(const std::string& url, std::string& text, int& code, std::string& errorText)
{
    errorText.clear();
    if (url.empty()) {
        code = InvalidParameter;
    } else {
        CChunkedText body;
        std::uint64_t received = 0;
        // received counts bytes as they arrive, so the check refuses the piece that first passes
        // MaxTextSize before it is stored. Returning false makes the transfer end as SinkRefused.
        const Outcome outcome = Guarded([&] {
            return Fetch(url, [&](std::string_view piece, std::uint64_t announcedLength) {
                received += piece.size();
                if (received > MaxTextSize)
                    return false;
                // The announced length is capped at MaxTextSize, so a huge announced length cannot
                // claim memory for a body that will be refused anyway.
                body.Reserve(std::min<std::uint64_t>(announcedLength, MaxTextSize));
                body.Append(piece);
                return true;
            });
        });
        code = outcome.code;
        // This sink refuses only when the body outgrows MaxTextSize; that case becomes
        // ConnectionFailed with text untouched. An HTTP error body is never taken as text, while a
        // complete or cut-off transfer hands over whatever was stored.
        if (outcome.transfer == http::TransferOutcome::SinkRefused)
            code = ConnectionFailed;
        else if (outcome.transferred && outcome.transfer != http::TransferOutcome::HttpError)
            text = body.Take();
    }
    // errorText is set on every path, including InvalidParameter.
    errorText = ErrorMessage(code);
    return code == Successful;
}

bool CVelInternet::FetchFile(const std::string& url, const std::string& localPath, int& code, std::string& errorText)
{
    errorText.clear();
    if (url.empty() || localPath.empty()) {
        code = InvalidParameter;
    } else {
        // Commit is called only after a Complete transfer, so after any other result the download
        // object is never committed.
        http::CDownloadFile file(localPath);
        const Outcome outcome = Guarded(
            [&] { return Fetch(url, [&file](std::string_view piece, std::uint64_t) { return file.Write(piece); }); });
        code = outcome.code;
        // An empty body still makes the file, so a file that cannot be made is
        // reported rather than taken for a successful download.
        if (outcome.transfer == http::TransferOutcome::SinkRefused
            || (outcome.transfer == http::TransferOutcome::Complete && !file.Commit()))
            code = FileErrorBase + static_cast<int>(file.Cause());
    }
    errorText = ErrorMessage(code);
    return code == Successful;
}

bool CVelInternet::FetchBody(const std::string& url, const BodySink& sink, int& code, std::string& errorText)
{
    errorText.clear();
    // An empty sink is refused up front, because calling an empty std::function throws.
    if (url.empty() || !sink) {
        code = InvalidParameter;
    } else {
        const Outcome outcome = Guarded(
            [&] { return Fetch(url, [&sink](std::string_view piece, std::uint64_t) { return sink(piece); }); });
        // A refusing sink is reported as DiskFileError rather than the ConnectionFailed that Fetch
        // gives it.
        code = outcome.transfer == http::TransferOutcome::SinkRefused ? DiskFileError : outcome.code;
    }
    errorText = ErrorMessage(code);
    return code == Successful;
}

std::string CVelInternet::ErrorMessage(int code)
{
    switch (code) {
    case Successful:
        return "Successful";
    case InvalidUrl:
        return "Invalid URL";
    case InvalidParameter:
        return "Invalid parameter";
    case ConnectionFailed:
        return "Connection failed";
    case TimedOut:
        return "Timed out";
    case NotFound:
        return "Not found";
    case NotAuthorized:
        return "Not authorized";
    case DiskFileError:
        return "Disk/file error";
    // Codes without their own text, such as the file codes from 100 up, get a generic message
    // carrying the number, e.g. 105 gives "CVelInternet error 105"; 48 bytes hold the prefix and
    // any int.
    default: {
        char text[48];
        std::snprintf(text, sizeof text, "CVelInternet error %d", code);
        return text;
    }
    }
}

// Each header ends with CRLF and a final empty line closes the block. HeaderLines later splits the
// block into single lines for the transfer and drops that empty line. Both credential headers
// carry the Base64 of "user:password".
std::string CVelInternet::RequestHeaders() const
{
    std::string block = "Accept: */*\r\n";
    if (m_proxyAuthorizationScheme == "basic" && !m_proxyUserName.empty())
        block += "Proxy-authorization: Basic " + EncodeBase64(m_proxyUserName + ":" + m_proxyPassword) + "\r\n";
    // The server header goes out whenever a user name is set, even when the password is empty.
    if (!m_userName.empty())
        block += "Authorization: Basic " + EncodeBase64(m_userName + ":" + m_password) + "\r\n";
    block += "\r\n";
    return block;
}

// Standard Base64 with padding: each group of three bytes becomes four characters, and a last
// group of one or two bytes is zero-filled and ended with '='. For "Ma", count is 2, so k from 0
// to 2 give characters and k = 3 gives '=', producing "TWE=".
std::string CVelInternet::EncodeBase64(const std::string& bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // The reserved length is exact: four characters for every started group of three bytes.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            encoded += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return encoded;
}

std::string CVelInternet::NormaliseUrl(const std::string& url)
{
    const std::size_t first = url.find_first_not_of(Blanks);
    std::string trimmed
        = first == std::string::npos ? std::string() : url.substr(first, url.find_last_not_of(Blanks) - first + 1);
    if (trimmed.find(':') == std::string::npos)
        trimmed.insert(0, !trimmed.empty() && trimmed[0] == '/' ? "http:" : "http://");
    return trimmed;
}
