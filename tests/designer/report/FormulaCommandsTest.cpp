/*
 * Exercises the report view's formula commands against a recording grid: editing the start cell's
 * formula through a dialog, and the sum commands that write SUM formulas next to a selection. Each
 * test sets a selection and the grid's answers, clears the grid's log, sends a command id to the
 * view, and compares the logged calls or writes with what the command must produce. Modal windows
 * are answered by a test hook that reads the dialog and presses a button, so no test waits for a
 * user. A last suite checks the captions and help text of both cell dialogs in English and Chinese
 * locales.
 */
#include "designer/report/FormulaCommands.h"
#include "designer/grid/Tessel.h"
#include "designer/report/FormulaDialog.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/ReportCommandFixture.h"

#include <QLineEdit>
#include <QWidget>

#include <cstdlib>

#include <string>
#include <vector>

namespace reporttest {
namespace {

using test::RecordingGrid;

// --- formula dialog ------------------------------------------------------

TEST(StoredFormula, DropsOneLeadingEqualsSign)
{
    // Only an equals sign at index 0 is removed, and only one of them: "==A1+B1" keeps its second
    // sign, and " =A1" keeps its sign because a space comes first.
    const std::pair<const char*, const char*> cases[] = {
        { "A1+B1", "A1+B1" },
        { "=A1+B1", "A1+B1" },
        { "==A1+B1", "=A1+B1" },
        { "=", "" },
        { "", "" },
        { " =A1", " =A1" },
    };
    // Streaming the typed text names the failing case in the test output.
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(CFormulaCommands::StoredFormula(typed), stored) << typed;
}

// One run of the formula dialog: what is typed, which button closes it, and what must reach the
// grid.
struct FormulaCase {
    const char* name;
    const char* typed; // null: left as shown
    int button;
    const char* written; // null: nothing written
};

class EditFormulaTest : public ReportCommandFixture, public testing::WithParamInterface<FormulaCase> { };

TEST_P(EditFormulaTest, EditsTheStartCellsFormula)
{
    const FormulaCase& c = GetParam();
    // The start cell is (3, 3); the rest of the selection must not matter, because only that cell
    // is read and written.
    grid->SetSelection(3, 3, 4, 5);
    grid->AnswerCell(3, 3, CTesselCell::MemberName, RecordingGrid::Text("C3"));
    grid->AnswerCell(3, 3, CTesselCell::MemberFormula, RecordingGrid::Text("SUM(C1:C2)"));
    std::string caption, name, formula;
    bool nameReadOnly = false;
    // The hook plays the user. It records the dialog as it opened, before anything is typed, so
    // the expectations below check its initial state; then it closes the dialog with the case's
    // button.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        caption = window.Caption();
        name = window.ControlText(CFormulaDialog::IDC_CELL_NAME);
        formula = window.ControlText(CFormulaDialog::IDC_FORMULA);
        // If the name control is not a QLineEdit, the cast gives null and nameReadOnly stays
        // false, which fails the check below.
        auto* nameEdit = dynamic_cast<QLineEdit*>(window.Control(CFormulaDialog::IDC_CELL_NAME));
        nameReadOnly = nameEdit && nameEdit->isReadOnly();
        if (c.typed)
            window.SetControlText(CFormulaDialog::IDC_FORMULA, c.typed);
        window.Press(c.button);
    });
    // Clearing the log here keeps the setup out of Changes(), so it holds only what the command
    // did.
    grid->ClearLog();
    view->OnCommand(ID_FORMULA_EDIT);

    EXPECT_EQ(caption, "Edit Cell's Formula");
    EXPECT_EQ(name, "C3");
    EXPECT_TRUE(nameReadOnly);
    EXPECT_EQ(formula, "SUM(C1:C2)");
    // On OK the formula is written even when it is unchanged or emptied. It always goes to the
    // start cell and passes through StoredFormula first, so "==D3*2" is stored as "=D3*2". Cancel
    // writes nothing.
    if (c.written)
        EXPECT_EQ(
            Changes(), std::vector<RecordedCall> { CellPut(3, 3, CTesselCell::MemberFormula, Quoted(c.written)) });
    else
        EXPECT_TRUE(Changes().empty());
}

