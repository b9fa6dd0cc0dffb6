/*
 * Exercises CUpgradePlan against the site and suite root that UpgradeFixture prepares. FilterPlan
 * rewrites a Verup description in place, dropping COM and EXE entries whose offer is not newer
 * than what is installed, and gives a reason when nothing is left. It also takes the updater's
 * address and wanted version from the root's DownloadURL and NewVersion when they are not empty.
 * EnsureUpdater compares the installed updater with that wanted version and, when it is missing or
 * older, downloads a replacement that must carry the vendor's file statement and be no older than
 * wanted. FilterPlan also calls for the updater, but its answer does not depend on it.
 */
#include "components/mendor/UpgradePlan.h"

#include "tests/support/FileContent.h"
#include "tests/support/upgrade/ClassRoot.h"
#include "tests/support/upgrade/UpgradeFixture.h"

#include "common/upgrade/UpgradeSettings.h"
#include "platform/registry/Profile.h"
#include "tests/support/DevSigning.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The class id under which SetUp registers Probe.Widget.1, so a COM entry can find the probe
// through ClassID alone.
constexpr const char* ProbeClassId = "0B5E1D2C-3A4F-4B6E-9C8D-7E6F5A4B3C2D";
// Registered only as a CLSID key with an InprocServer32 default, with no ProgID pointing at it.
constexpr const char* NoProgIdClassId = "66666666-7777-8888-9999-AAAAAAAAAAAA";
// Reason texts the plan writes into its error string; the tests compare them exactly.
const std::string NothingToUpgrade = "没有需要升级的组件!";
const std::string BadRoot = "XML的头标签错误!";
const std::string DownloadFailed = "不能访问网络,导致不能升级!";
const std::string OlderUpdater = "升级程序的版本比需要的旧,不能升级!";
const std::string NotSigned = "升级信息或升级程序没有厂商的签名,不能升级!";

class UpgradePlanTest : public test::UpgradeFixture {
protected:
    void SetUp() override
    {
        test::RegisterInprocClass("Probe.Widget.1", ProbeClassId, PLINTH_MENDOR_OLD_PROBE);
        test::SetClassRootDefault(
            std::string("CLSID\\{") + NoProgIdClassId + "}\\InprocServer32", PLINTH_MENDOR_OLD_PROBE);
        InstallUpdater(PLINTH_MENDOR_RECORDING_UPDATER); // version 1.0.0.7: current
    }

    mendor::CUpgradePlan m_plan;
    // Receives the reason texts from FilterPlan and EnsureUpdater; some tests clear it first so
    // that a stale reason cannot pass.
    std::string m_lastError;
};

// An empty filtered means FilterPlan must return false and leave the description as given, with
// error holding the reason.
struct FilterCase {
    const char* name;
    std::string description;
    std::string filtered; // empty: nothing needs work
    std::string error;
};

const std::string OldProbe = PLINTH_MENDOR_OLD_PROBE;

