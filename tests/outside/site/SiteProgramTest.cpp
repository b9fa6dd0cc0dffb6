// plinth-site as a user runs it: the real program on 127.0.0.1, asked over
// HTTP for each address the suite uses.

#include "common/signature/Signature.h"
#include "platform/system/FileVersion.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A running plinth-site and a client for it.
class RunningSite {
public:
    explicit RunningSite(const std::vector<std::string>& arguments)
        : m_program(PLINTH_SITE_PROGRAM, arguments)
    {
        std::string line;
        if (!m_program.ReadLine(line))
            throw std::runtime_error("plinth-site did not start");
        const std::string serving = "plinth-site: serving ";
        const std::size_t at = line.rfind(" at http://");
        if (!line.starts_with(serving) || at == std::string::npos)
            throw std::runtime_error("unexpected first line: " + line);
        m_folder = line.substr(serving.size(), at - serving.size());
        m_url = line.substr(at + 4);
        m_client = std::make_unique<httplib::Client>(m_url);
        // The site reads a whole deliverable before it answers, which takes
        // seconds in a sanitizer build on a loaded machine: the client's own
        // five seconds would fail a request that is merely slow.
        m_client->set_read_timeout(std::chrono::minutes(5));
        m_client->set_write_timeout(std::chrono::minutes(5));
    }

    httplib::Result Get(const std::string& target) { return m_client->Get(target); }
    std::string Body(const std::string& target)
    {
        httplib::Result result = Get(target);
        // A failed request or a status other than 200 becomes "(failed)". This way a comparison
        // with a file's bytes fails instead of passing on an empty body.
        return result && result->status == 200 ? result->body : std::string("(failed)");
    }

    const std::string& Url() const { return m_url; }
    const fs::path& Folder() const { return m_folder; }
    test::ChildProgram& Program() { return m_program; }

private:
    test::ChildProgram m_program;
    fs::path m_folder;
    std::string m_url;
    std::unique_ptr<httplib::Client> m_client;
};

std::string VersionOf(const std::string& file)
{
    std::optional<VS_FIXEDFILEINFO> record = sys::ReadFileVersion(file);
    if (!record)
        return "(none)";
    return std::to_string(record->dwFileVersionMS >> 16) + "." + std::to_string(record->dwFileVersionMS & 0xFFFF) + "."
        + std::to_string(record->dwFileVersionLS >> 16) + "." + std::to_string(record->dwFileVersionLS & 0xFFFF);
}

// The path and query of a signature address.
std::string TargetOf(const std::string& url)
{
    return url.substr(url.find('/', std::string("http://").size()));
}