// The first field names each generated test, so the names must stay unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, EditFormulaTest,
    testing::Values(FormulaCase { "Unchanged", nullptr, IDOK, "SUM(C1:C2)" },
        FormulaCase { "Typed", "D3+E3", IDOK, "D3+E3" }, FormulaCase { "TwoLeadingEquals", "==D3*2", IDOK, "=D3*2" },
        FormulaCase { "Emptied", "", IDOK, "" }, FormulaCase { "Cancelled", "D3", IDCANCEL, nullptr }),
    [](const testing::TestParamInfo<FormulaCase>& info) { return std::string(info.param.name); });

// With no selection the command shows one message box and opens no formula dialog; the hook
// presses OK on that box.
TEST_F(ReportCommandFixture, EditFormulaWithoutStartCellSaysSo)
{
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });
    view->OnCommand(ID_FORMULA_EDIT);
    EXPECT_EQ(messages, std::vector<std::string> { "No Select Cells !" });
}

// Passing true selects the Chinese help text and caption, false the English ones. The texts are
// compared byte for byte, trailing spaces included.
TEST(FormulaDialogTemplate, HelpTextInBothLanguages)
{
    EXPECT_EQ(CFormulaDialog::HelpText(false),
        "Formula Example:\n1. D3+E3 just like C3=D3+E3 \n2. SUM(C4:C10) \n3. (D3+E3*F3)*G4*80/100 \n"
        "4. COUNT(C4:C10) \nPlease check SDK");
    EXPECT_EQ(CFormulaDialog::HelpText(true),
        "公式填写规范如下：\n1. D3+E3 表示C3=D3+E3 \n2. SUM(C4:C10) 表示C3的值等于C4到C10相加之和\n"
        "3. (D3+E3*F3)*G4*80/100 \n4. COUNT(C4:C10) 表示C3的值等于共有多少数\n"
        "备注： 关于计算函数请详细查看有关SDK文档说明");
    EXPECT_EQ(CFormulaDialog::Template(true).caption, "编辑当前单元的公式");
}

// --- sums ----------------------------------------------------------------

TEST(ShownSum, DropsTheFractionTowardZero)
{
    // ShownSum truncates toward zero: 7.9 shows "7" and -2.5 shows "-2". -0.4 must give "0" with
    // no minus sign, and -3e10, beyond the 32-bit int range, must print every digit with no
    // exponent.
    const std::pair<double, const char*> cases[] = {
        { 7.9, "7" },
        { -2.5, "-2" },
        { 0.4, "0" },
        { -0.4, "0" },
        { 12, "12" },
        { -3e10, "-30000000000" },
    };
    for (const auto& [sum, shown] : cases)
        EXPECT_EQ(CFormulaCommands::ShownSum(sum), shown) << sum;
}

// The writes of one sum into the cell at row, col.
std::vector<RecordedCall> SumWrites(long row, long col, const std::string& formula, const std::string& shown)
{
    // Each sum is written in this order: the formula, an Evaluate of that same formula, the
    // evaluated value written as text through ShownSum, then the alignment set to 2.
    return { CellPut(row, col, CTesselCell::MemberFormula, Quoted(formula)),
        GridMethod(CTessel::MemberEvaluate, { Quoted(formula) }),
        CellPut(row, col, CTesselCell::MemberText, Quoted(shown)), CellPut(row, col, CTesselCell::MemberHAlign, "2") };
}