const FilterCase FilterCases[] = {
    { "KeepsWhatNeedsWorkAndEveryOtherEntry",
        "<?xml version='1.0' encoding='gb2312'?>\r\n"
        "<Verup DownloadURL='' NewVersion='' StopVerup='yes'>\r\n"
        "<AutoRun FileName='/opt/Plinth' Param='' />\r\n"
        "<COM Type='Verup' ProgID='Probe.Widget.1' NewVersion='1.0.0.3' />\r\n"
        "<com ProgID='Probe.Widget.1' NewVersion='1.0.0.4' SoftName='&apos;x&apos;' />\r\n"
        "<Com ProgID='Probe.Missing' NewVersion='1.0.0.1' />\r\n"
        "<COM ProgID='Probe.Missing' NewVersion='0.0.0.0' />\r\n"
        "<COM ProgID='Probe.Missing' NewVersion='' />\r\n"
        "<COM ProgID='Probe.Missing' ClassID='{"
            + std::string(ProbeClassId)
            + "}' NewVersion='1.0.0.3' />\r\n"
              "<COM ProgID='Probe.Widget.1' ClassID='"
            + std::string(NoProgIdClassId)
            + "' NewVersion='1.0.0.3' />\r\n"
              "<Exe FileName='"
            + OldProbe
            + "' NewVersion='1.0.0.3' />\r\n"
              "<EXE FileName='/no/such/Plinth' NewVersion='1.0' AfterVerupRun='/no/such/Plinth'></EXE>\r\n"
              "<Other a='1'/>\r\n"
              "</Verup>\r\n",
        "<?xml version='1.0' encoding='gb2312'?>\r\n"
        "<Verup DownloadURL='' NewVersion='' StopVerup='yes'>\r\n"
        "<AutoRun FileName='/opt/Plinth' Param='' />\r\n"
        "<com ProgID='Probe.Widget.1' NewVersion='1.0.0.4' SoftName='&apos;x&apos;' />\r\n"
        "<Com ProgID='Probe.Missing' NewVersion='1.0.0.1' />\r\n"
        "<COM ProgID='Probe.Widget.1' ClassID='"
            + std::string(NoProgIdClassId)
            + "' NewVersion='1.0.0.3' />\r\n"
              "<EXE FileName='/no/such/Plinth' NewVersion='1.0' AfterVerupRun='/no/such/Plinth'></EXE>\r\n"
              "<Other a='1'/>\r\n"
              "</Verup>\r\n",
        "" },
    { "RootTagInAnyCase", "<VERUP><COM ProgID='Probe.Missing' NewVersion='1'/></VERUP>",
        "<VERUP><COM ProgID='Probe.Missing' NewVersion='1'/></VERUP>", "" },
    { "LastEntryRemovedWithItsBlanks",
        "<Verup><EXE FileName='/no/such' NewVersion='1'/> <COM ProgID='Probe.Widget.1' NewVersion='1.0.0.3'/> </Verup>",
        "<Verup><EXE FileName='/no/such' NewVersion='1'/> </Verup>", "" },
    { "EverythingCurrent",
        "<Verup><COM ProgID='Probe.Widget.1' NewVersion='1.0.0.3'/><EXE FileName='" + OldProbe
            + "' NewVersion='1.0'/></Verup>",
        "", NothingToUpgrade },
    { "OnlyAutoRun", "<Verup><AutoRun FileName='/opt/Plinth' Param=''/></Verup>", "", NothingToUpgrade },
    { "NoChild", "<Verup StopVerup='yes'></Verup>", "", NothingToUpgrade },
    { "EmptyRoot", "<Verup/>", "", NothingToUpgrade },
    { "NoVerupRoot", "<Upgrade><COM ProgID='Probe.Missing' NewVersion='1'/></Upgrade>", "", BadRoot },
    { "NotMarkup", "http://", "", BadRoot },
    { "Truncated", "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/>", "", BadRoot },
};

// Each FilterCase runs with a fresh fixture and is named after its name field.
class FilterPlanTest : public UpgradePlanTest, public testing::WithParamInterface<FilterCase> { };

TEST_P(FilterPlanTest, FiltersTheDescription)
{
    const FilterCase& c = GetParam();
    std::string description = c.description;
    EXPECT_EQ(m_plan.FilterPlan(description, m_lastError), !c.filtered.empty());
    EXPECT_EQ(description, c.filtered.empty() ? c.description : c.filtered);
    EXPECT_EQ(m_lastError, c.error);
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 0); // the updater is current
}

INSTANTIATE_TEST_SUITE_P(Descriptions, FilterPlanTest, testing::ValuesIn(FilterCases),
    [](const auto& info) { return std::string(info.param.name); });

// An empty description fails before any reason is chosen, so the earlier text survives.
TEST_F(UpgradePlanTest, EmptyDescriptionFailsWithoutAReason)
{
    std::string description;
    m_lastError = "earlier";
    EXPECT_FALSE(m_plan.FilterPlan(description, m_lastError));
    EXPECT_EQ(m_lastError, "earlier");
}

