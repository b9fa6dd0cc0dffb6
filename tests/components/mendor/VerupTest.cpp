// Mendor.Verup through its real contract: Mendor.dll registered with regsvr in
// a fresh suite root, created by ProgID and called by member name.

#include "platform/automation/LateBoundObject.h"
#include "platform/base/CodePage.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "platform/system/ModuleFileName.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"
#include "tests/support/upgrade/ClassRoot.h"
#include "tests/support/upgrade/UpgradeFixture.h"

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The class id under which the probe registers itself through regsvr.
constexpr const char* ProbeClassId = "0B5E1D2C-3A4F-4B6E-9C8D-7E6F5A4B3C2D";
// The class id that Mendor.dll registers for Mendor.Verup.
constexpr const char* VerupClassId = "9E526F70-B183-42A4-9EC5-60718293A4B5";
// The English text GetVerupXMLEx reports when nothing is left to do; the other reasons are
// compared exactly as the component writes them.
const std::string NoNeed = "No need to Verup !";
const std::string NothingToUpgrade = "没有需要升级的组件!";
const std::string BadRoot = "XML的头标签错误!";
const std::string EmptyXml = "XML为空!";
const std::string UpdaterDownloadFailed = "不能访问网络,导致不能升级!";
const std::string NotSigned = "升级信息或升级程序没有厂商的签名,不能升级!";
const std::string OlderDescription = "升级信息比已经接受过的升级信息旧,不能升级!";

// Each test starts with Mendor.dll and the probe registered through regsvr, a current updater
// installed, and a fresh Mendor.Verup object created by ProgID.
class VerupTest : public test::UpgradeFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(test::RegisterWithRegsvr(PLINTH_REGSVR, PLINTH_MENDOR_COMPONENT), 0);
        ASSERT_EQ(test::RegisterWithRegsvr(PLINTH_REGSVR, PLINTH_MENDOR_OLD_PROBE), 0);
        InstallUpdater(PLINTH_MENDOR_RECORDING_UPDATER); // 1.0.0.7: no download unless a test asks
        ASSERT_TRUE(m_verup.Create("Mendor.Verup", CLateBoundObject::CallerContext));
    }

    // The method's result as the caller sees it; fails the test when the call fails.
    template <typename... Arguments> const VARIANT& Call(const char* name, Arguments... arguments)
    {
        // Zero-initialised, so its vt is VT_EMPTY, and the type checks in Text and Bool fail
        // instead of reading garbage when a call returned nothing.
        static const VARIANT failed {};
        VARIANT* result = m_verup.InvokeMethod(name, arguments...);
        EXPECT_NE(result, nullptr) << name;
        // Both a missing result and a result other than S_OK fail the test, with the member's name
        // attached.
        EXPECT_EQ(m_verup.LastResult(), S_OK) << name;
        return result ? *result : failed;
    }

    template <typename... Arguments> std::string Text(const char* name, Arguments... arguments)
    {
        const VARIANT& result = Call(name, arguments...);
        EXPECT_EQ(result.vt, VT_BSTR) << name;
        // A non-string result becomes a placeholder text, so the comparison that follows fails
        // with it in view.
        return result.vt == VT_BSTR ? automation::BstrToAnsi(result.bstrVal) : "<not a string>";
    }

    // The 16-bit value itself, so that a true of -1 shows.
    template <typename... Arguments> int Bool(const char* name, Arguments... arguments)
    {
        const VARIANT& result = Call(name, arguments...);
        EXPECT_EQ(result.vt, VT_BOOL) << name;
        // The tests below expect 1 for true, so the raw value is checked, not just its truth.
        return result.boolVal;
    }

    // Reading the error text does not clear it, so tests may read it more than once.
    std::string LastError() { return Text("GetLastError"); }

    CLateBoundObject m_verup;
};

