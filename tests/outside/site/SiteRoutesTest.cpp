/*
 * Exercises CSiteRoutes, which turns a request path and query into a SiteAnswer. The answer is a
 * file in the site folder, the signature of what an address would send, not found, or refused for
 * anything that could leave the folder. The fixture lays out a site whose files hold their own
 * relative paths, with outside/secret.txt beside the folder as a target for escapes. Relative
 * turns answers back into folder-relative text so each case reads as plain strings.
 */
#include "outside/site/SiteRoutes.h"

#include "tests/support/FileContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

class SiteRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent runs apart, and remove_all clears leftovers before the
        // tree is made again.
        m_root = fs::temp_directory_path() / ("plinth-routes-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        m_folder = m_root / "site";
        for (const char* file : { "index.html", "cgi-bin/forum.html", "Plovis/TestTessel_Plovis.html",
                 "Verup/VerupPlinth.xml", "download/Mendor.dll", "download/Verup.exe", "download/Kaldra.dll",
                 "Tessel/Tessel.dll", "reports/Sales.orn" }) {
            fs::create_directories((m_folder / file).parent_path());
            test::WriteFile(m_folder / file, file);
        }
        // The news folder starts empty, so the first news lookup shows how an empty folder
        // answers.
        fs::create_directories(m_folder / "news");
        fs::create_directories(m_root / "outside");
        test::WriteFile(m_root / "outside" / "secret.txt", "secret");
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Relative(const SiteAnswer& answer) const
    {
        // An answer without a file compares as "", which is how the NotFound and Refused cases are
        // written.
        return answer.file.empty() ? std::string() : fs::relative(answer.file, m_folder).string();
    }

    fs::path m_root;
    fs::path m_folder;
};

TEST_F(SiteRoutesTest, AddressesFindTheirFilesWithoutRegardToCase)
{
    using Kind = SiteAnswer::Kind;
    struct Case {
        const char* path;
        const char* query;
        Kind kind;
        const char* file;
    };
    // Case is ignored in folders, file names, extensions and query names, so
    // "/DOWNLOAD/kaldra.DLL" finds download/Kaldra.dll. Only tid for cgi-bin and id for
    // GetComSoft.asp choose a file, and other parameters are ignored. "/.sig" is the signature of
    // what "/" sends, index.html. A dot segment is refused even when it stays inside the folder,
    // backslashes count as separators, and a path without a leading slash is refused.
    const Case cases[] = {
        { "/", "", Kind::File, "index.html" },
        { "/", "from=PlinthA", Kind::File, "index.html" },
        { "/cgi-bin/", "tid=2", Kind::File, "cgi-bin/forum.html" },
        { "/cgi-bin/", "tid=2&from=PlinthA", Kind::File, "cgi-bin/forum.html" },
        { "/CGI-BIN/", "TID=2", Kind::File, "cgi-bin/forum.html" },
        { "/cgi-bin/", "tid=3", Kind::NotFound, "" },
        { "/Plovis/TestTessel_Plovis.asp", "from=PlinthA", Kind::File, "Plovis/TestTessel_Plovis.html" },
        { "/plovis/testtessel_plovis.ASP", "", Kind::File, "Plovis/TestTessel_Plovis.html" },
        { "/Verup/VerupPlinth.asp", "", Kind::File, "Verup/VerupPlinth.xml" },
        { "/verup/verupplinth.asp", "", Kind::File, "Verup/VerupPlinth.xml" },
        { "/GetCOMSoft.asp", "id=5", Kind::File, "download/Mendor.dll" },
        { "/GetComSoft.asp", "id=0", Kind::File, "download/Verup.exe" },
        { "/GetComSoft.asp", "id=7", Kind::NotFound, "" },
        { "/GetComSoft.asp", "", Kind::NotFound, "" },
        { "/download/Kaldra.dll", "", Kind::File, "download/Kaldra.dll" },
        { "/DOWNLOAD/kaldra.DLL", "", Kind::File, "download/Kaldra.dll" },
        { "/Tessel/Tessel.dll", "", Kind::File, "Tessel/Tessel.dll" },
        { "/reports/Sales.orn", "", Kind::File, "reports/Sales.orn" },
        { "/download/Missing.dll", "", Kind::NotFound, "" },
        { "/download/", "", Kind::NotFound, "" },
        // Signatures of what the address without ".sig" sends.
        { "/download/Kaldra.dll.sig", "", Kind::Signature, "download/Kaldra.dll" },
        { "/GetComSoft.asp.sig", "id=0", Kind::Signature, "download/Verup.exe" },
        { "/Verup/VerupPlinth.asp.SIG", "", Kind::Signature, "Verup/VerupPlinth.xml" },
        { "/download/Missing.dll.sig", "", Kind::NotFound, "" },
        { "/.sig", "", Kind::Signature, "index.html" },
        // Nothing outside the folder.
        { "/../outside/secret.txt", "", Kind::Refused, "" },
        { "/download/../../outside/secret.txt", "", Kind::Refused, "" },
        { "/download/./Kaldra.dll", "", Kind::Refused, "" },
        { "/download\\..\\..\\outside\\secret.txt", "", Kind::Refused, "" },
        { "/../outside/secret.txt.sig", "", Kind::Refused, "" },
        { "relative", "", Kind::Refused, "" },
    };
    // One CSiteRoutes answers every case, so Resolve keeps no state between requests.
    const CSiteRoutes routes(m_folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "?" + c.query);
        const SiteAnswer answer = routes.Resolve(c.path, c.query);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(Relative(answer), c.file);
    }
}