TEST(SiteProgramTest, ServesTheBuildsDeliverablesPagesAndSignatures)
{
    RunningSite site({});

    struct Download {
        const char* target;
        const char* file;
        const char* name; // the name it is installed as
    };
    // Every address, including the .asp forms and a differently cased path, must send the build's
    // file byte for byte. The name is what the statement must carry: the designer is served as
    // PlinthA.exe but named "Plinth".
    const Download downloads[] = {
        { "/GetCOMSoft.asp?id=5", PLINTH_MENDOR_FILE, "Mendor.dll" },
        { "/GetComSoft.asp?id=0", PLINTH_VERUP_FILE, "Verup.exe" },
        { "/download/Mendor.dll", PLINTH_MENDOR_FILE, "Mendor.dll" },
        { "/download/Pressel.dll", PLINTH_PRESSEL_FILE, "Pressel.dll" },
        { "/download/Quillon.dll", PLINTH_QUILLON_FILE, "Quillon.dll" },
        { "/download/PlinthA.exe", PLINTH_DESIGNER_FILE, "Plinth" },
        { "/Tessel/Tessel.dll", PLINTH_TESSEL_FILE, "Tessel.dll" },
        { "/tessel/TESSEL.DLL", PLINTH_TESSEL_FILE, "Tessel.dll" },
    };
    for (const Download& download : downloads) {
        SCOPED_TRACE(download.target);
        const std::string body = site.Body(download.target);
        EXPECT_TRUE(body == test::ReadFile(download.file));
        // Signatures are checked only when a development key exists. SignatureUrl gives a full
        // address, which TargetOf cuts back to the path the client asks for.
        if (test::HasDevelopmentKey()) {
            const std::string statementText
                = site.Body(TargetOf(signature::SignatureUrl(site.Url() + download.target)));
            signature::Statement statement;
            std::string error;
            // The statement must match the body actually received and the installed name, and
            // carry the version in the file's own record.
            EXPECT_TRUE(signature::CheckFileStatement(statementText, body, download.name, statement, error)) << error;
            EXPECT_EQ(statement.version, VersionOf(download.file));
        }
    }

    // The description carries the deliverables' own versions and leaves the
    // designer's path to the designer.
    const std::string description = site.Body("/Verup/VerupPlinth.asp");
    // The served description carries each file's real version.
    EXPECT_NE(description.find("ProgID='Tessel.Tessel' NewVersion='" + VersionOf(PLINTH_TESSEL_FILE) + "'"),
        std::string::npos)
        << description;
    EXPECT_NE(description.find("FileName='GetPlinthRunFileName()'"), std::string::npos);
    EXPECT_NE(description.find("DownloadURL='" + site.Url() + "/GetComSoft.asp?id=0'"), std::string::npos);
    EXPECT_EQ(description.find("$(SiteUrl)"), std::string::npos);
    if (test::HasDevelopmentKey()) {
        signature::Statement statement;
        std::string error;
        // The statement is checked against the description as served, with this run's URL in place
        // of the mark.
        EXPECT_TRUE(signature::CheckDescriptionStatement(
            site.Body("/Verup/VerupPlinth.asp.sig"), description, site.Url(), statement, error))
            << error;
        EXPECT_GT(statement.issue, 0u);
    }

    // Every page, with or without a query, answers 200 with no $(SiteUrl) mark left in it.
    for (const char* page : { "/", "/?from=PlinthA", "/cgi-bin/?tid=2", "/Plovis/TestTessel_Plovis.asp?from=PlinthA",
             "/verup/NewsTip.asp", "/reports/Sales.orn", "/reports/Sales.xml" }) {
        httplib::Result result = site.Get(page);
        ASSERT_TRUE(result) << page;
        EXPECT_EQ(result->status, 200) << page;
        EXPECT_EQ(result->body.find("$(SiteUrl)"), std::string::npos) << page;
    }
    EXPECT_NE(site.Body("/").find(site.Url() + "/cgi-bin/?tid=2"), std::string::npos);
    EXPECT_EQ(site.Get("/").value().get_header_value("Content-Type"), "text/html; charset=gb2312");

    struct Refusal {
        const char* target;
        int status;
    };
    // Unknown files, unknown forum ids and missing signatures answer 404. Percent-encoded dot-dot
    // segments are caught after decoding and answer 403.
    for (const Refusal& refusal :
        { Refusal { "/download/Nothing.dll", 404 }, Refusal { "/cgi-bin/?tid=9", 404 },
            Refusal { "/download/Nothing.dll.sig", 404 }, Refusal { "/download/%2e%2e/%2e%2e/CMakeCache.txt", 403 } }) {
        httplib::Result result = site.Get(refusal.target);
        ASSERT_TRUE(result) << refusal.target;
        EXPECT_EQ(result->status, refusal.status) << refusal.target;
    }

    // One line per request, in the order asked; the last is the refusal.
    site.Program().Kill(SIGTERM);
    // After SIGTERM the remaining output is read to its end. Exit status 0 shows that the program
    // stops cleanly on the signal.
    std::vector<std::string> lines;
    for (std::string line; site.Program().ReadLine(line);)
        lines.push_back(line);
    EXPECT_EQ(site.Program().Wait(), 0);
    ASSERT_FALSE(lines.empty());
    // The constructor already consumed the "serving" line, so the first line left is the log of
    // the first request, starting with method, target and status.
    EXPECT_TRUE(lines.front().starts_with("GET /GetCOMSoft.asp?id=5 200 ")) << lines.front();
    EXPECT_TRUE(lines.back().starts_with("GET /download/%2e%2e/%2e%2e/CMakeCache.txt 403 ")) << lines.back();
    // The site made for this run goes with it.
    EXPECT_FALSE(fs::exists(site.Folder()));
}

