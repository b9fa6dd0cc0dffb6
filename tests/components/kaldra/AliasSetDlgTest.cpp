/*
 * Drives the alias-set editor dialog through EditorFixture. Each test feeds an XML alias
 * definition, acts on the dialog inside a callback, and then checks the written output and the
 * dialog result. Answers to message boxes and dialogs are queued on script before the run and
 * taken in order. The grid supplies the selection and the cells that do not exist, and records the
 * messages sent to it. Cells are shown as a column letter and a row number, so Row='3' Col='2' is
 * B3.
 */
#include "components/kaldra/AliasSetDlg.h"
#include "components/kaldra/GridMessages.h"
#include "platform/registry/Profile.h"
#include "platform/ui/ComboBox.h"
#include "tests/components/kaldra/EditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kaldra::CAliasSetDlg;
using namespace kaldratest;

// Every written output starts with this declaration, the root, and a delete entry for the default
// set name, then lists each set with Type='Set'.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n"
                         "<AliasSet Name='AliasSet1' Type='Delete' />\r\n";
// Main has two aliases, the first bound to Table2 and Name1; Second has none. Bind holds the shown
// text, escaped as &gt;.
const std::string Input = "<Orlan><AliasSet Name='Main'>"
                          "<Alias Name='Total' Row='3' Col='2' Demo='sum' BindTable='Table2' BindField='Name1' "
                          "Bind='Table2-&gt;Name1'/>"
                          "<Alias Name='Other' Row='5' Col='1'/></AliasSet><AliasSet Name='Second'/></Orlan>";

class AliasSetDlgTest : public EditorFixture {
protected:
    // Runs the dialog over input and returns its result code and the text it wrote.
    EditorResult RunAlias(const std::string& input, const std::function<void(CAliasSetDlg&)>& onEditor)
    {
        return Run<CAliasSetDlg>(input, onEditor);
    }
};

void PressOk(CAliasSetDlg& dialog)
{
    Press(dialog.GetDlgItem(IDOK));
}