// Registration writes both ProgIDs with CurVer linking them, the CLSID key with its ProgIDs,
// server path and type library, the type library entry, and the IVerup interface.
TEST_F(VerupTest, RegistrationWritesTheClassAndItsProgIds)
{
    const std::string clsid = std::string("CLSID\\{") + VerupClassId + "}";
    EXPECT_EQ(test::ClassRootDefault("Mendor.Verup.1"), "Verup Class");
    EXPECT_EQ(test::ClassRootDefault("Mendor.Verup.1\\CLSID"), std::string("{") + VerupClassId + "}");
    EXPECT_EQ(test::ClassRootDefault("Mendor.Verup"), "Verup Class");
    EXPECT_EQ(test::ClassRootDefault("Mendor.Verup\\CLSID"), std::string("{") + VerupClassId + "}");
    EXPECT_EQ(test::ClassRootDefault("Mendor.Verup\\CurVer"), "Mendor.Verup.1");
    EXPECT_EQ(test::ClassRootDefault(clsid), "Verup Class");
    EXPECT_EQ(test::ClassRootDefault(clsid + "\\ProgID"), "Mendor.Verup.1");
    EXPECT_EQ(test::ClassRootDefault(clsid + "\\VersionIndependentProgID"), "Mendor.Verup");
    EXPECT_EQ(test::ClassRootDefault(clsid + "\\Programmable"), "");
    EXPECT_EQ(test::ClassRootDefault(clsid + "\\InprocServer32"), fs::canonical(PLINTH_MENDOR_COMPONENT).string());
    EXPECT_EQ(test::ClassRootDefault(clsid + "\\TypeLib"), "{AF637081-C294-43B5-AFD6-718293A4B5C6}");
    const std::string library = "TypeLib\\{AF637081-C294-43B5-AFD6-718293A4B5C6}\\1.0";
    EXPECT_EQ(test::ClassRootDefault(library), "Mendor 1.0 Type Library");
    EXPECT_EQ(test::ClassRootDefault(library + "\\0\\win32"), fs::canonical(PLINTH_MENDOR_COMPONENT).string());
    const std::string iface = "Interface\\{B0748192-D3A5-44C6-80E7-8293A4B5C6D7}";
    EXPECT_EQ(test::ClassRootDefault(iface), "IVerup");
    EXPECT_EQ(test::ClassRootDefault(iface + "\\TypeLib"), "{AF637081-C294-43B5-AFD6-718293A4B5C6}");

    // ThreadingModel is a named value, not a key default, so it is read directly; the zeroed
    // buffer keeps the text terminated.
    HKEY server = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_CLASSES_ROOT, (clsid + "\\InprocServer32").c_str(), 0, KEY_READ, &server), ERROR_SUCCESS);
    char model[32] = {};
    DWORD size = sizeof model;
    EXPECT_EQ(RegQueryValueExA(server, "ThreadingModel", nullptr, nullptr, reinterpret_cast<BYTE*>(model), &size),
        ERROR_SUCCESS);
    RegCloseKey(server);
    EXPECT_STREQ(model, "Apartment");

    // The component's own version reads with commas, as the probe's does.
    EXPECT_EQ(Text("GetCOMVersion", "Mendor.Verup"), "1,1,0,1");
}

// names holds the member and then its arguments; GetIDsOfNames must answer the member's DISPID
// followed by 0, 1, and so on for the arguments.
struct MemberCase {
    DISPID id;
    std::vector<std::u16string> names; // the member, then its arguments in order
};

