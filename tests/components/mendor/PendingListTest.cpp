/*
 * Tests CPendingList and the line builders ComponentLine and ProgramLine. The list collects
 * components (ProgID, version, URL) and programs (path, version, URL) and turns the entries that
 * need work into COM and EXE lines. SetUp registers Probe.Widget.1 against the old probe binary,
 * and the cases show the list comparing that installed version with the offered one. Creatable
 * stands in for actually creating a component.
 */
#include "components/mendor/PendingList.h"

#include "common/markup/XmlDocument.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/upgrade/ClassRoot.h"

#include <gtest/gtest.h>

namespace {

// Class id used only for Probe.Widget.1's registration in SetUp.
constexpr const char* ProbeClassId = "0B5E1D2C-3A4F-4B6E-9C8D-7E6F5A4B3C2D";

class PendingListTest : public testing::Test {
protected:
    void SetUp() override { test::RegisterInprocClass("Probe.Widget.1", ProbeClassId, PLINTH_MENDOR_OLD_PROBE); }

    // Stands in for creating the component: only the ProgIDs named here can be made.
    static mendor::CPendingList::CanCreate Creatable(std::vector<std::string> progIds)
    {
        // The lambda captures its own copy of the list, so the predicate stays valid after the
        // argument is gone; ProgIDs must match exactly.
        return [progIds](const std::string& progId) {
            return std::find(progIds.begin(), progIds.end(), progId) != progIds.end();
        };
    }

    test::TempSuiteRoot m_root;
    mendor::CPendingList m_list;
};

TEST_F(PendingListTest, LinesEscapeTheirValuesAndReadBackWhole)
{
    mendor::UpgradeItem component { mendor::UpgradeItem::Component, {}, "A.B", "1.0.0.4", "http://h/a&b.dll" };
    // Apostrophe, angle brackets and double quotes in the path must be escaped, while the two raw
    // bytes must pass through unchanged.
    mendor::UpgradeItem program { mendor::UpgradeItem::Program, "/opt/o'brien/<\x81\x5C>\"x\"/Plinth", {}, "1.2.0.3",
        "http://h/p" };
    // Type is copied from the first argument, DllRegisterServer is always 'yes', and & in the URL
    // becomes &amp;.
    EXPECT_EQ(mendor::ComponentLine("Verup", component),
        "<COM Type='Verup' DllRegisterServer='yes' ProgID='A.B' NewVersion='1.0.0.4' "
        "DownloadURL='http://h/a&amp;b.dll' />\r\n");
    EXPECT_EQ(mendor::ComponentLine("Install", component),
        "<COM Type='Install' DllRegisterServer='yes' ProgID='A.B' NewVersion='1.0.0.4' "
        "DownloadURL='http://h/a&amp;b.dll' />\r\n");
    const std::string line = mendor::ProgramLine(program);
    EXPECT_EQ(line,
        "<EXE Type='Verup' FileName='/opt/o&apos;brien/&lt;\x81\x5C&gt;&quot;x&quot;/Plinth' NewVersion='1.2.0.3' "
        "DownloadURL='http://h/p' />\r\n");
    // Parsing the line inside a Verup root gives back the original path, so the escaping
    // round-trips through the XML reader.
    CXmlDocument document(("<Verup>" + line + "</Verup>").c_str());
    ASSERT_TRUE(document.FindElement("Verup") && document.FindChildElement("EXE"));
    EXPECT_EQ(document.GetChildAttribute("FileName"), program.programPath);
}

TEST_F(PendingListTest, EmptyListHasNoLines)
{
    // With nothing added there are no lines, whatever the predicate says.
    EXPECT_EQ(m_list.EntryLines(Creatable({})), "");
}

TEST_F(PendingListTest, ComponentsThatNeedWorkInListOrder)
{
    // Each entry that needs work gives one line, in the order added, and identical entries each
    // give their own line.
    m_list.AddComponent("Probe.Widget.1", "1.0.0.3", "u1"); // current: no line
    m_list.AddComponent("Probe.Missing", "1.0.0.1", "u2"); // cannot be made: install
    m_list.AddComponent("Probe.Widget.1", "1.0.0.4", "u3"); // older than offered: upgrade
    m_list.AddComponent("Probe.Widget.1", "1.0.0.4", "u3"); // duplicates stay
    m_list.AddProgram(PLINTH_MENDOR_OLD_PROBE, "1.0.0.3", "u4"); // current program: no line
    m_list.AddProgram(PLINTH_MENDOR_OLD_PROBE, "1.1", "u5");
    m_list.AddProgram("/no/such/Plinth", "0.0.0.1", "u6");
    const std::string oldProbe = PLINTH_MENDOR_OLD_PROBE;
    // The /no/such program has no file to compare, so it still gets a Verup line.
    EXPECT_EQ(m_list.EntryLines(Creatable({ "Probe.Widget.1" })),
        "<COM Type='Install' DllRegisterServer='yes' ProgID='Probe.Missing' NewVersion='1.0.0.1' "
        "DownloadURL='u2' />\r\n"
        "<COM Type='Verup' DllRegisterServer='yes' ProgID='Probe.Widget.1' NewVersion='1.0.0.4' "
        "DownloadURL='u3' />\r\n"
        "<COM Type='Verup' DllRegisterServer='yes' ProgID='Probe.Widget.1' NewVersion='1.0.0.4' "
        "DownloadURL='u3' />\r\n"
        "<EXE Type='Verup' FileName='"
            + oldProbe
            + "' NewVersion='1.1' DownloadURL='u5' />\r\n"
              "<EXE Type='Verup' FileName='/no/such/Plinth' NewVersion='0.0.0.1' DownloadURL='u6' />\r\n");
    // Items still holds all seven entries, so EntryLines filters without removing anything.
    EXPECT_EQ(m_list.Items().size(), 7u);
}

TEST_F(PendingListTest, ARegisteredComponentThatCannotBeMadeIsInstalled)
{
    // The same registration that gave no line when creatable now gives an Install line, because
    // the predicate allows nothing.
    m_list.AddComponent("Probe.Widget.1", "1.0.0.3", "u");
    EXPECT_EQ(m_list.EntryLines(Creatable({})),
        "<COM Type='Install' DllRegisterServer='yes' ProgID='Probe.Widget.1' NewVersion='1.0.0.3' "
        "DownloadURL='u' />\r\n");
}

TEST_F(PendingListTest, RemoveAllEmptiesTheList)
{
    // After RemoveAll both Items and the produced lines are empty.
    m_list.AddComponent("Probe.Missing", "1", "u");
    m_list.RemoveAll();
    EXPECT_TRUE(m_list.Items().empty());
    EXPECT_EQ(m_list.EntryLines(Creatable({})), "");
}

} // namespace
