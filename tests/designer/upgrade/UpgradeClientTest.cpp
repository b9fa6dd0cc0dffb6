#include "designer/upgrade/UpgradeClient.h"

#include "designer/upgrade/UpgradeCheckThread.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"

#include "tests/support/upgrade/UpgradeFixture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool RegisterFile(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
    return registerServer && registerServer() == S_OK;
}

bool CanCreate(const char* progId)
{
    CLateBoundObject object;
    return object.Create(progId, 7);
}

class UpgradeClientTest : public test::UpgradeFixture {
protected:
    UpgradeClientTest()
    {
        m_environment.Set("LC_ALL", "en_US.UTF-8");
        PutFolderOnPath(PLINTH_REGSVR);
    }

    // Every message box the code under test shows, answered with OK.
    std::vector<std::string> messages;
    ui::CTestHook hook { [this](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    } };
};

TEST_F(UpgradeClientTest, MissingUpgradeComponentIsDownloadedCheckedAndRegistered)
{
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key whose secret half is not here";
    std::string bytes = test::ReadFile(PLINTH_MENDOR_COMPONENT);
    m_site.SetPage("/GetCOMSoft.asp?id=5", bytes);
    m_site.SetPage("/GetCOMSoft.asp.sig?id=5", test::FileStatement(bytes, "Mendor.dll", "1.1.0.1"));
    ASSERT_FALSE(CanCreate("Mendor.Verup"));

    CLateBoundObject verup;
    EXPECT_TRUE(CUpgradeClient::EnsureUpgradeComponent(verup));
    EXPECT_NE(verup.Dispatch(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(test::ReadFile(SystemDirectory() + "/Mendor.dll"), bytes);
    EXPECT_EQ(m_site.Requests("/GetCOMSoft.asp?id=5"), 1);
}

TEST_F(UpgradeClientTest, UpgradeComponentThatIsNotTheVendorsIsNeitherKeptNorRegistered)
{
    const std::string bytes = test::ReadFile(PLINTH_MENDOR_COMPONENT); // version record 1.1.0.1
    const struct {
        const char* name;
        std::string body;
        std::string statement;
    } cases[] = {
        { "NoStatement", bytes, std::string(128, '0') },
        { "BareSignature", bytes, test::DevelopmentSignature(bytes) },
        { "StatedAsAnotherFile", bytes, test::FileStatement(bytes, "Verup.exe", "1.1.0.1") },
        { "StatedAsAnotherVersion", bytes, test::FileStatement(bytes, "Mendor.dll", "1.1.0.2") },
        // The cap stops the body before it is whole, whatever it would say.
        { "LongerThanTheCap", std::string(CUpgradeClient::MaxComponentSize + 1, 'x'),
            test::FileStatement(bytes, "Mendor.dll", "1.1.0.1") },
    };
    for (const auto& c : cases) {
        messages.clear();
        m_site.SetPage("/GetCOMSoft.asp?id=5", c.body);
        m_site.SetPage("/GetCOMSoft.asp.sig?id=5", c.statement);
        CLateBoundObject verup;
        EXPECT_FALSE(CUpgradeClient::EnsureUpgradeComponent(verup)) << c.name;
        EXPECT_EQ(messages, std::vector<std::string> { "No Install Verup component,so can't Verup other soft!" })
            << c.name;
        EXPECT_FALSE(std::filesystem::exists(SystemDirectory() + "/Mendor.dll")) << c.name;
        EXPECT_FALSE(CanCreate("Mendor.Verup")) << c.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(SystemDirectory()))
        EXPECT_EQ(entry.path().filename().string().find("Mendor"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(UpgradeClientTest, AnOlderUpgradeComponentNeverReplacesTheInstalledOne)
{
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key whose secret half is not here";
    // The vendor signed the older probe once; it is offered where Mendor.dll is.
    const std::string path = SystemDirectory() + "/Probe.dll";
    std::filesystem::copy_file(PLINTH_MENDOR_NEW_PROBE, path);
    const std::string older = test::ReadFile(PLINTH_MENDOR_OLD_PROBE);
    m_site.SetPage("/old.dll", older);
    m_site.SetPage("/old.dll.sig", test::FileStatement(older, "Probe.dll", "1.0.0.3"));
    EXPECT_FALSE(CUpgradeClient::DownloadVerified(m_site.Url("/old.dll"), path));
    EXPECT_EQ(test::ReadFile(path), test::ReadFile(PLINTH_MENDOR_NEW_PROBE));
}

TEST_F(UpgradeClientTest, UpgradeComponentThatCannotBeDownloadedIsReportedInTheLanguageOfTheSystem)
{
    m_environment.Set("LC_ALL", "zh_CN.UTF-8");
    m_site.SetPage("/GetCOMSoft.asp?id=5", "not here", 404);
    EXPECT_EQ(CUpgradeClient::UpgradeSuite(), 0);
    EXPECT_EQ(messages, std::vector<std::string> { "没有安装升级组件,导致不能智能升级" });
}

TEST_F(UpgradeClientTest, RegistrationIsWaitedFor)
{
    // The registration program has ended (and registered) when the call returns.
    std::filesystem::copy_file(PLINTH_MENDOR_COMPONENT, SystemDirectory() + "/Mendor.dll");
    EXPECT_TRUE(CUpgradeClient::RegisterComponent(SystemDirectory() + "/Mendor.dll"));
    EXPECT_TRUE(CanCreate("Mendor.Verup"));
    EXPECT_FALSE(CUpgradeClient::RegisterComponent(SystemDirectory() + "/NoSuch.dll"));
}

TEST_F(UpgradeClientTest, EverythingCurrentShowsThatNothingNeedsWork)
{
    ASSERT_TRUE(RegisterFile(PLINTH_MENDOR_COMPONENT));
    ASSERT_TRUE(RegisterFile(PLINTH_CURRENT_SUITE));
    EXPECT_EQ(CUpgradeClient::UpgradeSuite(), 0);
    EXPECT_EQ(messages, std::vector<std::string> { "No component to Verup!" });
}

TEST_F(UpgradeClientTest, EmptyAnswerOfTheSiteLeavesTheBackgroundCheckSilent)
{
    ASSERT_TRUE(RegisterFile(PLINTH_MENDOR_COMPONENT));
    m_site.SetPage("/Verup/VerupPlinth.asp", "");
    int anything = 1;
    EXPECT_EQ(UpgradeCheckThread(&anything), 0u);
    EXPECT_EQ(m_site.Requests("/Verup/VerupPlinth.asp"), 1);
    EXPECT_EQ(CUpgradeClient::CheckServerUpgrade(m_site.Url("/Verup/VerupPlinth.asp")), 0);
    EXPECT_TRUE(messages.empty());
    // Without a starter the thread asks nothing.
    EXPECT_EQ(UpgradeCheckThread(nullptr), 0u);
    EXPECT_EQ(m_site.Requests("/Verup/VerupPlinth.asp"), 2);
    EXPECT_EQ(CUpgradeClient::CheckServerUpgrade(""), 0);
}

TEST_F(UpgradeClientTest, SiteThatDoesNotAnswerLeavesTheBackgroundCheckSilent)
{
    ASSERT_TRUE(RegisterFile(PLINTH_MENDOR_COMPONENT));
    m_environment.Set("PLINTH_SITE_URL", "http://127.0.0.1:9");
    CUpgradeCheckThread::Start(this);
    EXPECT_TRUE(CUpgradeCheckThread::WaitForUpgradeChecks(60000));
    EXPECT_TRUE(messages.empty());
}

} // namespace