TEST_F(SiteRoutesTest, LinksLeadingOutOfTheFolderAreRefused)
{
    // One link to a file outside, one to a folder outside, and one to a page inside the site.
    fs::create_symlink(m_root / "outside" / "secret.txt", m_folder / "download" / "secret.txt");
    fs::create_directory_symlink(m_root / "outside", m_folder / "elsewhere");
    fs::create_symlink(m_folder / "index.html", m_folder / "download" / "start.html");
    const CSiteRoutes routes(m_folder);
    EXPECT_EQ(routes.Resolve("/download/secret.txt", "").kind, SiteAnswer::Kind::Refused);
    EXPECT_EQ(routes.Resolve("/elsewhere/secret.txt", "").kind, SiteAnswer::Kind::Refused);
    // Links are judged by where they lead, so a link to index.html inside the folder still
    // resolves as a file.
    EXPECT_EQ(routes.Resolve("/download/start.html", "").kind, SiteAnswer::Kind::File);
}

TEST_F(SiteRoutesTest, NewsIsTheNewestFileOfTheNewsFolder)
{
    const CSiteRoutes routes(m_folder);
    // An empty news folder has no newest page, so the answer is NotFound.
    EXPECT_EQ(routes.Resolve("/verup/NewsTip.asp", "").kind, SiteAnswer::Kind::NotFound);

    const auto now = fs::file_time_type::clock::now();
    test::WriteFile(m_folder / "news" / "b.html", "older");
    // Modification times are set by hand so the order comes from time, not name. b.html is the
    // older file, although it sorts after a.html by name.
    fs::last_write_time(m_folder / "news" / "b.html", now - std::chrono::hours(2));
    test::WriteFile(m_folder / "news" / "a.html", "newer");
    fs::last_write_time(m_folder / "news" / "a.html", now - std::chrono::hours(1));
    // Hidden files (a page being written) are not news yet.
    test::WriteFile(m_folder / "news" / ".c.html.part1", "half");
    // The dot file is skipped even though it was written last.
    EXPECT_EQ(Relative(routes.Resolve("/verup/NewsTip.asp", "")), "news/a.html");
    EXPECT_EQ(Relative(routes.Resolve("/VERUP/newstip.asp", "x=1")), "news/a.html");

    // Making b.html newest changes the answer without a new CSiteRoutes, so the folder is read at
    // each Resolve.
    fs::last_write_time(m_folder / "news" / "b.html", now);
    EXPECT_EQ(Relative(routes.Resolve("/verup/NewsTip.asp", "")), "news/b.html");
    // A news signature still resolves as a Signature. The server answers 404 when no such file
    // lies beside the page.
    EXPECT_EQ(routes.Resolve("/verup/NewsTip.asp.sig", "").kind, SiteAnswer::Kind::Signature);
}

TEST(SiteQueryTest, ValuesAreFoundByNameWithoutRegardToCase)
{
    // The whole name must match, ignoring case. A parameter without '=' gives "", and with
    // duplicates the first value wins.
    EXPECT_EQ(CSiteRoutes::QueryValue("id=5", "id"), "5");
    EXPECT_EQ(CSiteRoutes::QueryValue("from=PlinthA&ID=0", "id"), "0");
    EXPECT_EQ(CSiteRoutes::QueryValue("id", "id"), "");
    EXPECT_EQ(CSiteRoutes::QueryValue("idx=5", "id"), "");
    EXPECT_EQ(CSiteRoutes::QueryValue("", "id"), "");
    EXPECT_EQ(CSiteRoutes::QueryValue("id=1&id=2", "id"), "1");
}

} // namespace