// The built-in address and version end in a blank that the plan keeps as it
// stands; it does no harm because both are trimmed where they are used.
TEST_F(UpgradePlanTest, UpdaterSettingsStartFromTheSiteWithATrailingBlankAndFollowTheRoot)
{
    EXPECT_EQ(m_plan.UpdaterUrl(), m_site.Url("/GetComSoft.asp?id=0 "));
    EXPECT_EQ(m_plan.UpdaterVersion(), "1.0.0.6 ");
    InstallUpdater(PLINTH_MENDOR_OLD_PROBE); // 1.0.0.3: older than "1.0.0.6 "
    m_site.SetSignedFile("/GetComSoft.asp?id=0", PLINTH_MENDOR_RECORDING_UPDATER, "Verup.exe");
    // The installed updater is older than wanted, so this call downloads the replacement with
    // exactly one request.
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 1);
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError)); // 1.0.0.7 now: current
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 1);

    // Once FilterPlan reads a root with DownloadURL and NewVersion, they replace the updater
    // settings.
    std::string description = "<Verup DownloadURL='" + m_site.Url("/updater") + "' NewVersion='1.0.0.7'>"
        + "<COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    EXPECT_TRUE(m_plan.FilterPlan(description, m_lastError));
    EXPECT_EQ(m_plan.UpdaterUrl(), m_site.Url("/updater"));
    EXPECT_EQ(m_plan.UpdaterVersion(), "1.0.0.7");

    // Empty attributes leave the settings as they are.
    description = "<Verup DownloadURL='' NewVersion=''><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    EXPECT_TRUE(m_plan.FilterPlan(description, m_lastError));
    EXPECT_EQ(m_plan.UpdaterUrl(), m_site.Url("/updater"));
    EXPECT_EQ(m_plan.UpdaterVersion(), "1.0.0.7");
}

TEST_F(UpgradePlanTest, MissingUpdaterIsDownloadedAndRunnable)
{
    // With no updater on disk, EnsureUpdater fetches it from the built-in address and stores the
    // bytes unchanged.
    fs::remove(UpdaterPath());
    m_site.SetSignedFile("/GetComSoft.asp?id=0", PLINTH_MENDOR_RECORDING_UPDATER, "Verup.exe");
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(m_lastError, "");
    EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_RECORDING_UPDATER));
    // The stored file must be executable for the calling user.
    EXPECT_EQ(access(UpdaterPath().c_str(), X_OK), 0);
}

TEST_F(UpgradePlanTest, UpdaterOlderThanWantedIsReplaced)
{
    InstallUpdater(PLINTH_MENDOR_OLD_PROBE); // version 1.0.0.3
    m_site.SetSignedFile("/GetComSoft.asp?id=0", PLINTH_MENDOR_RECORDING_UPDATER, "Verup.exe");
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 1);
    EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_RECORDING_UPDATER));

    // Current now: nothing more is fetched.
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 1);
}

TEST_F(UpgradePlanTest, FailedDownloadKeepsTheOldUpdaterAndSaysWhy)
{
    InstallUpdater(PLINTH_MENDOR_OLD_PROBE);
    // A 404 for the updater address counts as a failed download: the reason is DownloadFailed and
    // the old file stays byte for byte.
    m_site.SetPage("/GetComSoft.asp?id=0", "gone", 404);
    EXPECT_FALSE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(m_lastError, DownloadFailed);
    EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_OLD_PROBE));
}

