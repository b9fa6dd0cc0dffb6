/*
 * Exercises CVelInternet end to end against loopback servers: FetchText, FetchFile and FetchBody,
 * their result codes and error texts, redirects, bodies with NUL bytes, time-outs, cancel and
 * stop, local file errors, URL checks, request headers and the static helpers. Well-behaved
 * answers come from the routed HttpServer built in the fixture. Broken ones, such as cut bodies,
 * silence, and endless or trickling bodies, come from RawServer behaviours. The output fields
 * start at sentinel values so that each test can tell whether a call wrote them.
 */
#include "common/http/VelInternet.h"

#include "LoopbackServers.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
// <thread> brings the clocks; <chrono> itself cannot be built with code page 936 literals.
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sentinel for the text and error outputs; seeing it after a call proves the call left that output
// alone.
const std::string Untouched = "untouched";

using test::ReadFile;
using test::WriteFile;

std::string Header(const httplib::Request& request, const char* name)
{
    return request.has_header(name) ? request.get_header_value(name) : "<none>";
}

// Bodies with NUL bytes, by name, served at /body/<name>.
struct NulCase {
    // Appended to /body/ to pick the case, and also used as the test name.
    const char* name;
    // The bytes served, which a file must receive unchanged.
    std::string body;
    // The text FetchText is expected to give for that body.
    std::string text;
};

// Several megabytes in an odd length, so that no piece boundary lines up.
const std::string& LargeBody()
{
    // Built once on first use: 3 * 1024 * 1024 + 7 is 3145735 bytes of the repeating alphabet, so
    // a misplaced or lost piece shows up as a mismatch.
    static const std::string body = [] {
        std::string text(3 * 1024 * 1024 + 7, '\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        return text;
    }();
    return body;
}

// The expected texts assume the body is read in pieces of 1023 bytes, each cut at its first NUL.
// For example, one NUL and then 1100 q's: the first piece is the NUL and 1022 q's, which gives
// nothing, and the second piece gives the remaining 78 q's. In the last case the first piece is 10
// a's, a NUL and 1012 b's, which is 1023 bytes; the second piece is cc, a NUL and dd.
const NulCase NulCases[] = {
    { "NulCutsRestOfChunk", std::string("ab\0cd", 5) + "ef", "ab" },
    { "NulAsLastByteOfChunk", std::string(1022, 'x') + std::string("\0yz", 3), std::string(1022, 'x') + "yz" },
    { "NulAsFirstByteOfSecondChunk", std::string(1023, 'x') + std::string("\0yz", 3), std::string(1023, 'x') },
    { "NulFirstLosesWholeChunk", std::string(1, '\0') + std::string(1100, 'q'), std::string(1100 - 1022, 'q') },
    { "NulsInSeveralChunks", std::string(10, 'a') + '\0' + std::string(1012, 'b') + std::string("cc\0dd", 5),
        "aaaaaaaaaacc" },
};

// Every test runs against its own loopback server and in its own suite root.
class VelInternetTest : public ::testing::Test {
protected:
    VelInternetTest()
    {
        // A configured proxy must not take the loopback requests elsewhere.
        m_environment.Set("no_proxy", "127.0.0.1");
        auto& routes = m_server.Routes();
        routes.Get("/ok", [](const auto&, auto& response) { response.set_content("hello", "text/plain"); });
        routes.Get("/empty", [](const auto&, auto& response) { response.status = 204; });
        // Answers with the status number taken from the path together with a body, so a test can
        // see that an error status leaves the text untouched even though a body arrived.
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("error page", "text/plain");
        });
        // The number in the path becomes the redirect status; every redirect ends at /ok.
        routes.Get(R"(/redirect/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect("/ok", std::stoi(request.matches[1]));
            response.set_content("moved", "text/plain");
        });
        // A redirect to a local file URL, which the status cases expect to fail as a connection
        // failure rather than read the file.
        routes.Get(
            "/to-local-file", [](const auto&, auto& response) { response.set_redirect("file:///etc/hostname"); });
        // /hop/n redirects n times before it reaches /ok.
        routes.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // /hop/1 redirects straight to /ok, so /hop/n makes exactly n redirects; the status
            // cases use 10 to pass and 11 to fail.
            const int left = std::stoi(request.matches[1]);
            response.set_redirect(left == 1 ? "/ok" : "/hop/" + std::to_string(left - 1), 302);
        });
        // A name that matches no case leaves the response empty.
        routes.Get(R"(/body/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
            for (const NulCase& nulCase : NulCases) {
                if (request.matches[1] == nulCase.name)
                    response.set_content(nulCase.body, "application/octet-stream");
            }
        });
        // Echoes the request headers the client sent, one per line, so the header tests can
        // compare what arrived.
        routes.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("Accept=" + Header(request, "Accept") + "\nUser-Agent=" + Header(request, "User-Agent")
                    + "\nAuthorization=" + Header(request, "Authorization")
                    + "\nProxy-authorization=" + Header(request, "Proxy-authorization") + "\n",
                "text/plain");
        });
        routes.Get("/large", [](const auto&, auto& response) { response.set_content(LargeBody(), "text/plain"); });
        // The literal space in the path checks that such a URL is sent and routed.
        routes.Get("/with space", [](const auto&, auto& response) { response.set_content("spaced", "text/plain"); });
        // Started last, after every route has been added.
        m_server.Start();
    }

    // A path inside this test's temporary root.
    fs::path Local(const std::string& name) const { return m_root.Path() / name; }

    test::ScopedEnvironment m_environment;
    test::TempSuiteRoot m_root;
    test::HttpServer m_server;
    // The object under test; its defaults are checked separately below.
    CVelInternet m_internet;
    std::string m_text = Untouched;
    // -1 lies outside every code the tests expect, so an unwritten code is visible.
    int m_code = -1;
    std::string m_errorText = Untouched;
};

