/*
 * Checks CSiteBuilder from outside. UpgradeDescription turns a list of offered deliverables and
 * their versions into the upgrade XML. Build copies deliverables from a build tree into a site
 * folder, writes its pages, signs what an upgrade takes when given a secret key, and reports
 * failure through its error string. The fixture makes a fresh build tree per process, in which
 * each file holds its own source path, so a test can tell which file ended up where.
 */
#include "outside/site/SiteBuilder.h"

#include "common/signature/Statement.h"
#include "tests/support/FileContent.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Throws when no deliverable has that file name, so a renamed deliverable stops the test with the
// missing name.
const SiteDeliverable& Deliverable(const std::string& fileName)
{
    for (const SiteDeliverable& deliverable : CSiteBuilder::Deliverables())
        if (fileName == deliverable.fileName)
            return deliverable;
    throw std::runtime_error("no deliverable " + fileName);
}

TEST(SiteBuilderTest, DescriptionOffersWhatTheBuildHasAtItsVersions)
{
    // Each entry pairs a deliverable with its version. An empty version, as given here for
    // Kaldra.dll, keeps that file out of the description.
    const std::vector<OfferedFile> offered = {
        { &Deliverable("Plinth"), {}, "1.2.0.3" },
        { &Deliverable("Tessel.dll"), {}, "1.1.6.2" },
        { &Deliverable("Kaldra.dll"), {}, "" }, // no version record: not offered
        { &Deliverable("Mendor.dll"), {}, "1.1.0.1" },
        { &Deliverable("Verup.exe"), {}, "1.0.0.7" },
    };
    // The updater's version goes on the root element. Plinth becomes an EXE entry, Tessel a COM
    // entry marked Type='Verup', and Mendor a COM entry without a Type. Entries end in CRLF, and
    // $(SiteUrl) is left in place for the server to fill in.
    EXPECT_EQ(CSiteBuilder::UpgradeDescription(offered),
        "<Verup DownloadURL='$(SiteUrl)/GetComSoft.asp?id=0' NewVersion='1.0.0.7' StopVerup='yes'>\r\n"
        "<AutoRun FileName='GetPlinthRunFileName()' Param='' />\r\n"
        "<EXE Type='Verup' SoftName='Plinth' NewVersion='1.2.0.3' FileName='GetPlinthRunFileName()' "
        "DownloadURL='$(SiteUrl)/download/PlinthA.exe' InstallDir='GetPlinthRunFileName()' "
        "AfterVerupRun='GetPlinthRunFileName()' />\r\n"
        "<COM Type='Verup' SoftName='Tessel' ProgID='Tessel.Tessel' NewVersion='1.1.6.2' "
        "DownloadURL='$(SiteUrl)/Tessel/Tessel.dll' InstallDir='GetSystemDirectory()\\Tessel.dll' "
        "DllRegisterServer='yes' />\r\n"
        "<COM SoftName='Mendor' ProgID='Mendor.Verup' NewVersion='1.1.0.1' "
        "DownloadURL='$(SiteUrl)/download/Mendor.dll' InstallDir='GetSystemDirectory()\\Mendor.dll' "
        "DllRegisterServer='yes' />\r\n"
        "</Verup>");
    // A build without the designer and the updater offers only components.
    EXPECT_EQ(CSiteBuilder::UpgradeDescription({}),
        "<Verup DownloadURL='$(SiteUrl)/GetComSoft.asp?id=0' StopVerup='yes'>\r\n</Verup>");
}

class SiteBuildTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test processes apart, and remove_all clears whatever an
        // interrupted earlier run left behind.
        m_root = fs::temp_directory_path() / ("plinth-sitebuild-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        m_build = m_root / "build";
        m_site = m_root / "site";
        // The paths follow where the build puts each output. Kaldra.dll sits under
        // tests/components, which the builder must not publish.
        for (const char* file : { "components/mendor/Mendor.dll", "outside/tessel/component/Tessel.dll",
                 "outside/verup/Verup.exe", "tests/components/Kaldra.dll" }) {
            fs::create_directories((m_build / file).parent_path());
            test::WriteFile(m_build / file, std::string("bytes of ") + file);
        }
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    fs::path m_build;
    fs::path m_site;
};