TEST_F(UpgradePlanTest, UpdaterWithoutTheVendorsSignatureIsNotInstalled)
{
    const std::string updater = test::ReadFile(PLINTH_MENDOR_RECORDING_UPDATER); // version record 1.0.0.7
    // Every signature here fails: none published, a bare signature that states nothing, or a
    // statement naming other bytes, another file name, another version, or a description instead
    // of a file.
    const struct {
        const char* name;
        std::string signature; // empty: none published
    } cases[] = {
        { "Unsigned", "" },
        { "BareSignatureOfTheBytes", test::DevelopmentSignature(updater) },
        { "StatementOfOtherBytes", test::FileStatement(updater + "!", "Verup.exe", "1.0.0.7") },
        { "StatedAsAnotherFile", test::FileStatement(updater, "Pressel.dll", "1.0.0.7") },
        { "StatedAsAnotherVersion", test::FileStatement(updater, "Verup.exe", "1.0.0.8") },
        { "StatedAsADescription", test::DescriptionStatement(updater, 1) },
        { "NotAStatement", "Not found" },
    };
    // The old updater is put back on each pass, so a download that slipped through would show as
    // changed bytes.
    for (const auto& c : cases) {
        InstallUpdater(PLINTH_MENDOR_OLD_PROBE);
        m_site.SetFile("/GetComSoft.asp?id=0", PLINTH_MENDOR_RECORDING_UPDATER);
        // The signature is looked up at the updater address with .sig after the path; an empty
        // case answers 404.
        m_site.SetPage("/GetComSoft.asp.sig?id=0", c.signature, c.signature.empty() ? 404 : 200);
        EXPECT_FALSE(m_plan.EnsureUpdater(m_lastError)) << c.name;
        EXPECT_EQ(m_lastError, NotSigned) << c.name;
        EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_OLD_PROBE)) << c.name;
    }

    // Only the local setting lets an unsigned updater in.
    m_site.SetPage("/GetComSoft.asp.sig?id=0", "", 404);
    // AcceptUnsignedEntry set to 1 in Mendor's settings section lets an unsigned updater be
    // installed.
    registry::Profile::ForComponent("Mendor").WriteInt(upgrade::SettingsSection, upgrade::AcceptUnsignedEntry, 1);
    m_lastError.clear();
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError));
    EXPECT_EQ(test::ReadFile(UpdaterPath()), updater);
}

TEST_F(UpgradePlanTest, AnUpdaterOlderThanWantedOrInstalledIsNotInstalled)
{
    // Signed as it once was, the older file is still the vendor's.
    m_site.SetSignedFile("/GetComSoft.asp?id=0", PLINTH_MENDOR_NEW_PROBE, "Verup.exe"); // 1.0.0.4
    fs::remove(UpdaterPath());
    EXPECT_FALSE(m_plan.EnsureUpdater(m_lastError)) << "1.0.0.4 is older than the wanted 1.0.0.6";
    EXPECT_EQ(m_lastError, OlderUpdater);
    EXPECT_FALSE(fs::exists(UpdaterPath()));

    std::string description = "<Verup NewVersion='1.0.0.2'><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    InstallUpdater(PLINTH_MENDOR_RECORDING_UPDATER); // 1.0.0.7
    m_plan.FilterPlan(description, m_lastError);
    fs::remove(UpdaterPath());
    EXPECT_TRUE(m_plan.EnsureUpdater(m_lastError)) << "wanted is 1.0.0.2 now: " << m_lastError;
    EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_NEW_PROBE));

    description = "<Verup NewVersion='1.0.0.8'><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    InstallUpdater(PLINTH_MENDOR_RECORDING_UPDATER); // 1.0.0.7, older than wanted: a download is tried
    m_lastError.clear();
    m_plan.FilterPlan(description, m_lastError);
    EXPECT_EQ(m_lastError, OlderUpdater);
    EXPECT_EQ(test::ReadFile(UpdaterPath()), test::ReadFile(PLINTH_MENDOR_RECORDING_UPDATER));
}

TEST_F(UpgradePlanTest, ProgramEntryNamingAPipeIsFilteredWithoutWaiting)
{
    const std::string pipe = (m_root.Path() / "pipe").string();
    // mkfifo makes a named pipe; opening one for reading blocks until a writer appears, so reading
    // its version must not wait for that.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string description = "<Verup><EXE FileName='" + pipe + "' NewVersion='1.0.0.1'/></Verup>";
    EXPECT_TRUE(m_plan.FilterPlan(description, m_lastError)) << "a pipe has no version: it needs work";
}

TEST_F(UpgradePlanTest, FilterStillSucceedsWhenTheUpdaterCannotBeFetched)
{
    // Filtering succeeds with the updater gone and its download failing; only the reason text
    // tells of the failure.
    fs::remove(UpdaterPath());
    std::string description = "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    EXPECT_TRUE(m_plan.FilterPlan(description, m_lastError));
    EXPECT_EQ(m_lastError, DownloadFailed);
    EXPECT_FALSE(fs::exists(UpdaterPath()));
}

} // namespace