TEST_F(VerupTest, MembersHaveTheirIdsAndArgumentsInOrder)
{
    const MemberCase members[] = {
        { 2, { u"IsVerup", u"strProgID", u"strNewVersion" } },
        { 3, { u"IsVerupExe", u"strEXEPath", u"strOldVersion" } },
        { 4, { u"AddVerup", u"strProgID", u"strNewVersion", u"bstrDownloadURL" } },
        { 5, { u"AddVerupExe", u"strEXEPath", u"strNewVersion", u"bstrDownloadURL" } },
        { 6, { u"GetVerupXML" } },
        { 7, { u"GetCOMPath", u"strProgID" } },
        { 8, { u"IsInstallCOM", u"strProgID" } },
        { 9, { u"GetCOMVersion", u"strProgID" } },
        { 10, { u"GetEXEVersion", u"strEXEPath" } },
        { 11, { u"GetVerupXMLEx", u"strVerupXML" } },
        { 12, { u"Verup", u"strVerupVersion", u"strVerupURL" } },
        { 13, { u"GetCOMPathFromClsID", u"strClassId" } },
        { 14, { u"RemoveAll" } },
        { 15, { u"UpdateSoft", u"bstrXML" } },
        { 16, { u"AddVerupEx", u"bstrXML" } },
        { 17, { u"GetLastError" } },
        { 18, { u"HttpGetText", u"strURL" } },
    };
    // The object reports exactly as many functions as the table has, 17.
    EXPECT_EQ(m_verup.FunctionCount(), static_cast<LONG>(std::size(members)));
    for (const MemberCase& member : members) {
        // A copy, because GetIDsOfNames takes writable name pointers.
        std::vector<std::u16string> names = member.names;
        std::vector<LPOLESTR> pointers;
        for (std::u16string& name : names)
            pointers.push_back(name.data());
        // Prefilled with DISPID_UNKNOWN so that a name left unresolved shows in the comparison.
        std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
        EXPECT_EQ(m_verup.Dispatch()->GetIDsOfNames(
                      IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()), LOCALE_USER_DEFAULT, ids.data()),
            S_OK);
        // For AddVerup the expected list is 4, 0, 1, 2.
        std::vector<DISPID> expected { member.id };
        for (DISPID position = 0; position + 1 < static_cast<DISPID>(names.size()); ++position)
            expected.push_back(position);
        EXPECT_EQ(ids, expected) << base::Utf16ToUtf8(member.names.front());
    }
}

struct OfferCase {
    const char* offered;
    int newer;
};

TEST_F(VerupTest, IsVerupComparesTheOfferWithTheInstalledComponent)
{
    const OfferCase offers[] = { { "1.0.0.3", 0 }, { "1.0.0.4", 1 }, { "1.0", 0 }, { "1.0.0.65536", 0 }, { "2", 1 } };
    for (const OfferCase& offer : offers)
        EXPECT_EQ(Bool("IsVerup", "Probe.Widget", offer.offered), offer.newer) << offer.offered;
    // Nothing installed reads as 0.0.0.0.
    EXPECT_EQ(Bool("IsVerup", "Probe.Missing", "0.0.0.1"), 1);
    EXPECT_EQ(Bool("IsVerup", "Probe.Missing", "0.0.0.0"), 0);
    EXPECT_EQ(Bool("IsVerup", "Probe.Missing", ""), 0);
}

TEST_F(VerupTest, IsVerupExeAsksWhetherTheFileIsNewer)
{
    EXPECT_EQ(Bool("IsVerupExe", PLINTH_MENDOR_OLD_PROBE, "1.0.0.2"), 1);
    EXPECT_EQ(Bool("IsVerupExe", PLINTH_MENDOR_OLD_PROBE, "1.0.0.3"), 0);
    EXPECT_EQ(Bool("IsVerupExe", PLINTH_MENDOR_OLD_PROBE, "1.1"), 0);
    EXPECT_EQ(Bool("IsVerupExe", "/no/such/file", ""), 1);
    EXPECT_EQ(Bool("IsVerupExe", "/no/such/file", "0.0.0.1"), 0);
}

TEST_F(VerupTest, ServerPathsAndVersions)
{
    const std::string probe = fs::canonical(PLINTH_MENDOR_OLD_PROBE).string();
    EXPECT_EQ(Text("GetCOMPath", "Probe.Widget.1"), probe);
    EXPECT_EQ(Text("GetCOMPath", "Probe.Missing"), "");
    EXPECT_EQ(Text("GetCOMVersion", "Probe.Widget"), "1,0,0,3");
    EXPECT_EQ(Text("GetCOMVersion", "Probe.Missing"), "0.0.0.0");
    EXPECT_EQ(Text("GetEXEVersion", PLINTH_MENDOR_RECORDING_UPDATER), "1,0,0,7");
    EXPECT_EQ(Text("GetEXEVersion", "/no/such/file"), "0.0.0.0");
    EXPECT_EQ(Text("GetEXEVersion", ""), "0.0.0.0");
}