TEST_F(SiteBuildTest, MakesTheSiteFromTheDeliverablesAndKeepsItsNews)
{
    std::string error;
    // A null key builds the site without writing any signature.
    ASSERT_TRUE(CSiteBuilder::Build(m_build, m_site, nullptr, error)) << error;
    EXPECT_EQ(test::ReadFile(m_site / "download/Mendor.dll"), "bytes of components/mendor/Mendor.dll");
    EXPECT_EQ(test::ReadFile(m_site / "Tessel/Tessel.dll"), "bytes of outside/tessel/component/Tessel.dll");
    EXPECT_EQ(test::ReadFile(m_site / "download/Verup.exe"), "bytes of outside/verup/Verup.exe");
    // What the tests build is no deliverable.
    EXPECT_FALSE(fs::exists(m_site / "download/Kaldra.dll"));
    for (const char* page : { "index.html", "cgi-bin/forum.html", "Plovis/TestTessel_Plovis.html",
             "Verup/VerupPlinth.xml", "reports/Sales.orn", "reports/Sales.xml", "news/0001.html" })
        EXPECT_FALSE(test::ReadFile(m_site / page).empty()) << page;
    // The index page links to the deliverable at its site path.
    EXPECT_NE(test::ReadFile(m_site / "index.html").find("download/Mendor.dll"), std::string::npos);

    // News put into the site stays when the site is made again; the rest is
    // renewed.
    fs::remove(m_site / "news/0001.html");
    // The second Build must leave news alone, so 0001.html is not recreated and latest.html
    // survives. It must still copy the deliverables over again, undoing the change made to
    // Mendor.dll.
    test::WriteFile(m_site / "news/latest.html", "<p>news</p>");
    test::WriteFile(m_site / "download/Mendor.dll", "changed");
    ASSERT_TRUE(CSiteBuilder::Build(m_build, m_site, nullptr, error)) << error;
    EXPECT_FALSE(fs::exists(m_site / "news/0001.html"));
    EXPECT_EQ(test::ReadFile(m_site / "news/latest.html"), "<p>news</p>");
    EXPECT_EQ(test::ReadFile(m_site / "download/Mendor.dll"), "bytes of components/mendor/Mendor.dll");
}

TEST_F(SiteBuildTest, SignsWhatAnUpgradeTakesOnceAndNothingElse)
{
    fs::copy_file(PLINTH_MENDOR_FILE, m_build / "components/mendor/Mendor.dll", fs::copy_options::overwrite_existing);
    signature::KeyPair keys;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    std::string error;
    ASSERT_TRUE(CSiteBuilder::Build(m_build, m_site, &keys.secretKey, error)) << error;

    signature::Statement statement;
    ASSERT_TRUE(
        signature::ReadStatement(test::ReadFile(m_site / "download/Mendor.dll.sig"), keys.publicKey, statement, error))
        << error;
    EXPECT_EQ(statement.purpose, "upgrade-file");
    EXPECT_EQ(statement.name, "Mendor.dll");
    EXPECT_EQ(statement.version, "1.1.0.1");
    // The file statement names the purpose, the installed name and the version, and holds the
    // SHA-256 of exactly the bytes copied into the site.
    EXPECT_EQ(statement.sha256, signature::Sha256Hex(test::ReadFile(PLINTH_MENDOR_FILE)));

    ASSERT_TRUE(signature::ReadStatement(
        test::ReadFile(m_site / "Verup/VerupPlinth.xml.sig"), keys.publicKey, statement, error))
        << error;
    EXPECT_EQ(statement.purpose, "upgrade-description");
    // The description statement records the $(SiteUrl) mark as written in the file rather than a
    // concrete address, together with a positive issue number.
    EXPECT_EQ(statement.siteMark, "$(SiteUrl)");
    EXPECT_GT(statement.issue, 0u);
    EXPECT_EQ(statement.sha256, signature::Sha256Hex(test::ReadFile(m_site / "Verup/VerupPlinth.xml")));

    // A file without a version record is not offered, so not signed; pages and news never are.
    for (const char* file : { "Tessel/Tessel.dll.sig", "index.html.sig", "news/0001.html.sig" })
        EXPECT_FALSE(fs::exists(m_site / file)) << file;

    // Made again without a key, the site keeps no statement of an earlier build.
    ASSERT_TRUE(CSiteBuilder::Build(m_build, m_site, nullptr, error)) << error;
    // A build without a key removes signatures left by the earlier build, so none can outlive the
    // files it described.
    EXPECT_FALSE(fs::exists(m_site / "download/Mendor.dll.sig"));
    EXPECT_FALSE(fs::exists(m_site / "Verup/VerupPlinth.xml.sig"));
}

TEST_F(SiteBuildTest, AFolderThatCannotBeWrittenIsReported)
{
    test::WriteFile(m_root / "file", "x");
    std::string error;
    // The site path lies under a regular file, so no folder can be made there. Build must return
    // false and explain why.
    EXPECT_FALSE(CSiteBuilder::Build(m_build, m_root / "file" / "site", nullptr, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

} // namespace
