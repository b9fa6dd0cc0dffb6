/*
 * Tests importing an XML document through a helper that works the way the grid does. Read parses
 * the whole document first. Only if that succeeds and the document changes the report does Apply
 * run, inside one snapshot command, so cells and bindings undo together. The menu is handed back
 * only when the whole import succeeded. The cases check three things: a full import undoes and
 * redoes as one step, a menu-only import leaves no undo step, and a flaw in any part leaves
 * report, bindings, menu and undo history untouched.
 */
#include "outside/tessel/files/XmlImport.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

// Runs an import as the grid does: read, then the report's part as one step.
FileResult Import(const std::string& xml, CReportEditor& editor, std::optional<PopupMenu>& menu)
{
    CXmlImport import;
    FileResult result = import.Read(xml);
    // A document that only carries a menu never reaches the editor, which is why the menu-only
    // test expects CanUndo to be false.
    if (result && import.ChangesReport()) {
        // The lambda captures result by reference so an error from Apply reaches the caller, and
        // it returns Apply's success to the command.
        editor.Run(std::make_unique<CSnapshotCommand>([&](CReport& report) {
            result = import.Apply(report);
            return result.ok;
        }));
    }
    // Checking result here, after Apply, means a menu read successfully is still dropped when a
    // later part of the import fails.
    if (result && import.Menu())
        menu = import.Menu();
    return result;
}

TEST(XmlImport, CellsDefinitionsAndMenuArriveTogetherAndUndoAsOneStep)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    std::optional<PopupMenu> menu;
    // The Unknown element must not fail the import, since the result is asserted to succeed.
    const std::string xml = "<Orlan><OrlanMenu load='yes'><MENUITEM name='IID_PRINT' caption='Print'/></OrlanMenu>"
                            "<CellData><Cell row='2' col='2' text='合计'/></CellData>"
                            "<AliasSet Name='A'><Alias Name='Total' Row='2' Col='2'/></AliasSet>"
                            "<Unknown Type='PIE'/></Orlan>";
    FileResult result = Import(xml, editor, menu);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(report.CellAt(2, 2).text, "合计");
    // The bindings are matched as the text they are stored as, with a space before "/>".
    EXPECT_NE(report.Bindings().find("<Alias Name='Total' Row='2' Col='2' />"), std::string::npos);
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->at(0).name, "IID_PRINT");

    // A single undo clears both the cell and the bindings, and nothing remains to undo.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(report.CellAt(2, 2).text, "");
    EXPECT_EQ(report.Bindings(), "");
    EXPECT_FALSE(editor.CanUndo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(report.CellAt(2, 2).text, "合计");
    EXPECT_NE(report.Bindings().find("Total"), std::string::npos);
}

TEST(XmlImport, AMenuAloneMakesNoUndoStep)
{
    CReport report(3, 3);
    CReportEditor editor(report);
    std::optional<PopupMenu> menu;
    ASSERT_TRUE(Import("<Orlan><OrlanMenu load='yes'/></Orlan>", editor, menu));
    EXPECT_TRUE(menu.has_value());
    EXPECT_FALSE(editor.CanUndo());
}

TEST(XmlImport, ABadPartAnywhereChangesNothingAtAll)
{
    const std::string goodMenu = "<OrlanMenu load='yes'><MENUITEM name='IID_PRINT' caption='Print'/></OrlanMenu>";
    const std::string goodCells = "<CellData><Cell row='5' col='5' text='new'/></CellData>";
    const std::string goodBindings = "<Kaldra Type='DeleteAll'/>";
    // Each case carries exactly one flaw: an AliasSet with a bad Type, a cell at row 0 ahead of
    // good cells, a MENUITEM without a caption, an unclosed root, or a Plovis with an unknown
    // Type.
    const std::string cases[] = {
        "<Orlan>" + goodMenu + goodCells + goodBindings + "<AliasSet Name='A' Type='Bad'/></Orlan>",
        "<Orlan>" + goodMenu + goodBindings + "<CellData><Cell row='0' col='1'/></CellData>" + goodCells + "</Orlan>",
        "<Orlan>" + goodCells + goodBindings + "<OrlanMenu load='yes'><MENUITEM name='X'/></OrlanMenu></Orlan>",
        "<Orlan>" + goodMenu + goodCells + goodBindings,
        "<Orlan>" + goodMenu + goodCells + goodBindings + "<Plovis Type='NO-SUCH-CHART' Row='1' Col='1'/></Orlan>",
    };
    for (const std::string& xml : cases) {
        CReport report(3, 3);
        report.SetText(1, 1, "kept");
        report.SetBindings("<Orlan><Kaldra Name='K'/></Orlan>");
        // The report is given earlier text and bindings, and this copy is kept so the test can
        // show none of it moved.
        const CReport before = report;
        CReportEditor editor(report);
        std::optional<PopupMenu> menu;
        FileResult result = Import(xml, editor, menu);
        EXPECT_FALSE(result) << xml;
        EXPECT_FALSE(result.error.empty()) << xml;
        EXPECT_TRUE(report.SameContent(before)) << xml;
        // SameContent is backed up by a separate check on the bindings.
        EXPECT_EQ(report.Bindings(), before.Bindings()) << xml;
        EXPECT_FALSE(menu.has_value()) << xml;
        EXPECT_FALSE(editor.CanUndo()) << xml;
    }
}

} // namespace
} // namespace tessel
