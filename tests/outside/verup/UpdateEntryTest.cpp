/*
 * Tests ReadDescription, which turns upgrade description XML into UpdateDescription entries. The
 * first test shows that element names match whatever their letter case (verup, exe, Com, COM). It
 * also shows that AutoRun, EXE and COM elements become entries in document order while others such
 * as Note are passed over, and how Label names each entry. The second test shows that text with no
 * Verup root is refused with a fixed message.
 */
#include "outside/verup/UpdateDescription.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadDescriptionTest, ReadsEntriesInOrderAndPassesOverOthers)
{
    // Only the root's children are checked; the root's own attributes are not read back here.
    const std::string text
        = "<?xml version='1.0' encoding='gb2312'?>\r\n"
          "<verup DownloadURL='http://127.0.0.1:1/u' NewVersion='1.0.0.7' StopVerup='yes'>\r\n"
          "<AutoRun FileName='/opt/Plinth' Param='-x &quot;a b&quot;' />\r\n"
          "<exe Type='Verup' SoftName='Plinth' FileName='/opt/Plinth' NewVersion='1.2.0.3' "
          "DownloadURL='http://127.0.0.1:1/p' InstallDir='/opt/Plinth' AfterVerupRun='/opt/Plinth' />\r\n"
          "<Note text='skipped'/>\r\n"
          "<Com SoftName='组件' ProgID='Kaldra.Setup' NewVersion='1.0.0.3' "
          "DownloadURL='http://127.0.0.1:1/k' InstallDir='GetSystemDirectory()\\Kaldra.dll' "
          "DllRegisterServer='Yes' />\r\n"
          "<COM ProgID='Pressel.Out' />\r\n"
          "</verup>";
    verup::UpdateDescription description;
    std::string error;
    ASSERT_TRUE(verup::ReadDescription(text, description, error));
    // Four of the five children become entries; Note is not one of them.
    ASSERT_EQ(description.entries.size(), 4u);

    const verup::UpdateEntry& run = description.entries[0];
    EXPECT_EQ(run.kind, verup::UpdateEntry::AutoRun);
    // The &quot; entities come back as plain quotes.
    EXPECT_EQ(run.param, "-x \"a b\"");
    // Label joins the kind's word with a name: the FileName for AutoRun, the SoftName for EXE and
    // COM, and the ProgID when a COM has no SoftName, as entries[3] shows.
    EXPECT_EQ(run.Label(), "AutoRun /opt/Plinth");

    const verup::UpdateEntry& program = description.entries[1];
    EXPECT_EQ(program.kind, verup::UpdateEntry::Program);
    EXPECT_EQ(program.fileName, "/opt/Plinth");
    EXPECT_EQ(program.afterRun, "/opt/Plinth");
    EXPECT_EQ(program.downloadUrl, "http://127.0.0.1:1/p");
    EXPECT_EQ(program.Label(), "EXE Plinth");

    const verup::UpdateEntry& component = description.entries[2];
    EXPECT_EQ(component.kind, verup::UpdateEntry::Component);
    EXPECT_EQ(component.progId, "Kaldra.Setup");
    EXPECT_EQ(component.installDir, "GetSystemDirectory()\\Kaldra.dll");
    // DllRegisterServer='Yes' reads as true; without the attribute, as in entries[3], it is false.
    EXPECT_TRUE(component.registerServer);
    EXPECT_EQ(component.Label(), "COM 组件");

    EXPECT_FALSE(description.entries[3].registerServer);
    EXPECT_EQ(description.entries[3].Label(), "COM Pressel.Out");
}

TEST(ReadDescriptionTest, TextWithoutVerupRootIsRefused)
{
    // An empty text, another root, an unclosed Verup root and plain text all give the same start
    // of error.
    const char* texts[] = { "", "<Other/>", "<Verup><COM ProgID='x'/>", "plain text" };
    for (const char* text : texts) {
        verup::UpdateDescription description;
        std::string error;
        EXPECT_FALSE(verup::ReadDescription(text, description, error)) << text;
        EXPECT_TRUE(error.starts_with("the upgrade description has no Verup root")) << error;
    }
}

} // namespace