TEST_F(VerupTest, GetCOMPathFollowsCurVerWhenTheProgIdHasNoClass)
{
    // With Probe.Widget's own CLSID gone, the lookup has to go through CurVer to Probe.Widget.1.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, "Probe.Widget\\CLSID"), ERROR_SUCCESS);
    EXPECT_EQ(test::ClassRootDefault("Probe.Widget\\CurVer"), "Probe.Widget.1");
    EXPECT_EQ(Text("GetCOMPath", "Probe.Widget"), fs::canonical(PLINTH_MENDOR_OLD_PROBE).string());
}

TEST_F(VerupTest, GetCOMPathFromClsIDWithAndWithoutBraces)
{
    const std::string probe = fs::canonical(PLINTH_MENDOR_OLD_PROBE).string();
    EXPECT_EQ(Text("GetCOMPathFromClsID", (std::string("{") + ProbeClassId + "}").c_str()), probe);
    EXPECT_EQ(Text("GetCOMPathFromClsID", ProbeClassId), probe);
    // Braces are optional, but blanks around the id are not trimmed, so the padded form finds
    // nothing; an unregistered id also gives an empty path.
    EXPECT_EQ(Text("GetCOMPathFromClsID", (std::string(" {") + ProbeClassId + "} ").c_str()), "");
    EXPECT_EQ(Text("GetCOMPathFromClsID", "00000000-0000-0000-0000-000000000009"), "");
}

TEST_F(VerupTest, IsInstallCOMCreatesTheComponent)
{
    EXPECT_EQ(Bool("IsInstallCOM", "Probe.Widget"), 1);
    EXPECT_EQ(Bool("IsInstallCOM", "Mendor.Verup"), 1);
    EXPECT_EQ(Bool("IsInstallCOM", "Probe.Missing"), 0);
    // Registered, but its file is gone.
    test::RegisterInprocClass("Probe.Broken", "00000000-0000-0000-0000-0000000000B0", "/no/such/Broken.dll");
    // So a registry entry alone is not enough for a 1.
    EXPECT_EQ(Bool("IsInstallCOM", "Probe.Broken"), 0);
}

// A failed fetch, including a bare scheme, leaves an empty result and a reason that stays until
// the next call sets or clears it.
TEST_F(VerupTest, HttpGetText)
{
    m_site.SetPage("/news.asp", "新闻 news");
    m_site.SetPage("/missing.asp", "gone", 404);
    EXPECT_EQ(Text("HttpGetText", m_site.Url("/news.asp").c_str()), "新闻 news");
    EXPECT_EQ(LastError(), "");

    EXPECT_EQ(Text("HttpGetText", m_site.Url("/missing.asp").c_str()), "");
    EXPECT_EQ(LastError(), "不能访问网络,导致不能获得URL内容!");
    EXPECT_EQ(LastError(), "不能访问网络,导致不能获得URL内容!"); // reading it does not clear it

    EXPECT_EQ(Text("HttpGetText", "http://"), "");
    EXPECT_EQ(LastError(), "不能访问网络,导致不能获得URL内容!");

    // Without the scheme nothing is fetched and the error text is cleared.
    EXPECT_EQ(Text("HttpGetText", m_site.Url("/news.asp").substr(7).c_str()), "");
    EXPECT_EQ(LastError(), "");
    // The scheme is recognised after leading blanks and in either letter case.
    EXPECT_EQ(Text("HttpGetText", ("  HTTP://" + m_site.Url("/news.asp").substr(7)).c_str()), "新闻 news");
}