TEST(SiteProgramTest, NewsPutIntoTheFolderIsServedAtOnce)
{
    // The folder is per process and cleared first, then removed at the end because the test chose
    // it.
    const fs::path folder = fs::temp_directory_path() / ("plinth-site-news-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        // --make writes a site into the folder and exits. Waiting for status 0 ensures the site is
        // complete before it is served.
        test::ChildProgram make(PLINTH_SITE_PROGRAM, { "--make", folder.string() });
        ASSERT_EQ(make.Wait(), 0);
    }
    // --folder serves the folder that --make filled.
    RunningSite site({ "--folder", folder.string() });
    const std::string first = site.Body("/verup/NewsTip.asp");
    EXPECT_NE(first.find("<html>"), std::string::npos) << first;

    const std::string news = "<html><body>新的消息 $(SiteUrl)/</body></html>";
    test::WriteFile(folder / "news" / "0002.html", news);
    // A modification time in the future makes the new page strictly newer than the one --make
    // wrote moments before, even when both fall within one timestamp step.
    fs::last_write_time(folder / "news" / "0002.html", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    // The newest page is found at each request, without a restart, and the $(SiteUrl) mark inside
    // news is replaced as well.
    EXPECT_EQ(site.Body("/verup/NewsTip.asp"), "<html><body>新的消息 " + site.Url() + "/</body></html>");
    // The site signs nothing on request: news has no statement.
    EXPECT_EQ(site.Get("/verup/NewsTip.asp.sig").value().status, 404);
    // A signature address answers 404 when no signature file lies in the folder.
    EXPECT_EQ(site.Get("/news/0002.html.sig").value().status, 404);

    // A statement the operator published beside a file is served as it is.
    test::WriteFile(folder / "download" / "Mendor.dll.sig", "published\n");
    // ".sig" placed before the query takes the same id=5 route, so the file served is
    // download/Mendor.dll.sig exactly as written.
    EXPECT_EQ(site.Body("/GetCOMSoft.asp.sig?id=5"), "published\n");
    fs::remove_all(folder);
}

TEST(SiteProgramTest, BadCommandLinesAreRefusedWithAReason)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* reason;
    };
    // Status 1 marks a malformed command line, and status 2 a folder, key or port that cannot be
    // used. The reason only has to appear somewhere in the output.
    const Case cases[] = {
        { { "--port", "x" }, 1, "port must be a number" },
        { { "--port", "70000" }, 1, "port must be a number" },
        { { "--port" }, 1, "incomplete option --port" },
        { { "--colour", "red" }, 1, "unknown or incomplete option --colour" },
        { { "--folder", "/nonexistent/plinth-site" }, 2, "is not a folder" },
        { { "--key", "/nonexistent/key" }, 2, "/nonexistent/key" },
        { { "--folder", "/tmp", "--key", "/tmp/key" }, 1, "a site folder is served as it is" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Standard error joins standard output for the reading.
        std::vector<std::string> arguments = { "-c", std::string("exec \"$0\" \"$@\" 2>&1"), PLINTH_SITE_PROGRAM };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The shell gets the program path as $0 and the case's arguments as $@. exec replaces the
        // shell, so Wait reports the program's own status, and 2>&1 puts error text on the pipe
        // that ReadLine reads.
        test::ChildProgram program("/bin/sh", arguments);
        std::string output;
        for (std::string line; program.ReadLine(line);)
            output += line + "\n";
        EXPECT_EQ(program.Wait(), c.status);
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    }
}

TEST(SiteProgramTest, APortInUseIsReported)
{
    RunningSite first({});
    // The port is the text after the last ':' of the first site's URL. A second program asked for
    // that port must fail with status 2 and name the port and address.
    const std::string port = first.Url().substr(first.Url().rfind(':') + 1);
    test::ChildProgram second("/bin/sh", { "-c", "exec \"$0\" --port \"$1\" 2>&1", PLINTH_SITE_PROGRAM, port });
    std::string output;
    for (std::string line; second.ReadLine(line);)
        output += line + "\n";
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_NE(output.find("port " + port + " on 127.0.0.1 is in use"), std::string::npos) << output;
}

} // namespace
