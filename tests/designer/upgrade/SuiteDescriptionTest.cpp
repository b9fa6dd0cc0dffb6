#include "designer/upgrade/SuiteDescription.h"

#include "designer/upgrade/UpgradeClient.h"

#include "common/markup/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SuiteDescription, DescriptionLinesAsTheSuiteOffersThem)
{
    std::string expected = "<Verup DownloadURL='http://site/GetComSoft.asp?id=0' NewVersion='1.0.0.7' "
                           "StopVerup='yes'>\r\n"
                           "<AutoRun FileName='/opt/Plinth' Param='' />\r\n"
                           "<EXE Type='Verup' SoftName='Plinth' NewVersion='1.2.0.3' FileName='/opt/Plinth' "
                           "DownloadURL='http://site/download/PlinthA.exe' InstallDir='/opt/Plinth' "
                           "AfterVerupRun='/opt/Plinth' />\r\n"
                           "<COM Type='Verup' SoftName='Tessel' ProgID='Tessel.Tessel' NewVersion='1.1.6.2' "
                           "DownloadURL='http://site/Tessel/Tessel.dll' InstallDir='GetSystemDirectory()\\Tessel.dll' "
                           "DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Facet' ProgID='Facet.CellProperty' NewVersion='1.0.0.3' "
                           "DownloadURL='http://site/download/Facet.dll' InstallDir='GetSystemDirectory()\\Facet.dll' "
                           "DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Kaldra' ProgID='Kaldra.Setup' NewVersion='1.0.0.3' "
                           "DownloadURL='http://site/download/Kaldra.dll' "
                           "InstallDir='GetSystemDirectory()\\Kaldra.dll' DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Pressel' ProgID='Pressel.Out' NewVersion='1.0.0.2' "
                           "DownloadURL='http://site/download/Pressel.dll' "
                           "InstallDir='GetSystemDirectory()\\Pressel.dll' DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Querist' ProgID='Querist.SQLEditor' NewVersion='1.0.0.2' "
                           "DownloadURL='http://site/download/Querist.dll' "
                           "InstallDir='GetSystemDirectory()\\Querist.dll' DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Quillon' ProgID='Quillon.Editor' NewVersion='1.1.0.3' "
                           "DownloadURL='http://site/download/Quillon.dll' "
                           "InstallDir='GetSystemDirectory()\\Quillon.dll' DllRegisterServer='yes' />\r\n"
                           "<COM SoftName='Mendor' ProgID='Mendor.Verup' NewVersion='1.1.0.1' "
                           "DownloadURL='http://site/download/Mendor.dll' "
                           "InstallDir='GetSystemDirectory()\\Mendor.dll' DllRegisterServer='yes' />\r\n"
                           "</Verup>";
    EXPECT_EQ(CSuiteDescription::Build("http://site", "/opt/Plinth"), expected);
}

TEST(SuiteDescription, ValuesFromOutsideAreReadBackAsTheyWere)
{
    // A path with an apostrophe or an ampersand and a site address with a
    // query must not end or break the attribute they stand in.
    const std::string program = "/home/o'neil/R&D <x>/Plinth";
    const std::string site = "http://site/a?b=1&c='2'";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(CSuiteDescription::Build(site, program).c_str())) << doc.GetError();
    ASSERT_TRUE(doc.FindElement("Verup"));
    EXPECT_EQ(doc.GetAttribute("DownloadURL"), site + "/GetComSoft.asp?id=0");
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement("AutoRun"));
    EXPECT_EQ(doc.GetAttribute("FileName"), program);
    ASSERT_TRUE(doc.FindElement("EXE"));
    for (const char* name : { "FileName", "InstallDir", "AfterVerupRun" })
        EXPECT_EQ(doc.GetAttribute(name), program) << name;
    EXPECT_EQ(doc.GetAttribute("DownloadURL"), site + "/download/PlinthA.exe");
}

TEST(SuiteDescription, DeclarationsDifferFromTheDescriptionWhereTheSuiteSaysSo)
{
    std::vector<SuiteDeclaration> declared = CSuiteDescription::Declarations("http://site", "/opt/Plinth");
    ASSERT_EQ(declared.size(), 7u);
    EXPECT_TRUE(declared[0].program);
    EXPECT_EQ(declared[0].progIdOrPath, "/opt/Plinth");
    EXPECT_EQ(declared[0].version, "1.2.0.3");
    EXPECT_EQ(declared[0].downloadUrl, "http://site/download/PlinthA.exe");
    std::vector<std::pair<std::string, std::string>> components;
    for (size_t i = 1; i < declared.size(); ++i) {
        EXPECT_FALSE(declared[i].program);
        components.emplace_back(declared[i].progIdOrPath, declared[i].version);
    }
    EXPECT_EQ(components,
        (std::vector<std::pair<std::string, std::string>> { { "Tessel.Tessel", "1.1.6.2" },
            { "Facet.CellProperty", "1.0.0.3" }, { "Kaldra.Setup", "1.0.0.4" }, { "Pressel.Out", "1.0.0.2" },
            { "Querist.SQLEditor", "1.1.0.1" }, { "Mendor.Verup", "1.1.0.1" } }));
}

struct ExpandCase {
    const char* name;
    const char* text;
    const char* program;
    const char* expected;
};

class ExpandRunFileNameTest : public testing::TestWithParam<ExpandCase> { };

TEST_P(ExpandRunFileNameTest, EveryPlaceholderBecomesTheProgram)
{
    EXPECT_EQ(CUpgradeClient::ExpandRunFileName(GetParam().text, GetParam().program), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpandRunFileNameTest,
    testing::Values(ExpandCase { "None", "<Verup/>", "/p", "<Verup/>" },
        ExpandCase { "Several",
            "<EXE FileName='GetPlinthRunFileName()' InstallDir='GetPlinthRunFileName()' "
            "AfterVerupRun='GetPlinthRunFileName()'/>",
            "/opt/Plinth", "<EXE FileName='/opt/Plinth' InstallDir='/opt/Plinth' AfterVerupRun='/opt/Plinth'/>" },
        ExpandCase { "Adjacent", "GetPlinthRunFileName()GetPlinthRunFileName()", "x", "xx" },
        ExpandCase {
            "CaseMatters", "getplinthrunfilename() GetPlinthRunFileName()", "/p", "getplinthrunfilename() /p" },
        ExpandCase { "ProgramHoldsThePlaceholder", "GetPlinthRunFileName()", "/GetPlinthRunFileName()/P",
            "/GetPlinthRunFileName()/P" },
        ExpandCase { "Apostrophe", "'GetPlinthRunFileName()'", "/o'neil/P", "'/o&apos;neil/P'" },
        ExpandCase { "Ampersand", "'GetPlinthRunFileName()'", "/R&D/P", "'/R&amp;D/P'" }),
    [](const testing::TestParamInfo<ExpandCase>& info) { return std::string(info.param.name); });

} // namespace