TEST_F(VerupTest, GetVerupXMLListsWhatNeedsWork)
{
    EXPECT_EQ(Text("GetVerupXML"), "");
    EXPECT_EQ(Bool("AddVerup", "Probe.Widget", "1.0.0.4", "http://site/Probe.dll"), 1);
    EXPECT_EQ(Bool("AddVerup", "Probe.Widget", "1.0.0.3", "http://site/Probe.dll"), 1);
    EXPECT_EQ(Bool("AddVerup", "Probe.Missing", "1.0", "http://site/Missing.dll"), 1);
    EXPECT_EQ(Bool("AddVerupExe", PLINTH_MENDOR_OLD_PROBE, "1.0.1", "http://site/Plinth"), 1);
    EXPECT_EQ(Bool("AddVerupExe", PLINTH_MENDOR_OLD_PROBE, "1.0.0.3", "http://site/Plinth"), 1);
    const std::string oldProbe = PLINTH_MENDOR_OLD_PROBE;
    // An installed component is listed as Verup and a missing one as Install; COM lines carry
    // DllRegisterServer='yes', and every line ends with CRLF.
    const std::string lines = "<COM Type='Verup' DllRegisterServer='yes' ProgID='Probe.Widget' NewVersion='1.0.0.4' "
                              "DownloadURL='http://site/Probe.dll' />\r\n"
                              "<COM Type='Install' DllRegisterServer='yes' ProgID='Probe.Missing' NewVersion='1.0' "
                              "DownloadURL='http://site/Missing.dll' />\r\n"
                              "<EXE Type='Verup' FileName='"
        + oldProbe
        + "' NewVersion='1.0.1' "
          "DownloadURL='http://site/Plinth' />\r\n";
    EXPECT_EQ(Text("GetVerupXML"), lines);
    EXPECT_EQ(Text("GetVerupXML"), lines); // the list is read, not used up
    Call("RemoveAll");
    EXPECT_EQ(Text("GetVerupXML"), "");
}

TEST_F(VerupTest, VerupAndAddVerupExAcceptTheirArgumentsOnly)
{
    // Both members refuse: nothing is added to the list and the updater address is never
    // requested.
    EXPECT_EQ(Bool("Verup", "9.9.9.9", m_site.Url("/GetComSoft.asp?id=0").c_str()), 0);
    EXPECT_EQ(Bool("AddVerupEx", "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>"), 0);
    EXPECT_EQ(Text("GetVerupXML"), "");
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 0);
}

TEST_F(VerupTest, GetVerupXMLExFiltersOrSaysNoNeed)
{
    const std::string description = "<verup StopVerup='yes'>\r\n"
                                    "<AutoRun FileName='/opt/Plinth' Param='' />\r\n"
                                    "<COM ProgID='Probe.Widget' NewVersion='1.0.0.3' />\r\n"
                                    "<com ProgID='Probe.Widget' NewVersion='1.0.0.4' />\r\n"
                                    "<COM ProgID='Probe.Missing' ClassID='{"
        + std::string(ProbeClassId)
        + "}' NewVersion='1.0.0.3' />\r\n"
          "</verup>";
    EXPECT_EQ(Text("GetVerupXMLEx", description.c_str()),
        "<verup StopVerup='yes'>\r\n"
        "<AutoRun FileName='/opt/Plinth' Param='' />\r\n"
        "<com ProgID='Probe.Widget' NewVersion='1.0.0.4' />\r\n"
        "</verup>");
    EXPECT_EQ(LastError(), "");

    // A description with nothing left, a root other than Verup and an empty text all give an empty
    // result with the same NoNeed reason.
    const char* nothing[] = { "<Verup><COM ProgID='Probe.Widget' NewVersion='1.0'/></Verup>",
        "<Verup><AutoRun FileName='/opt/Plinth' Param=''/></Verup>", "<Other/>", "" };
    for (const char* text : nothing) {
        EXPECT_EQ(Text("GetVerupXMLEx", text), "") << text;
        EXPECT_EQ(LastError(), NoNeed) << text;
    }
}

TEST_F(VerupTest, GetVerupXMLExStillFiltersWhenTheUpdaterCannotBeFetched)
{
    fs::remove(UpdaterPath());
    const char* description = "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    // The description comes back whole, one download of the updater is tried, and only the reason
    // text shows that it failed.
    EXPECT_EQ(Text("GetVerupXMLEx", description), description);
    EXPECT_EQ(LastError(), UpdaterDownloadFailed);
    EXPECT_EQ(m_site.Requests("/GetComSoft.asp?id=0"), 1);
}

struct UpdateSoftFailure {
    const char* name;
    std::string argument;
    std::string error;
};