// The whole log, reads included, is fixed here. For a one-row selection of columns 2 to 3, the
// command reads the corner cells' Row and Col again each time it needs them instead of keeping
// them. It fetches cells by row and column and writes SUM(B3:B3) into (3, 3), the last column.
TEST_F(ReportCommandFixture, SumAcrossTwoColumnsReadsEachCellAsItGoes)
{
    NameCells(5, 5);
    grid->SetSelection(3, 2, 3, 3);
    // Every Evaluate answers 7.9, so the text written is "7".
    grid->Answer(CTessel::MemberEvaluate, automation::CVariant::FromDouble(7.9));
    grid->ClearLog();
    view->OnCommand(ID_FORMULA_SUMH);
    // The four property reads that recur in the expected log, named once.
    const RecordedCall startRow = CellGet(3, 2, CTesselCell::MemberRow);
    const RecordedCall startCol = CellGet(3, 2, CTesselCell::MemberCol);
    const RecordedCall endRow = CellGet(3, 3, CTesselCell::MemberRow);
    const RecordedCall endCol = CellGet(3, 3, CTesselCell::MemberCol);
    // The trailing endRow read comes after the last write; any change in when the corners are read
    // changes this sequence and fails the test.
    EXPECT_EQ(grid->Calls(),
        (std::vector<RecordedCall> { GridMethod(CTessel::MemberGetSelectStartCell),
            GridMethod(CTessel::MemberGetSelectEndCell), endCol, startCol, startRow, endRow, startRow, endRow, endCol,
            GridMethod(CTessel::MemberGetCell, { "3", "3" }), startCol,
            GridMethod(CTessel::MemberGetCell, { "3", "2" }), endCol, GridMethod(CTessel::MemberGetCell, { "3", "2" }),
            CellGet(3, 2, CTesselCell::MemberName), CellGet(3, 2, CTesselCell::MemberName),
            CellPut(3, 3, CTesselCell::MemberFormula, Quoted("SUM(B3:B3)")),
            GridMethod(CTessel::MemberEvaluate, { Quoted("SUM(B3:B3)") }),
            CellPut(3, 3, CTesselCell::MemberText, Quoted("7")), CellPut(3, 3, CTesselCell::MemberHAlign, "2"),
            endRow }));
}

// One run of a sum command: the selection corners as passed to SetSelection, what Evaluate
// answers, and the expected write groups in order.
struct SumCase {
    const char* name;
    WORD command;
    long row1, col1, row2, col2;
    double value; // what Evaluate answers
    // Each inner vector is one SumWrites group; an empty list means the command writes nothing.
    std::vector<std::vector<RecordedCall>> writes;
};

class SumTest : public ReportCommandFixture, public testing::WithParamInterface<SumCase> { };

TEST_P(SumTest, WritesSumsIntoTheLastColumnOrRow)
{
    const SumCase& c = GetParam();
    NameCells(6, 6);
    grid->SetSelection(c.row1, c.col1, c.row2, c.col2);
    grid->Answer(CTessel::MemberEvaluate, automation::CVariant::FromDouble(c.value));
    grid->ClearLog();
    view->OnCommand(c.command);
    std::vector<RecordedCall> expected;
    // The groups are flattened in order, so the order in which rows or columns are written is
    // checked too.
    for (const auto& writes : c.writes)
        expected.insert(expected.end(), writes.begin(), writes.end());
    EXPECT_EQ(Changes(), expected);
}

// Horizontal sums go into the last column of each selected row, and vertical ones into the last
// row of each column. For example, rows 2-3 by columns 1-4 put SUM(A2:C2) into (2, 4) and
// SUM(A3:C3) into (3, 4). Nothing is written when a horizontal selection is one column wide, a
// vertical one is one row high, or the corners are reversed. SUMHV on (1,1)-(2,2) runs the
// horizontal pass first and then the vertical one, so (2, 2) is written twice and keeps the
// downward sum.
INSTANTIATE_TEST_SUITE_P(Cases, SumTest,
    testing::Values(SumCase { "AcrossTwoRows", ID_FORMULA_SUMH, 2, 1, 3, 4, -2.5,
                        { SumWrites(2, 4, "SUM(A2:C2)", "-2"), SumWrites(3, 4, "SUM(A3:C3)", "-2") } },
        SumCase { "AcrossOneColumnWide", ID_FORMULA_SUMH, 2, 3, 5, 3, 1, {} },
        SumCase { "AcrossReversedColumns", ID_FORMULA_SUMH, 2, 4, 3, 2, 1, {} },
        SumCase { "AcrossReversedRows", ID_FORMULA_SUMH, 3, 1, 2, 4, 1, {} },
        SumCase { "DownTwoColumns", ID_FORMULA_SUMV, 1, 2, 4, 3, 7.9,
            { SumWrites(4, 2, "SUM(B1:B3)", "7"), SumWrites(4, 3, "SUM(C1:C3)", "7") } },
        SumCase { "DownOneRowHigh", ID_FORMULA_SUMV, 2, 1, 2, 5, 1, {} },
        SumCase { "BothCornerEndsWithTheDownwardSum", ID_FORMULA_SUMHV, 1, 1, 2, 2, 3,
            { SumWrites(1, 2, "SUM(A1:A1)", "3"), SumWrites(2, 2, "SUM(A2:A2)", "3"),
                SumWrites(2, 1, "SUM(A1:A1)", "3"), SumWrites(2, 2, "SUM(B1:B1)", "3") } },
        SumCase { "NoSelection", ID_FORMULA_SUMHV, 0, 0, 0, 0, 1, {} }),
    [](const testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

// Unlike the formula edit, the sum commands show no message when nothing is selected.
TEST_F(ReportCommandFixture, SumsWithoutCellsSayNothing)
{
    int boxes = 0;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        ++boxes;
        window.Press(IDOK);
    });
    for (WORD command : { ID_FORMULA_SUMH, ID_FORMULA_SUMV, ID_FORMULA_SUMHV })
        view->OnCommand(command);
    EXPECT_EQ(boxes, 0);
}

} // namespace
} // namespace reporttest