// A server that answers with a head and part of the promised body, then
// either closes or goes quiet.
std::string PartialResponse(std::size_t promised, const std::string& sent)
{
    // The head promises `promised` body bytes but only `sent` follows, so the body falls short by
    // their difference.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(promised) + "\r\n\r\n" + sent;
}

// text: the body on success; left as it was after an error status; what had
// arrived (nothing) after a network failure.
struct StatusCase {
    const char* name;
    std::string path;
    // Expected result code, where 0 is success.
    int code;
    const char* errorText;
    std::string text;
};

class VelInternetStatusTest : public VelInternetTest, public ::testing::WithParamInterface<StatusCase> { };

TEST_P(VelInternetStatusTest, TextAndFileFollowTheFinalStatus)
{
    const StatusCase& status = GetParam();
    // Success is judged by the expected code, so the boolean return must agree with it.
    const bool success = status.code == CVelInternet::Successful;

    EXPECT_EQ(m_internet.FetchText(m_server.Url(status.path), m_text, m_code, m_errorText), success);
    EXPECT_EQ(m_code, status.code);
    EXPECT_EQ(m_errorText, status.errorText);
    EXPECT_EQ(m_text, status.text);

    // The same URL fetched to a file: the file may exist only on success.
    const fs::path file = Local("download.bin");
    EXPECT_EQ(m_internet.FetchFile(m_server.Url(status.path), file.string(), m_code, m_errorText), success);
    EXPECT_EQ(m_code, status.code);
    EXPECT_EQ(fs::exists(file), success);
    if (success) {
        EXPECT_EQ(ReadFile(file), status.text);
    }
}

// The table shows how statuses map to codes. 401 and 500 give connection failed, 403 and 407 not
// authorized, and 404 not found. An error status leaves the text untouched, while too many
// redirects or a redirect to a file leave it empty.
INSTANTIATE_TEST_SUITE_P(Statuses, VelInternetStatusTest,
    ::testing::Values(StatusCase { "Ok200", "/ok", 0, "Successful", "hello" },
        StatusCase { "NoContent204", "/empty", 0, "Successful", "" },
        StatusCase { "MovedPermanently301", "/redirect/301", 0, "Successful", "hello" },
        StatusCase { "Found302", "/redirect/302", 0, "Successful", "hello" },
        StatusCase { "TenRedirects", "/hop/10", 0, "Successful", "hello" },
        StatusCase { "ElevenRedirects", "/hop/11", 3, "Connection failed", "" },
        StatusCase { "RedirectToLocalFile", "/to-local-file", 3, "Connection failed", "" },
        StatusCase { "Unauthorized401", "/status/401", 3, "Connection failed", Untouched },
        StatusCase { "Forbidden403", "/status/403", 6, "Not authorized", Untouched },
        StatusCase { "NotFound404", "/status/404", 5, "Not found", Untouched },
        StatusCase { "ProxyAuthenticationRequired407", "/status/407", 6, "Not authorized", Untouched },
        StatusCase { "ServerError500", "/status/500", 3, "Connection failed", Untouched }),
    [](const auto& info) { return std::string(info.param.name); });