// A description given as text needs no signature, but one fetched from a URL does. The unsigned
// page fails with NotSigned, while the signed page without a Verup root gets as far as BadRoot. A
// bare scheme is taken as text, not as an address.
TEST_F(VerupTest, UpdateSoftFailuresSayWhyAndStartNothing)
{
    m_site.SetPage("/empty.asp", "");
    m_site.SetSignedDescription("/page.asp", "<html><body>no upgrade here</body></html>");
    m_site.SetPage("/unsigned.asp", "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>");
    const UpdateSoftFailure failures[] = {
        { "Empty", "", EmptyXml },
        { "UnreachableUrl", m_site.Url("/missing.asp"), "不能访问网络,导致不能获得升级信息!" },
        { "EmptyAnswer", m_site.Url("/empty.asp"), EmptyXml },
        { "PageWithoutRoot", m_site.Url("/page.asp"), BadRoot },
        { "UnsignedDescription", m_site.Url("/unsigned.asp"), NotSigned },
        { "SchemeAloneIsText", "http://", BadRoot },
        { "EverythingCurrent", "<Verup><COM ProgID='Probe.Widget' NewVersion='1.0.0.3'/></Verup>", NothingToUpgrade },
        { "OnlyAutoRun", "<Verup><AutoRun FileName='/opt/Plinth' Param=''/></Verup>", NothingToUpgrade },
    };
    for (const UpdateSoftFailure& failure : failures) {
        EXPECT_EQ(Bool("UpdateSoft", failure.argument.c_str()), 0) << failure.name;
        EXPECT_EQ(LastError(), failure.error) << failure.name;
    }
    // None of these failures leaves a handoff folder in the suite root.
    EXPECT_FALSE(fs::exists(m_root.Path() / "handoff"));
}

TEST_F(VerupTest, UpdateSoftFailsWhenTheUpdaterCannotBeFetched)
{
    fs::remove(UpdaterPath());
    // With no updater on disk and its download failing, UpdateSoft answers 0 and starts nothing.
    EXPECT_EQ(Bool("UpdateSoft", "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>"), 0);
    EXPECT_EQ(LastError(), UpdaterDownloadFailed);
    EXPECT_LE(m_site.Requests("/GetComSoft.asp?id=0"), 1); // one failed download is reason enough
    EXPECT_FALSE(fs::exists(m_root.Path() / "handoff"));
}

TEST_F(VerupTest, UpdateSoftHandsTheFilteredBytesToTheUpdater)
{
    m_site.SetSignedDescription("/Verup/VerupPlinth.asp",
        "<Verup StopVerup='yes'>\r\n"
        "<COM SoftName='探针' ProgID='Probe.Widget' NewVersion='1.0.0.3' />\r\n"
        "<COM SoftName='探针' ProgID='Probe.Widget' NewVersion='1.0.0.4' />\r\n"
        "</Verup>");
    const std::string filtered = "<Verup StopVerup='yes'>\r\n"
                                 "<COM SoftName='探针' ProgID='Probe.Widget' NewVersion='1.0.0.4' />\r\n"
                                 "</Verup>";
    EXPECT_EQ(Bool("UpdateSoft", m_site.Url("/Verup/VerupPlinth.asp").c_str()), 1);
    EXPECT_EQ(LastError(), "");
    // The recorded command line is the byte count of the filtered text, and the block holds those
    // bytes unchanged, the non-ASCII SoftName included.
    EXPECT_EQ(HandOffFile("command-line"), std::to_string(filtered.size()));
    EXPECT_EQ(HandOffFile("block-size"), std::to_string(filtered.size()));
    EXPECT_EQ(HandOffFile("block"), filtered);
}

// The program path a caller puts into a fetched description, however it
// spells it: as it is, escaped for markup, empty (too long for its buffer),
// with every character markup cares about, or longer than 260 bytes.
const char* const ProgramSpellings[] = { "/opt/R&D/Plinth", "/opt/R&amp;D/Plinth", "", "/opt/a'b&c<d>e\"f/Plinth",
    "/opt/0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789/Plinth" };

// Replaces every GetPlinthRunFileName() mark, 22 characters long, with the program text.
std::string WithProgram(std::string text, const std::string& program)
{
    for (std::size_t at; (at = text.find("GetPlinthRunFileName()")) != std::string::npos;)
        text.replace(at, 22, program);
    return text;
}