TEST_F(AliasSetDlgTest, ShowsTheSetsAndTheFirstSetsAliases)
{
    RunAlias(Input, [](CAliasSetDlg& dialog) {
        EXPECT_EQ(dialog.SetsCombo().GetCount(), 2);
        EXPECT_EQ(dialog.SetsCombo().GetWindowText(), "Main");
        kaldra::CEditList& list = dialog.List();
        ASSERT_EQ(list.GetRowCount(), 2);
        // Column 0 shows the cell name built from Row and Col: row 3, column 2 gives B3.
        EXPECT_EQ(list.GetCellText(0, 0), "B3");
        EXPECT_EQ(list.GetCellText(0, 1), "Total");
        EXPECT_EQ(list.GetCellText(0, 2), "sum");
        // The binding column shows the table and field joined by "->".
        EXPECT_EQ(list.GetCellText(0, 3), "Table2->Name1");
        EXPECT_EQ(list.GetSelectedRow(), 0);
        EXPECT_TRUE(dialog.GetWindowText().starts_with("Setup AliasSet   V")) << dialog.GetWindowText();
        EXPECT_EQ(list.List()->GetColumnHeader(3), "Data Source");
        // Choosing the second set, which has no aliases, empties the list.
        ChooseEntry(dialog.SetsCombo(), 1);
        EXPECT_EQ(list.GetRowCount(), 0);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
}

TEST_F(AliasSetDlgTest, EmptyInputStartsAtTheGridSelectionAndAsksBeforeSaving)
{
    // Empty input starts a set with one alias at the selection's first cell: row 3, column 2,
    // shown as B3.
    grid.selection = kaldra::PackRange(3, 2, 6, 4);
    // The yes answer goes to the question asked before saving a newly created set.
    script.ThenAnswer(IDYES);
    const EditorResult result = RunAlias("", [](CAliasSetDlg& dialog) {
        EXPECT_EQ(dialog.SetsCombo().GetWindowText(), "AliasSet1");
        EXPECT_EQ(dialog.List().GetCellText(0, 0), "B3");
        EXPECT_EQ(dialog.List().GetCellText(0, 1), "Alias0");
        PressOk(dialog);
    });
    // The grid's selection is read exactly once.
    EXPECT_EQ(grid.selectionQueries, 1);
    EXPECT_EQ(result.result, IDOK);
    EXPECT_EQ(result.output,
        Head
            + "<AliasSet Name='AliasSet1' Type='Set'>\r\n<Alias Name='Alias0' Row='3' Col='2' />\r\n</AliasSet>\r\n"
              "</Orlan>\r\n");
    ASSERT_EQ(script.boxTexts.size(), 1u);
    EXPECT_EQ(script.boxCaptions[0], "是否保存新创建的别名?");
    EXPECT_EQ(script.boxTexts[0],
        "当前报表第一次创建别名!\r\n是否保存新创建的别名?\r\n\r\n如果按\"是\",那么保存,否则不保存!\r\n\r\n");
}

TEST_F(AliasSetDlgTest, SaveQuestionNoClosesAsCancelAndCancelStays)
{
    // Answers are taken in order: cancel keeps the dialog open, and then no closes it.
    script.ThenAnswer(IDCANCEL);
    script.ThenAnswer(IDNO);
    const EditorResult result = RunAlias("", [](CAliasSetDlg& dialog) {
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        PressOk(dialog);
    });
    // Answering no ends the run as cancelled, and each press of OK asked once.
    EXPECT_EQ(result.result, IDCANCEL);
    EXPECT_EQ(script.boxTexts.size(), 2u);
}

// One typed cell name, with the text the cell shows afterwards and the Row and Col the alias then
// holds; refused cases keep B3, that is row 3 and column 2.
struct CellEditCase {
    const char* name;
    const char* typed;
    const char* cellAfter;
    const char* row;
    const char* col;
    bool refused = false; // with the message that the cell does not exist
};

class AliasCellEditTest : public AliasSetDlgTest, public testing::WithParamInterface<CellEditCase> { };

TEST_P(AliasCellEditTest, TypedCellNamesPlaceTheAlias)
{
    const CellEditCase& c = GetParam();
    // A refused name raises one message box, answered here with OK.
    if (c.refused)
        script.ThenAnswer(IDOK);
    RunAlias(Input, [&](CAliasSetDlg& dialog) {
        TypeIntoCell(dialog.List(), 0, 0, c.typed);
        EXPECT_EQ(dialog.List().GetCellText(0, 0), c.cellAfter);
        const kaldra::CSetItem* item = dialog.Collection().Find("Main")->Find("Total");
        EXPECT_EQ(item->Attributes().Get("Row"), c.row);
        EXPECT_EQ(item->Attributes().Get("Col"), c.col);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(script.boxTexts,
        c.refused ? std::vector<std::string> { "定义别名的单元格不存在!\r\n请重新输入!" }
                  : std::vector<std::string> {});
}

// AB7 gives column 28 (26 + 2), lower case letters are read too, and an empty name clears Row and
// Col. A name starting with a digit, or one with row 0, is refused.
INSTANTIATE_TEST_SUITE_P(Cells, AliasCellEditTest,
    testing::Values(CellEditCase { "CellName", "AB7", "AB7", "7", "28" },
        CellEditCase { "LowerCase", "c12", "c12", "12", "3" }, CellEditCase { "Empty", "", "", "", "" },
        CellEditCase { "NotACellName", "7AB", "B3", "3", "2", true },
        CellEditCase { "RowZero", "B0", "B3", "3", "2", true }),
    [](const testing::TestParamInfo<CellEditCase>& info) { return std::string(info.param.name); });

TEST_F(AliasSetDlgTest, CellTheGridDoesNotHaveIsRefusedWithAMessage)
{
    // The grid reports I9, row 9 and column 9, as missing, so typing it is refused and the alias
    // keeps row 3.
    grid.missingCells.insert({ 9, 9 });
    script.ThenAnswer(IDOK);
    RunAlias(Input, [](CAliasSetDlg& dialog) {
        TypeIntoCell(dialog.List(), 0, 0, "I9");
        EXPECT_EQ(dialog.List().GetCellText(0, 0), "B3");
        EXPECT_EQ(dialog.Collection().Find("Main")->Find("Total")->Attributes().Get("Row"), "3");
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    ASSERT_EQ(script.boxTexts.size(), 1u);
    EXPECT_EQ(script.boxTexts[0], "定义别名的单元格不存在!\r\n请重新输入!");
}

TEST_F(AliasSetDlgTest, CellPastRow255IsCheckedAtItsOwnRow)
{
    // The grid has no B300 (but a B255): the typed B300 is refused.
    grid.missingCells.insert({ 300, 2 });
    script.ThenAnswer(IDOK);
    RunAlias(Input, [](CAliasSetDlg& dialog) {
        TypeIntoCell(dialog.List(), 0, 0, "B300");
        EXPECT_EQ(dialog.List().GetCellText(0, 0), "B3");
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(script.boxTexts.size(), 1u);
    // The cell is looked up at its full row 300, not a row cut down to a byte.
    EXPECT_EQ(grid.Of(kaldra::UM_GRID_GOTO_CELL).back(), (GridMessage { kaldra::UM_GRID_GOTO_CELL, 300, 2 }));
}

TEST_F(AliasSetDlgTest, RenamingToAUsedNameIsRefused)
{
    const EditorResult result = RunAlias(Input, [](CAliasSetDlg& dialog) {
        kaldra::CEditList& list = dialog.List();
        // Names are compared without regard to case, so "other" is taken. TOTAL is refused too,
        // though it differs from the alias's own name only in case.
        TypeIntoCell(list, 0, 1, "other");
        EXPECT_EQ(list.GetCellText(0, 1), "Total");
        TypeIntoCell(list, 0, 1, "TOTAL");
        EXPECT_EQ(list.GetCellText(0, 1), "Total");
        // A nameless alias would not be read back.
        TypeIntoCell(list, 0, 1, "");
        EXPECT_EQ(list.GetCellText(0, 1), "Total");
        TypeIntoCell(list, 0, 1, "Grand");
        EXPECT_EQ(list.GetCellText(0, 1), "Grand");
        // Typed into the remark column of row 1; the output escapes the apostrophe, the angle
        // brackets, the ampersand and the quotes.
        TypeIntoCell(list, 1, 2, "it's <5> & \"so\"");
        PressOk(dialog);
    });
    // After the rename only BindTable and BindField are written; the Bind text is not.
    EXPECT_NE(result.output.find("<Alias Name='Grand' Row='3' Col='2' Demo='sum' BindTable='Table2' "
                                 "BindField='Name1' />"),
        std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Demo='it&apos;s &lt;5&gt; &amp; &quot;so&quot;'"), std::string::npos)
        << result.output;
}

TEST_F(AliasSetDlgTest, NewRowBecomesAnAliasWhenItIsNamed)
{
    const EditorResult result = RunAlias(Input, [](CAliasSetDlg& dialog) {
        kaldra::CEditList& list = dialog.List();
        // Add appends an empty row and selects it; the row becomes an alias only once it has a
        // free name.
        Press(dialog.GetDlgItem(CAliasSetDlg::AddId));
        ASSERT_EQ(list.GetRowCount(), 3);
        EXPECT_EQ(list.GetSelectedRow(), 2);
        TypeIntoCell(list, 2, 0, "");
        EXPECT_EQ(list.GetCellText(2, 0), "");
        TypeIntoCell(list, 2, 0, "D4");
        TypeIntoCell(list, 2, 2, "new remark");
        // A cell and a remark alone create no alias: Main still has two.
        EXPECT_EQ(dialog.Collection().Find("Main")->ItemCount(), 2u);
        TypeIntoCell(list, 2, 1, "other"); // used
        // A used name leaves the row without row data, so it still has no alias.
        EXPECT_EQ(list.GetRowData(2), nullptr);
        TypeIntoCell(list, 2, 1, "Fresh");
        EXPECT_NE(list.GetRowData(2), nullptr);
        // A row without an alias cannot be deleted; one with an alias can.
        Press(dialog.GetDlgItem(CAliasSetDlg::AddId));
        // Delete on the new, unnamed row does nothing, so four rows remain.
        Press(dialog.GetDlgItem(CAliasSetDlg::DeleteId));
        EXPECT_EQ(list.GetRowCount(), 4);
        list.SelectRow(1);
        // Deleting row 1 removes Other, so the output lists only Total and Fresh, with D4 written
        // as Row='4' Col='4'.
        Press(dialog.GetDlgItem(CAliasSetDlg::DeleteId));
        EXPECT_EQ(list.GetRowCount(), 3);
        PressOk(dialog);
    });
    EXPECT_EQ(result.output,
        Head
            + "<AliasSet Name='Main' Type='Set'>\r\n"
              "<Alias Name='Total' Row='3' Col='2' Demo='sum' BindTable='Table2' BindField='Name1' />\r\n"
              "<Alias Name='Fresh' Row='4' Col='4' Demo='new remark' />\r\n"
              "</AliasSet>\r\n<AliasSet Name='Second' Type='Set'>\r\n</AliasSet>\r\n</Orlan>\r\n");
}

TEST_F(AliasSetDlgTest, RowChangeTakesTheGridToTheAliasCell)
{
    RunAlias(Input + "", [](CAliasSetDlg& dialog) {
        // Clicking row 1 selects Other, at row 5 and column 1, and the last goto the grid receives
        // is for that cell.
        ClickCell(dialog.List(), 1, 1);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    const auto gotos = grid.Of(kaldra::UM_GRID_GOTO_CELL);
    ASSERT_FALSE(gotos.empty());
    EXPECT_EQ(gotos.back(), (GridMessage { kaldra::UM_GRID_GOTO_CELL, 5, 1 }));
}

TEST_F(AliasSetDlgTest, RowsAndColumnsPastAByteGoToTheGridInFull)
{
    // A row and a column beyond 255 reach the grid unchanged.
    RunAlias("<Orlan><AliasSet Name='A'><Alias Name='far' Row='99999' Col='300'/></AliasSet></Orlan>",
        [](CAliasSetDlg& dialog) {
            ClickCell(dialog.List(), 0, 1);
            Press(dialog.GetDlgItem(IDCANCEL));
        });
    EXPECT_EQ(grid.Of(kaldra::UM_GRID_GOTO_CELL).back(), (GridMessage { kaldra::UM_GRID_GOTO_CELL, 99999, 300 }));
}

TEST_F(AliasSetDlgTest, BindingThroughTheDictionaryAndRemovingIt)
{
    // Acts on the binding window when it opens: it checks that Table2 and field row 1 are shown,
    // then picks table entry 2 and field row 1 and confirms, giving Query1->Age.
    script.Then([](ui::CModalWindow& window) {
        // Opens on the alias's binding, Table2 / Name1.
        EXPECT_EQ(window.ControlText(207), "Table2");
        auto* list = dynamic_cast<ui::CListView*>(window.Control(205));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetSelectedRow(), 1);
        auto* tables = dynamic_cast<ui::CComboBox*>(window.Control(207));
        ChooseEntry(*tables, 2);
        list->SelectRow(1);
        window.Press(IDOK);
    });
    const EditorResult result = RunAlias(Input, [](CAliasSetDlg& dialog) {
        // A click in the binding column opens the window handled above.
        ClickCell(dialog.List(), 0, 3, 4);
        EXPECT_EQ(dialog.List().GetCellText(0, 3), "Query1->Age");
        // Retyping Other's own name changes nothing.
        TypeIntoCell(dialog.List(), 1, 1, "Other"); // no change of name in effect
        dialog.List().SelectRow(1);
        // Unbind clears only the selected row's binding, so Total keeps Query1 and Age.
        Press(dialog.GetDlgItem(CAliasSetDlg::UnbindId));
        dialog.List().SelectRow(0);
        PressOk(dialog);
    });
    EXPECT_NE(
        result.output.find("<Alias Name='Total' Row='3' Col='2' Demo='sum' BindTable='Query1' BindField='Age' />"),
        std::string::npos)
        << result.output;
}

// The written definitions keep the table and the field, not the text the
// list shows; the next run shows the binding all the same.
TEST_F(AliasSetDlgTest, BindingMadeInOneRunShowsInTheNextRunOnItsOutput)
{
    script.Then([](ui::CModalWindow& window) {
        auto* tables = dynamic_cast<ui::CComboBox*>(window.Control(207));
        ASSERT_NE(tables, nullptr);
        ChooseEntry(*tables, 2);
        dynamic_cast<ui::CListView*>(window.Control(205))->SelectRow(1);
        window.Press(IDOK);
    });
    const EditorResult first = RunAlias(Input, [](CAliasSetDlg& dialog) {
        ClickCell(dialog.List(), 1, 3, 4);
        EXPECT_EQ(dialog.List().GetCellText(1, 3), "Query1->Age");
        PressOk(dialog);
    });
    ASSERT_EQ(first.result, IDOK);
    // The first output holds only BindTable and BindField, with no Bind text.
    ASSERT_EQ(first.output.find("Bind='"), std::string::npos) << first.output;
    RunAlias(first.output, [](CAliasSetDlg& dialog) {
        // Main is chosen by its text rather than its position.
        ChooseEntry(dialog.SetsCombo(), dialog.SetsCombo().findText(QStringLiteral("Main")));
        kaldra::CEditList& list = dialog.List();
        ASSERT_EQ(list.GetRowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const std::string name = list.GetCellText(row, 1);
            // Each alias's shown binding is rebuilt from its BindTable and BindField.
            EXPECT_EQ(list.GetCellText(row, 3), name == "Total" ? "Table2->Name1" : "Query1->Age") << name;
        }
        Press(dialog.GetDlgItem(IDCANCEL));
    });
}

TEST_F(AliasSetDlgTest, DeleteBindingEmptiesTheCellAndTheOutput)
{
    const EditorResult result = RunAlias(Input, [](CAliasSetDlg& dialog) {
        // Unbind acts on row 0, which the dialog selects when it opens.
        Press(dialog.GetDlgItem(CAliasSetDlg::UnbindId));
        EXPECT_EQ(dialog.List().GetCellText(0, 3), "");
        PressOk(dialog);
    });
    EXPECT_EQ(result.output.find("BindTable"), std::string::npos) << result.output;
}

TEST_F(AliasSetDlgTest, OkKeepsWidthsAndPlaceForNextTimeCancelKeepsNothing)
{
    const registry::Profile profile = registry::Profile::ForComponent("Kaldra");
    RunAlias(Input, [](CAliasSetDlg& dialog) {
        dialog.List().SetColumnWidth(2, 77);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    // Cancel saved no width, so the default -1 comes back.
    EXPECT_EQ(profile.GetInt("Kaldra_Alias", "Col2", -1), static_cast<UINT>(-1));
    RunAlias(Input, [](CAliasSetDlg& dialog) {
        dialog.List().SetColumnWidth(2, 77);
        dialog.move(120, 90);
        PressOk(dialog);
    });
    EXPECT_EQ(profile.GetInt("Kaldra_Alias", "Col2", -1), 77u);
    // Column 0's width is saved as well, at 60, though it was not changed.
    EXPECT_EQ(profile.GetInt("Kaldra_Alias", "Col0", -1), 60u);
    const int top = static_cast<int>(profile.GetInt("Kaldra_Alias", "WinTop", 0));
    const int left = static_cast<int>(profile.GetInt("Kaldra_Alias", "WinLeft", 0));
    EXPECT_NE(top, 0);
    EXPECT_NE(left, 0);
    // The third run opens at the saved width and the saved place.
    RunAlias(Input, [&](CAliasSetDlg& dialog) {
        EXPECT_EQ(dialog.List().GetColumnWidth(2), 77);
        EXPECT_EQ(dialog.GetWindowRect().top, top);
        EXPECT_EQ(dialog.GetWindowRect().left, left);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
}

} // namespace