class VelInternetNulTest : public VelInternetTest, public ::testing::WithParamInterface<NulCase> { };

TEST_P(VelInternetNulTest, TextCutsEachChunkAtItsFirstNulWhileFileKeepsEveryByte)
{
    // The case name in the path selects the body the server sends.
    const std::string url = m_server.Url(std::string("/body/") + GetParam().name);
    ASSERT_TRUE(m_internet.FetchText(url, m_text, m_code, m_errorText)) << m_errorText;
    EXPECT_EQ(m_text, GetParam().text);

    const fs::path file = Local("body.bin");
    ASSERT_TRUE(m_internet.FetchFile(url, file.string(), m_code, m_errorText)) << m_errorText;
    // The file receives every byte, NULs included, unlike the text.
    EXPECT_EQ(ReadFile(file), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Bodies, VelInternetNulTest, ::testing::ValuesIn(NulCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelInternetTest, LargeBodyArrivesWhole)
{
    const std::string& body = LargeBody();
    // A body of several megabytes must come through whole and in order along both routes.
    ASSERT_TRUE(m_internet.FetchText(m_server.Url("/large"), m_text, m_code, m_errorText));
    EXPECT_EQ(m_text, body);
    const fs::path file = Local("large.bin");
    ASSERT_TRUE(m_internet.FetchFile(m_server.Url("/large"), file.string(), m_code, m_errorText));
    EXPECT_EQ(ReadFile(file), body);
}

// The progress follows every fetch of the object, growing to the whole body.
TEST_F(VelInternetTest, ProgressFollowsTheBytesReceived)
{
    std::vector<std::uint64_t> seen;
    // The callback gets the running byte count, and it stays set for later fetches on the same
    // object.
    m_internet.SetProgress([&seen](std::uint64_t received) { seen.push_back(received); });
    ASSERT_TRUE(m_internet.FetchText(m_server.Url("/large"), m_text, m_code, m_errorText));
    ASSERT_FALSE(seen.empty());
    // The count is cumulative, so it never goes down and its last value equals the body size,
    // 3145735.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), LargeBody().size());
    seen.clear();
    // A sink that accepts everything; "hello" is 5 bytes and arrives in a single report.
    ASSERT_TRUE(m_internet.FetchBody(
        m_server.Url("/ok"), [](std::string_view) { return true; }, m_code, m_errorText));
    EXPECT_EQ(seen, std::vector<std::uint64_t> { 5 });
}

TEST_F(VelInternetTest, ServerClosingMidBodyKeepsPartialTextAndEarlierFile)
{
    // 3000 p's, then a NUL and two z's: 3003 bytes of a promised 10000.
    const std::string sent = std::string(3000, 'p') + std::string("\0zz", 3);
    test::RawServer server([&sent](int socket, std::stop_token stop) {
        test::RawServer::ReadRequestHead(socket, stop);
        // The behaviour returns after the send, so the server closes the connection mid-body.
        test::RawServer::Send(socket, PartialResponse(10000, sent));
    });

    EXPECT_FALSE(m_internet.FetchText(server.Url("/x"), m_text, m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    EXPECT_EQ(m_errorText, "Connection failed");
    // The partial text is kept up to the NUL, so the z's after it are dropped.
    EXPECT_EQ(m_text, std::string(3000, 'p'));

    const fs::path file = Local("Verup.exe");
    WriteFile(file, "earlier program");
    EXPECT_FALSE(m_internet.FetchFile(server.Url("/x"), file.string(), m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    EXPECT_EQ(ReadFile(file), "earlier program");
    // Exactly one entry: the earlier file, with no partial download beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root.Path()), fs::directory_iterator()), 1)
        << "no partial file is left beside it";
}

struct SilenceCase {
    const char* name;
    // The bytes the server sends once it has read the request.
    std::string reply;
    // What FetchText is expected to leave when the fetch ends.
    std::string partialText;
};

// The server answers the request with the case's reply and then says nothing
// more until the test ends.
class VelInternetSilenceTest : public VelInternetTest, public ::testing::WithParamInterface<SilenceCase> {
protected:
    // Waits until the server has sent its reply, so that a cancel or stop
    // meets a fetch that is under way rather than one not yet begun.
    bool WaitUntilReplied() const
    {
        // Up to 30000 waits of at least 1 ms each, so roughly half a minute or more before giving
        // up.
        for (int waited = 0; !m_replied.load() && waited < 30000; ++waited)
            std::this_thread::sleep_for(1ms);
        return m_replied.load();
    }

    // A receive time-out that a cancelled or stopped fetch never reaches, even
    // on a loaded machine, yet within the test's own time limit: a fetch that
    // ran into it was not ended by the cancel or stop.
    static constexpr DWORD UnreachedTimeout = 120 * 1000;

    // Runs the fetch; false when it lasted as long as the receive time-out.
    template <typename Fetch> static bool EndedBeforeTheTimeout(Fetch fetch)
    {
        // steady_clock, so a change of wall-clock time does not skew the measurement.
        const auto started = std::chrono::steady_clock::now();
        fetch();
        return std::chrono::steady_clock::now() - started < std::chrono::milliseconds(UnreachedTimeout);
    }

    // Declared before m_silent, so it is built before the server thread can set it and it outlives
    // that thread, which m_silent's destructor joins.
    std::atomic<bool> m_replied = false;
    // GetParam() is read in the member initialiser, and the reply is captured by value into the
    // behaviour.
    test::RawServer m_silent { [this, reply = GetParam().reply](int socket, std::stop_token stop) {
        test::RawServer::ReadRequestHead(socket, stop);
        test::RawServer::Send(socket, reply);
        // Set only after the send, so a waiter knows the reply has gone out.
        m_replied = true;
        // Holds the connection open without answering until the server is destroyed.
        test::RawServer::Wait(stop);
    } };
};

TEST_P(VelInternetSilenceTest, ReceiveTimeOutFailsWithWhatArrived)
{
    // The reply must come within the time-out: a wide margin for a loaded machine.
    m_internet.m_receiveTimeout = 3000;
    // The fetch must fail once the 3000 ms receive time-out runs out with nothing more arriving.
    EXPECT_FALSE(m_internet.FetchText(m_silent.Url("/x"), m_text, m_code, m_errorText));
    // The server notes its reply only after sending it: wait for the note.
    EXPECT_TRUE(WaitUntilReplied());
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    // What arrived before the silence is kept: either nothing, or the 100 p's of a 500-byte
    // promise.
    EXPECT_EQ(m_text, GetParam().partialText);
}

TEST_P(VelInternetSilenceTest, CancelFromAnotherThreadEndsFetch)
{
    const fs::path file = Local("news.bin");
    m_internet.m_receiveTimeout = UnreachedTimeout;
    // Set just before Cancel, so a fetch that ends while it is still false was ended by something
    // other than the cancel.
    std::atomic<bool> cancelled = false;
    std::thread canceller([&] {
        WaitUntilReplied();
        cancelled = true;
        m_internet.Cancel();
    });
    // The fetch runs on this thread while the canceller acts from another.
    EXPECT_TRUE(EndedBeforeTheTimeout(
        [&] { EXPECT_FALSE(m_internet.FetchFile(m_silent.Url("/x"), file.string(), m_code, m_errorText)); }));
    EXPECT_TRUE(cancelled.load()) << "the fetch ended before it was cancelled";
    canceller.join();
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    // A cancelled file fetch leaves neither the target nor any partial file.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root.Path()), fs::directory_iterator()), 0)
        << "no partial file is left behind";
}

TEST_P(VelInternetSilenceTest, StopTokenActsAsCancel)
{
    std::stop_source stop;
    // The token is handed over before the fetch, which then treats a stop request like Cancel.
    m_internet.SetStopToken(stop.get_token());
    m_internet.m_receiveTimeout = UnreachedTimeout;
    std::thread stopper([&] {
        WaitUntilReplied();
        stop.request_stop();
    });
    EXPECT_TRUE(EndedBeforeTheTimeout(
        [&] { EXPECT_FALSE(m_internet.FetchText(m_silent.Url("/x"), m_text, m_code, m_errorText)); }));
    EXPECT_TRUE(stop.stop_requested()) << "the fetch ended before it was stopped";
    stopper.join();
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    // A stopped text fetch keeps what arrived, just as the time-out case does.
    EXPECT_EQ(m_text, GetParam().partialText);
}

// One server sends nothing after the request; the other sends a head promising 500 bytes and then
// only 100 of them.
INSTANTIATE_TEST_SUITE_P(Servers, VelInternetSilenceTest,
    ::testing::Values(SilenceCase { "SendsNothing", "", "" },
        SilenceCase { "StopsMidBody", PartialResponse(500, std::string(100, 'p')), std::string(100, 'p') }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelInternetTest, CancelledObjectFetchesNothingMore)
{
    // Cancel before any fetch: the object stays cancelled for the fetches that follow.
    m_internet.Cancel();
    EXPECT_FALSE(m_internet.FetchText(m_server.Url("/ok"), m_text, m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    // Empty rather than Untouched, so a cancelled fetch still clears the text.
    EXPECT_EQ(m_text, "");
}

struct PathCase {
    const char* name;
    std::string path;
    int code;
};

class VelInternetLocalPathTest : public VelInternetTest, public ::testing::WithParamInterface<PathCase> {
protected:
    // A plain file and a folder, so that a path can run through a file or name a folder.
    void SetUp() override
    {
        WriteFile(Local("plain-file"), "x");
        fs::create_directory(Local("folder"));
    }
};

TEST_P(VelInternetLocalPathTest, FileErrorIsCodeHundredPlusCause)
{
    // Paths starting with "/" are taken as absolute system paths; all others are placed in the
    // temporary root.
    const fs::path path = GetParam().path.starts_with("/") ? fs::path(GetParam().path) : Local(GetParam().path);
    if (GetParam().path.starts_with("/") && !fs::exists(path))
        GTEST_SKIP() << path << " is not on this system";

    EXPECT_FALSE(m_internet.FetchFile(m_server.Url("/ok"), path.string(), m_code, m_errorText));
    EXPECT_EQ(m_code, GetParam().code);
    // These codes get the generic text with the number, as ErrorMessage gives for any code outside
    // 0 to 7.
    EXPECT_EQ(m_errorText, "CVelInternet error " + std::to_string(GetParam().code));
}

TEST_P(VelInternetLocalPathTest, EmptyBodyStillReportsTheFileError)
{
    // Writing nothing to the device succeeds, so only the cases inside the root apply.
    if (GetParam().path.starts_with("/"))
        GTEST_SKIP() << "a device takes an empty body";
    // Even with a 204 and no body, the file error is reported instead of success.
    EXPECT_FALSE(m_internet.FetchFile(m_server.Url("/empty"), Local(GetParam().path).string(), m_code, m_errorText));
    EXPECT_EQ(m_code, GetParam().code);
}

// A missing folder and a file standing where a folder should be give the same code; a folder as
// the target gives the same code as the read-only file below.
INSTANTIATE_TEST_SUITE_P(Paths, VelInternetLocalPathTest,
    ::testing::Values(PathCase { "MissingFolder", "missing/file.bin", 103 },
        PathCase { "FolderOnTheWayIsAFile", "plain-file/file.bin", 103 }, PathCase { "PathIsAFolder", "folder", 105 },
        PathCase { "DiskFull", "/dev/full", 113 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelInternetTest, ReadOnlyFileIsAccessDenied)
{
    // Effective user ID 0 bypasses permission checks, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write anywhere";
    const fs::path file = Local("read-only.bin");
    WriteFile(file, "kept");
    // With only owner read, opening the file for writing fails.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_FALSE(m_internet.FetchFile(m_server.Url("/ok"), file.string(), m_code, m_errorText));
    // The same code as a folder target, and the kept content shows the replacement never happened.
    EXPECT_EQ(m_code, 105);
    EXPECT_EQ(ReadFile(file), "kept");
}

struct UrlCase {
    const char* name;
    std::string url;
    int code;
};

class VelInternetUrlTest : public VelInternetTest, public ::testing::WithParamInterface<UrlCase> {
protected:
    // "{port}" in a case's URL stands for the loopback server's port.
    std::string CaseUrl() const
    {
        std::string url = GetParam().url;
        // The placeholder is 6 characters long and only its first occurrence is replaced.
        if (std::size_t at = url.find("{port}"); at != std::string::npos)
            url.replace(at, 6, std::to_string(m_server.Port()));
        return url;
    }
};

TEST_P(VelInternetUrlTest, RejectedBeforeAnySessionOpens)
{
    EXPECT_FALSE(m_internet.FetchText(CaseUrl(), m_text, m_code, m_errorText));
    EXPECT_EQ(m_code, GetParam().code);
    EXPECT_EQ(m_errorText, CVelInternet::ErrorMessage(GetParam().code));
    // The rejection happens before any output is written.
    EXPECT_EQ(m_text, Untouched);

    const fs::path file = Local("never.bin");
    EXPECT_FALSE(m_internet.FetchFile(CaseUrl(), file.string(), m_code, m_errorText));
    EXPECT_EQ(m_code, GetParam().code);
    EXPECT_FALSE(fs::exists(file));
    // Context stays 0, so neither call opened a session.
    EXPECT_EQ(m_internet.Context(), 0);
}

INSTANTIATE_TEST_SUITE_P(Urls, VelInternetUrlTest,
    ::testing::Values(UrlCase { "Empty", "", 2 }, UrlCase { "BlankIsNotEmpty", " \t\r\n", 1 },
        UrlCase { "Secure", "https://127.0.0.1:{port}/ok", 1 }, UrlCase { "Ftp", "ftp://127.0.0.1:{port}/ok", 1 },
        UrlCase { "LocalFile", "file:///etc/hostname", 1 },
        UrlCase { "HostAndPortWithoutScheme", "127.0.0.1:{port}/ok", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelInternetTest, EmptyLocalPathIsInvalidParameter)
{
    EXPECT_FALSE(m_internet.FetchFile(m_server.Url("/ok"), "", m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::InvalidParameter);
    EXPECT_EQ(m_errorText, "Invalid parameter");
    // Rejected before a session is opened.
    EXPECT_EQ(m_internet.Context(), 0);
}

TEST_F(VelInternetTest, UrlIsTrimmedAndItsSchemeAndSpacesAccepted)
{
    // Surrounding whitespace is trimmed and an upper-case scheme is accepted.
    for (const std::string& url :
        { " \t" + m_server.Url("/ok") + "\r\n", "HTTP://127.0.0.1:" + std::to_string(m_server.Port()) + "/ok" }) {
        EXPECT_TRUE(m_internet.FetchText(url, m_text, m_code, m_errorText)) << url;
        EXPECT_EQ(m_text, "hello");
    }
    // A space inside the path is accepted as it stands.
    EXPECT_TRUE(m_internet.FetchText(m_server.Url("/with space"), m_text, m_code, m_errorText));
    EXPECT_EQ(m_text, "spaced");
}

TEST_F(VelInternetTest, EachSessionTakesTheNextContextNumber)
{
    m_internet.FetchText(m_server.Url("/ok"), m_text, m_code, m_errorText);
    // Sessions are numbered from 1 within the object; a fetch that ends in 404 still takes a
    // number.
    EXPECT_EQ(m_internet.Context(), 1);
    m_internet.FetchFile(m_server.Url("/status/404"), Local("x").string(), m_code, m_errorText);
    EXPECT_EQ(m_internet.Context(), 2);
}

struct CredentialCase {
    const char* name;
    // Scheme, user and password for the proxy, then user and password for the server.
    std::string proxyScheme, proxyUser, proxyPassword, user, password;
    // The header block RequestHeaders is expected to build.
    std::string block;
    // The credential lines the /headers route is expected to echo back.
    std::string received;
};

class VelInternetHeaderTest : public VelInternetTest, public ::testing::WithParamInterface<CredentialCase> { };

TEST_P(VelInternetHeaderTest, BlockIsBuiltAndSent)
{
    const CredentialCase& credentials = GetParam();
    m_internet.m_proxyAuthorizationScheme = credentials.proxyScheme;
    m_internet.m_proxyUserName = credentials.proxyUser;
    m_internet.m_proxyPassword = credentials.proxyPassword;
    m_internet.m_userName = credentials.user;
    m_internet.m_password = credentials.password;
    // RequestHeaders builds the block from the fields alone; it is checked before the block is
    // sent.
    EXPECT_EQ(m_internet.RequestHeaders(), credentials.block);

    ASSERT_TRUE(m_internet.FetchText(m_server.Url("/headers"), m_text, m_code, m_errorText));
    // Accept and the default agent name are always sent; only the credential lines vary.
    EXPECT_EQ(m_text, "Accept=*/*\nUser-Agent=Orlan\n" + credentials.received);
}

// The proxy header is added only when the scheme is spelled "basic" in lower case and a proxy user
// is set, and it comes before Authorization. A user with an empty password still encodes "user:",
// the same bytes as in the Base64 cases.
INSTANTIATE_TEST_SUITE_P(Credentials, VelInternetHeaderTest,
    ::testing::Values(CredentialCase { "Defaults", "", "", "", "", "", "Accept: */*\r\n\r\n",
                          "Authorization=<none>\nProxy-authorization=<none>\n" },
        CredentialCase { "UserWithEmptyPasswordKeepsColon", "", "", "", "user", "",
            "Accept: */*\r\nAuthorization: Basic dXNlcjo=\r\n\r\n",
            "Authorization=Basic dXNlcjo=\nProxy-authorization=<none>\n" },
        CredentialCase { "ProxyAndServer", "basic", "px", "pw", "user", "secret",
            "Accept: */*\r\nProxy-authorization: Basic cHg6cHc=\r\nAuthorization: Basic dXNlcjpzZWNyZXQ=\r\n\r\n",
            "Authorization=Basic dXNlcjpzZWNyZXQ=\nProxy-authorization=Basic cHg6cHc=\n" },
        CredentialCase { "ProxySchemeWithCapitalSendsNothing", "Basic", "px", "pw", "", "", "Accept: */*\r\n\r\n",
            "Authorization=<none>\nProxy-authorization=<none>\n" },
        CredentialCase { "ProxyWithoutUserSendsNothing", "basic", "", "pw", "", "", "Accept: */*\r\n\r\n",
            "Authorization=<none>\nProxy-authorization=<none>\n" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VelInternetNormaliseUrl, AddsSchemeOnlyWhenThereIsNoColon)
{
    const struct {
        const char* url;
        const char* normalised;
    } cases[] = {
        { "www.example.org/verup/NewsTip.asp", "http://www.example.org/verup/NewsTip.asp" },
        { "//www.example.org/a", "http://www.example.org/a" },
        { "/a", "http:/a" },
        { "www.example.org:8080/a", "www.example.org:8080/a" },
        { " \t\r\nhttp://h/a \r\n\t", "http://h/a" },
        { "  h/a b  ", "http://h/a b" },
        { " \t", "http://" },
        { "", "http://" },
        { "mailto:someone", "mailto:someone" },
    };
    // The input is shown in the failure message.
    for (const auto& normalisation : cases)
        EXPECT_EQ(CVelInternet::NormaliseUrl(normalisation.url), normalisation.normalised) << normalisation.url;
}

TEST(VelInternetBase64, EncodesEveryByteWithPaddingAndNoLineBreaks)
{
    const struct {
        std::string bytes;
        const char* encoded;
    } cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foobar", "Zm9vYmFy" },
        { std::string("\xff\xfe\0", 3), "//4A" },
        { "user:", "dXNlcjo=" },
    };
    for (const auto& encoding : cases)
        EXPECT_EQ(CVelInternet::EncodeBase64(encoding.bytes), encoding.encoded) << encoding.bytes;
    const std::string longText = CVelInternet::EncodeBase64(std::string(100, 'a'));
    // 100 bytes make 34 groups of three, the last one short, each giving 4 characters: 136 in all,
    // padded and with no line breaks.
    EXPECT_EQ(longText.size(), 136u);
    EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(VelInternetErrorMessage, NamesEveryCode)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        { 0, "Successful" },
        { 1, "Invalid URL" },
        { 2, "Invalid parameter" },
        { 3, "Connection failed" },
        { 4, "Timed out" },
        { 5, "Not found" },
        { 6, "Not authorized" },
        { 7, "Disk/file error" },
        { 8, "CVelInternet error 8" },
        { 113, "CVelInternet error 113" },
        { -1, "CVelInternet error -1" },
    };
    // Codes 0 to 7 have names; any other code, whether negative or above 100, gets the generic
    // text with its number.
    for (const auto& message : cases)
        EXPECT_EQ(CVelInternet::ErrorMessage(message.code), message.text) << message.code;
}

TEST(VelInternetDefaults, FieldsStartAsTheSystemExpects)
{
    // Default-constructed, with no fetch made.
    const CVelInternet internet;
    EXPECT_EQ(internet.m_agentName, "Orlan");
    EXPECT_EQ(internet.m_cacheReuse, 0);
    EXPECT_EQ(internet.m_cacheWrite, 0);
    EXPECT_EQ(internet.Context(), 0);
    // Times are in milliseconds: 60 seconds to connect and 60 seconds to receive.
    EXPECT_EQ(internet.m_connectTimeout, 60000u);
    EXPECT_EQ(internet.m_receiveTimeout, 60000u);
    // The least speed and its window together decide when a slow fetch is cut off, as the
    // trickling test below shows.
    EXPECT_EQ(internet.m_minimumSpeed, 1024u);
    EXPECT_EQ(internet.m_speedWindow, 60000u);
}

// A body that never ends: the server sends pieces until the client goes away.
test::RawServer::Behaviour EndlessBody(std::string head, std::size_t pieceSize, int pauseMilliseconds)
{
    // The head is sent once the request has been read; pieces then follow until a stop is
    // requested or a send fails because the client has gone.
    return [head = std::move(head), pieceSize, pauseMilliseconds](int socket, std::stop_token stop) {
        test::RawServer::ReadRequestHead(socket, stop);
        if (!test::RawServer::Send(socket, head))
            return;
        const std::string piece(pieceSize, 'x');
        while (!stop.stop_requested() && test::RawServer::Send(socket, piece))
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    };
}

TEST_F(VelInternetTest, TextBeyondTheCapIsRefusedAndLosesNothing)
{
    // One head gives no length and ends with the connection; the other promises 100000000000
    // bytes. Either way the body grows without end.
    for (const std::string& head : { std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"),
             std::string("HTTP/1.1 200 OK\r\nContent-Length: 100000000000\r\n\r\n") }) {
        // 256 KiB pieces with no pause, so the cap is reached quickly.
        test::RawServer server(EndlessBody(head, 256 * 1024, 0));
        m_text = Untouched;
        EXPECT_FALSE(m_internet.FetchText(server.Url("/x"), m_text, m_code, m_errorText)) << head;
        EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
        // On refusal the text keeps its earlier value rather than the bytes received so far.
        EXPECT_EQ(m_text, Untouched);
    }
}

TEST_F(VelInternetTest, TricklingServerIsCutOffByTheLeastSpeed)
{
    // One byte every 50 ms never lets the receive time-out run out.
    test::RawServer server(EndlessBody("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 1, 50));
    // One byte every 50 ms is 20 bytes a second, well below a minimum of 1000 over a 1000 ms
    // window.
    m_internet.m_minimumSpeed = 1000;
    m_internet.m_speedWindow = 1000;
    EXPECT_FALSE(m_internet.FetchText(server.Url("/x"), m_text, m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    const fs::path file = Local("trickle.bin");
    EXPECT_FALSE(m_internet.FetchFile(server.Url("/x"), file.string(), m_code, m_errorText));
    EXPECT_EQ(m_code, CVelInternet::ConnectionFailed);
    // The file fetch fails the same way and leaves no file behind.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(VelInternetTest, BodyGoesToTheCallersSinkByteForByte)
{
    std::string received;
    // The sink is called with each piece in turn; returning true keeps the fetch going.
    ASSERT_TRUE(m_internet.FetchBody(
        m_server.Url("/large"),
        [&](std::string_view piece) {
            received.append(piece);
            return true;
        },
        m_code, m_errorText));
    EXPECT_EQ(received, LargeBody());

    EXPECT_FALSE(m_internet.FetchBody(
        m_server.Url("/large"), [](std::string_view) { return false; }, m_code, m_errorText));
    // A sink that returns false stops the fetch, which is reported as a disk/file error.
    EXPECT_EQ(m_code, CVelInternet::DiskFileError);
}

} // namespace