TEST_F(VerupTest, DescriptionsFetchedFromTheSiteNeedTheVendorsStatement)
{
    // As the designer does it: fetch, put its own path in, filter, hand over.
    const std::string text = "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/>"
                             "<AutoRun FileName='GetPlinthRunFileName()' Param='-platform vnc'/>"
                             "<EXE FileName='GetPlinthRunFileName()' NewVersion='9'/></Verup>";
    // The signed page carries a final CRLF, so its bytes match none of the unsigned pages' text.
    const std::string signedText = text + "\r\n";
    m_site.SetSignedDescription("/signed.asp", signedText);
    m_site.SetPage("/unsigned.asp", text);
    // Three forged signatures: a description statement for the text plus a blank, a bare
    // signature, and a file statement naming the page.
    m_site.SetPage("/tampered.asp", text);
    m_site.SetPage("/tampered.asp.sig", test::DescriptionStatement(text + " ", 1));
    m_site.SetPage("/bare.asp", text);
    m_site.SetPage("/bare.asp.sig", test::DevelopmentSignature(text));
    m_site.SetPage("/file.asp", text);
    m_site.SetPage("/file.asp.sig", test::FileStatement(text, "file.asp", "1.0.0.1"));
    for (const char* page : { "/unsigned.asp", "/tampered.asp", "/bare.asp", "/file.asp" }) {
        const std::string fetched = Text("HttpGetText", m_site.Url(page).c_str());
        ASSERT_EQ(fetched, text) << "the page itself is handed out: " << page;
        // Each spelling of the caller's path put into an unsigned fetch is refused by both members
        // with NotSigned.
        for (const std::string program : ProgramSpellings) {
            EXPECT_EQ(Text("GetVerupXMLEx", WithProgram(fetched, program).c_str()), "") << page << program;
            EXPECT_EQ(LastError(), NotSigned) << page << program;
            EXPECT_EQ(Bool("UpdateSoft", WithProgram(fetched, program).c_str()), 0) << page << program;
            EXPECT_EQ(LastError(), NotSigned) << page << program;
        }
        // The fetched text unchanged and the page URL are refused the same way.
        EXPECT_EQ(Bool("UpdateSoft", fetched.c_str()), 0) << page;
        EXPECT_EQ(Bool("UpdateSoft", m_site.Url(page).c_str()), 0) << page;
        EXPECT_EQ(LastError(), NotSigned) << page;
    }
    EXPECT_FALSE(fs::exists(m_root.Path() / "handoff"));

    const std::string fetched = Text("HttpGetText", m_site.Url("/signed.asp").c_str());
    // From the signed fetch every spelling is accepted, and the filter keeps every entry:
    // Probe.Missing is not installed, and the EXE offers 9 for a program that is not there.
    for (const std::string program : ProgramSpellings) {
        const std::string filtered = Text("GetVerupXMLEx", WithProgram(fetched, program).c_str());
        EXPECT_NE(LastError(), NotSigned) << program;
        // A path with an apostrophe breaks the markup: the text no longer reads as a description.
        if (program.find('\'') == std::string::npos) {
            EXPECT_EQ(filtered, WithProgram(signedText, program)) << program;
        }
    }
    // A description the caller wrote itself is its own business.
    EXPECT_EQ(Text("GetVerupXMLEx", "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>"),
        "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>");
}