namespace reporttest {
namespace {

// Both dialogs as the user meets them in either language. PLINTH_SHOT_DIR
// names a folder to save pictures of them in.
struct LanguageCase {
    // The locale passed to StartIn; its first two letters also name the test and the screenshots.
    const char* locale;
    // The texts expected in this locale: the URL dialog's caption, the formula dialog's caption,
    // and the OK button's label, which both dialogs share.
    const char* urlCaption;
    const char* formulaCaption;
    const char* ok;
};

class CellDialogLanguageTest : public ReportCommandFixture, public testing::WithParamInterface<LanguageCase> { };

TEST_P(CellDialogLanguageTest, ShowTheirTextsInTheUsersLanguage)
{
    const LanguageCase& c = GetParam();
    StartIn(c.locale);
    // The selection start and the focus cell are both (2, 3). The URL dialog, which uses the focus
    // cell, and the formula dialog, which uses the start cell, therefore both open on that cell.
    grid->SetSelection(2, 3, 2, 3);
    grid->SetFocusCell(2, 3);
    grid->AnswerCell(2, 3, CTesselCell::MemberName, RecordingGrid::Text("C2"));
    grid->AnswerCell(2, 3, CTesselCell::MemberFormula, RecordingGrid::Text("SUM(C1:C1)*2"));
    grid->AnswerCell(2, 3, CTesselCell::MemberURL, RecordingGrid::Text("http://127.0.0.1/report.htm"));
    const char* shots = std::getenv("PLINTH_SHOT_DIR");
    const std::string language = std::string(c.locale).substr(0, 2);
    std::vector<std::string> seen;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        seen.push_back(window.Caption() + "|" + window.ControlText(IDOK));
        // Only the formula dialog has the help control, which is how the hook tells the two
        // dialogs apart, here and when naming the screenshot.
        if (window.Control(CFormulaDialog::IDC_FORMULA_HELP))
            seen.push_back(window.ControlText(CFormulaDialog::IDC_FORMULA_HELP));
        // Screenshots are saved only when PLINTH_SHOT_DIR is set; without it the test checks the
        // same things.
        if (shots) {
            const std::string name = window.Control(CFormulaDialog::IDC_FORMULA_HELP) ? "formula" : "url";
            window.Widget()->grab().save(
                QString::fromStdString(std::string(shots) + "/" + name + "-" + language + ".png"));
        }
        // Cancel leaves the cell untouched, so the second command sees the same answers as the
        // first.
        window.Press(IDCANCEL);
    });
    view->OnCommand(ID_INSERT_URL);
    view->OnCommand(ID_FORMULA_EDIT);
    // The expected help text is chosen by the locale prefix, with "zh" selecting Chinese.
    const bool chinese = language == "zh";
    EXPECT_EQ(seen,
        (std::vector<std::string> { std::string(c.urlCaption) + "|" + c.ok, std::string(c.formulaCaption) + "|" + c.ok,
            CFormulaDialog::HelpText(chinese) }));
}

INSTANTIATE_TEST_SUITE_P(Languages, CellDialogLanguageTest,
    testing::Values(LanguageCase { "en_US.UTF-8", "editor cell's URL ", "Edit Cell's Formula", "OK" },
        LanguageCase { "zh_CN.UTF-8", "编辑单元格的超级联结URL", "编辑当前单元的公式", "确定" }),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.locale).substr(0, 2); });

} // namespace
} // namespace reporttest