TEST_F(VerupTest, AnOlderDescriptionIsRefusedOnceANewerWasAccepted)
{
    const std::string first = "<Verup><COM ProgID='Probe.Missing' NewVersion='2'/></Verup>";
    const std::string replayed = "<Verup><COM ProgID='Probe.Missing' NewVersion='1'/></Verup>";
    // The third argument orders the signed descriptions: after 20 has been accepted, 19 is refused
    // and 21 is accepted again.
    m_site.SetSignedDescription("/Verup/VerupPlinth.asp", first, 20);
    EXPECT_EQ(Text("GetVerupXMLEx", Text("HttpGetText", m_site.Url("/Verup/VerupPlinth.asp").c_str()).c_str()), first);
    EXPECT_EQ(Text("GetVerupXMLEx", Text("HttpGetText", m_site.Url("/Verup/VerupPlinth.asp").c_str()).c_str()), first)
        << "the same issue again is no older";

    // The site answers with a description signed long ago; another object of
    // the component remembers what this one accepted.
    m_site.SetSignedDescription("/Verup/VerupPlinth.asp", replayed, 19);
    m_verup.Clear();
    ASSERT_TRUE(m_verup.Create("Mendor.Verup", CLateBoundObject::CallerContext));
    const std::string fetched = Text("HttpGetText", m_site.Url("/Verup/VerupPlinth.asp").c_str());
    // The refusal holds both for the fetched text and for UpdateSoft given the URL, and nothing is
    // handed off.
    EXPECT_EQ(Text("GetVerupXMLEx", fetched.c_str()), "");
    EXPECT_EQ(LastError(), OlderDescription);
    EXPECT_EQ(Bool("UpdateSoft", m_site.Url("/Verup/VerupPlinth.asp").c_str()), 0);
    EXPECT_EQ(LastError(), OlderDescription);
    EXPECT_FALSE(fs::exists(m_root.Path() / "handoff"));

    // 21 is accepted although its entries are the ones refused under 19, so the order follows that
    // argument, not the entry versions.
    m_site.SetSignedDescription("/Verup/VerupPlinth.asp", replayed, 21);
    EXPECT_EQ(
        Text("GetVerupXMLEx", Text("HttpGetText", m_site.Url("/Verup/VerupPlinth.asp").c_str()).c_str()), replayed);
}

TEST_F(VerupTest, UpdateSoftEndToEndInstallsAndRegistersTheNewComponent)
{
    // The updater itself comes from the site, and regsvr from PATH.
    fs::remove(UpdaterPath());
    // The site serves a signed updater program and the signed new probe, and PATH gets the folder
    // holding regsvr.
    m_site.SetSignedFile("/GetComSoft.asp?id=0", PLINTH_VERUP_PROGRAM, "Verup.exe");
    m_site.SetSignedFile("/download/Probe.dll", PLINTH_MENDOR_NEW_PROBE, "Probe.dll");
    PutFolderOnPath(PLINTH_REGSVR);

    const std::string description = "<Verup DownloadURL='" + m_site.Url("/GetComSoft.asp?id=0")
        + "' NewVersion='1.0.0.7' StopVerup='yes'>\r\n"
          "<COM SoftName='Probe' ProgID='Probe.Widget' NewVersion='1.0.0.4' DownloadURL='"
        + m_site.Url("/download/Probe.dll")
        + "' InstallDir='GetSystemDirectory()\\Probe.dll' DllRegisterServer='yes' />\r\n"
          "<COM SoftName='Mendor' ProgID='Mendor.Verup' NewVersion='1.1.0.1' DownloadURL='"
        + m_site.Url("/download/Mendor.dll") + "' InstallDir='GetSystemDirectory()\\Mendor.dll' />\r\n" + "</Verup>";
    EXPECT_EQ(Bool("UpdateSoft", description.c_str()), 1);
    EXPECT_EQ(LastError(), "");
    // The downloaded updater is executable and reads 1.0.0.7.
    EXPECT_EQ(access(UpdaterPath().c_str(), X_OK), 0);
    EXPECT_EQ(Text("GetEXEVersion", UpdaterPath().c_str()), "1,0,0,7");

    // GetSystemDirectory()\\Probe.dll in InstallDir ends up as Probe.dll in the system folder,
    // joined with a slash.
    const std::string installed = SystemDirectory() + "/Probe.dll";
    // Installation may finish after UpdateSoft returns, so the path is polled every 50 ms, at most
    // 1200 times, about a minute.
    for (int waited = 0; Text("GetCOMPath", "Probe.Widget") != installed && waited < 1200; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Text("GetCOMPath", "Probe.Widget"), installed);
    EXPECT_EQ(Text("GetCOMVersion", "Probe.Widget"), "1,0,0,4");
    EXPECT_EQ(test::ReadFile(installed), test::ReadFile(PLINTH_MENDOR_NEW_PROBE));
    EXPECT_EQ(m_site.Requests("/download/Mendor.dll"), 0); // Mendor is current: filtered out
}

} // namespace
