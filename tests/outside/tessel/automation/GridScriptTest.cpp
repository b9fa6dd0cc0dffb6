// Scripts as the designer hands them to the grid: RunScript with a language
// and an engine, and the cells' own scripts through the cell method.

#include "outside/tessel/automation/DispatchIds.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tesseltest {
namespace {

using automation::CVariant;
namespace id = tessel::dispid;

// Each helper that takes a cell through CellAt releases it before returning, so a test can read or
// set cells repeatedly without holding references.
class GridScriptTest : public GridFixture {
protected:
    // Only VARIANT_TRUE counts as success, so any other value the grid gives back reads as a
    // failed run.
    bool Run(const std::string& script, const std::string& language = "JavaScript")
    {
        return Call(grid, id::RunScript, { Text(script), Text(language), Text("Tessel") }).boolVal == VARIANT_TRUE;
    }
    bool ReadOnlyAt(int row, int col)
    {
        // The row and column must name an existing cell, since the result is used without a null
        // check.
        IDispatch* cell = CellAt(row, col);
        const bool value = Get(cell, id::CellReadOnly).boolVal == VARIANT_TRUE;
        cell->Release();
        return value;
    }
    void SetCellMember(int row, int col, DISPID member, const CVariant& value)
    {
        IDispatch* cell = CellAt(row, col);
        // This helper returns void so that ASSERT_EQ can be used here; a failing Put ends only
        // this helper, and the test goes on after the call.
        ASSERT_EQ(Put(cell, member, value), S_OK);
        cell->Release();
    }
    bool RunCellScript(int row, int col)
    {
        IDispatch* cell = CellAt(row, col);
        const bool ran = Call(cell, id::CellRunScript).boolVal == VARIANT_TRUE;
        cell->Release();
        return ran;
    }
};

// The language is compared without regard to letter case, so all three spellings of JavaScript
// run, while JScript, VBScript and an empty language are refused; a refused script leaves cell (1,
// 1) at "before".
TEST_F(GridScriptTest, RunsJavaScriptInAnyLetterCaseAndRefusesOtherLanguages)
{
    const struct {
        const char* language;
        bool runs;
    } cases[] = {
        { "JavaScript", true },
        { "javascript", true },
        { "JAVASCRIPT", true },
        { "VBScript", false },
        { "JScript", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Resetting the text before each case keeps an earlier case's "after" from hiding a
        // refusal.
        SetText(1, 1, "before");
        EXPECT_EQ(Run("Tessel.GetCell(1,1).Text = 'after';", c.language), c.runs);
        EXPECT_EQ(TextAt(1, 1), c.runs ? "after" : "before");
    }
}

TEST_F(GridScriptTest, AFailingScriptReturnsFalseAndTheGridGoesOn)
{
    const char* scripts[] = {
        "for( row=1;", // syntax
        "noSuchFunction();", // unknown name
        "throw new Error('stop');", // thrown by the script
        "Tessel.GetCell(1,1).Text = 'half'; null.Row;", // fails after a change
        "Tessel.SetRowHeight('x');", // a grid call with missing arguments
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(Run(script));
        // A plain script after each failure shows that the engine still runs scripts and that the
        // failed one did not block the next.
        EXPECT_TRUE(Run("Tessel.GetCell(2,2).Text = 'still here';"));
        EXPECT_EQ(TextAt(2, 2), "still here");
    }
}

// GetCell past the last row gives null rather than failing the script; a cell's Name is its column
// letter followed by its row, so row 2, column 3 gives "C2".
TEST_F(GridScriptTest, AbsentCellsAreNullAndCellsAreObjectsWithTheirMembers)
{
    EXPECT_TRUE(Run("var c = Tessel.GetCell(9999, 1);"
                    "var d = Tessel.GetCell(2, 3);"
                    "d.Text = (c == null ? 'absent' : 'present') + ' ' + d.Name + ' ' + d.Row + ',' + d.Col;"));
    EXPECT_EQ(TextAt(2, 3), "absent C2 2,3");
}

// SetText records its own undo step before the script runs, so the first undo takes back all four
// cells the script wrote and the second clears only "kept".
TEST_F(GridScriptTest, AllChangesOfAScriptAreOneUndoStep)
{
    SetText(1, 1, "kept");
    ASSERT_TRUE(Run("for (var r = 1; r <= 3; r++) Tessel.GetCell(r, 2).Text = 'r' + r;"
                    "Tessel.GetCell(1, 1).Text = 'changed';"));
    EXPECT_EQ(TextAt(3, 2), "r3");
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "kept");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(TextAt(row, 2), "");
    // The next undo takes back the text set before the script, nothing of it.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "");
}

TEST_F(GridScriptTest, TheReadOnlyToggleInvertsEachSelectedCellOnItsOwn)
{
    // The designer's read-only toggle, byte for byte.
    const std::string script = std::string("psCell = Tessel.GetSelectStartCell();")
        + "peCell = Tessel.GetSelectEndCell();" + "if( psCell!=null && peCell!=null )"
        + "for( row=psCell.Row;row<=peCell.Row;row++)" + "for( col=psCell.Col;col<=peCell.Col;col++)" + "{\t"
        + "pCell = Tessel.GetCell(row,col);" + "if( pCell==null ) continue;" + "pCell.ReadOnly  = !pCell.ReadOnly;"
        + "}";
    SetCellMember(2, 2, id::CellReadOnly, Bool(true));
    // The arguments are start row, start column, end row and end column, so this selects rows 2 to
    // 3 and columns 2 to 4, six cells in all.
    ASSERT_EQ(Call(grid, id::SelectRange, { Long(2), Long(2), Long(3), Long(4) }).boolVal, VARIANT_TRUE);
    ASSERT_TRUE(Run(script));
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 5; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const bool selected = row >= 2 && row <= 3 && col >= 2 && col <= 4;
            // Worked cases: (3, 4) is selected and goes from false to true; (2, 2) was set true
            // and flips to false; (1, 1) and column 5 lie outside and stay false.
            EXPECT_EQ(ReadOnlyAt(row, col), selected && !(row == 2 && col == 2));
        }
    }
    // One undo step brings every flag back.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    // After the undo, (2, 2) is read-only again and (3, 4) is not, so every flip was part of the
    // same step.
    EXPECT_TRUE(ReadOnlyAt(2, 2));
    EXPECT_FALSE(ReadOnlyAt(3, 4));
}

TEST_F(GridScriptTest, TheDesignersChartScriptRuns)
{
    const char* data[][3] = {
        { "250", "#00FF00", "第一天" },
        { "150", "#8EFFFF", "day 2 " },
        { "250", "#FF8F6B", "day 3 " },
        { "50", "#FF3399", "day 4 " },
        { "350", "#0000C0", "day 5 " },
        { "150", "#503200", "day 6 " },
        { "350", "#800000", "day 7 " },
        { "100", "#C0C0C0", "day 8 " },
        { "200", "#FFC66B", "day 9 " },
        { "300", "#FF0000", "day 10 " },
        { "100", "#FF9933", "day 11 " },
    };
    std::string script = std::string("obj = Tessel.GetFocusCell();") + "if( obj!=null )" + "{" + "strXML = \"<Orlan>\";"
        + "strXML += \"<Plovis Type='BAR-COLOR' Layer='CELL' Row='\";" + "strXML += obj.Row;" + "strXML += \"' Col='\";"
        + "strXML += obj.Col;"
        + "strXML += \"' Title='3D Bar Chart' Legend='Legend' MaxValue='300' TickValue='50' "
          "xLabel='立体棒状图表展示' yLabel='Scores' bgColor='#FFFF00'>\";"
        + "strXML += \"<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>\";";
    for (size_t i = 0; i < std::size(data); ++i) {
        // A tab goes before the eleventh Data element only, and the script must still parse with
        // it in place.
        if (i == 10)
            script += "\t";
        script += std::string("strXML += \"<Data value='") + data[i][0] + "' color='" + data[i][1] + "' Legend='"
            + data[i][2] + "' />\";";
    }
    script += std::string("strXML += \"</Series>\";") + "strXML += \"</Plovis>\";" + "strXML += \"</Orlan>\";"
        + "Tessel.ImportXML(strXML);" + "Tessel.Redraw();" + "}";
    SetText(2, 2, "kept");
    EXPECT_TRUE(Run(script));
    // The import must place the chart without overwriting the text already in cell (2, 2).
    EXPECT_EQ(TextAt(2, 2), "kept");
    // The chart sits in the focus cell, as the grid's own file shows.
    const CVariant focus = Call(grid, id::GetFocusCell);
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    // The saved file should anchor the chart item at the focus cell's own row and column, which
    // the grid reports through CellRow and CellCol.
    const std::string anchor = "<Item kind='chart' row='" + std::to_string(Get(focus.pdispVal, id::CellRow).lVal)
        + "' col='" + std::to_string(Get(focus.pdispVal, id::CellCol).lVal) + "'";
    const auto path = root.Path() / "chart.orn";
    ASSERT_EQ(Call(grid, id::SaveFile, { Text(path.string()) }).boolVal, VARIANT_TRUE);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(anchor), std::string::npos) << saved;
    // Attribute text that came from the script is written escaped as &apos;, so the chart type is
    // searched for in that form.
    EXPECT_NE(saved.find("Type=&apos;BAR-COLOR&apos;"), std::string::npos);
}

// A cell script may be a script element whose language attribute matches in any case, or a bare
// body; another language or an unclosed element does not run, and an error stops the script after
// its earlier change, leaving "half".
TEST_F(GridScriptTest, CellScriptsRunWithTheCellAsCell)
{
    const struct {
        const char* name;
        std::string script;
        bool runs;
        const char* text; // of the cell afterwards
    } cases[] = {
        { "element", "<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">Cell.Text = 'ran ' + Cell.Name;</SCRIPT>", true,
            "ran B3" },
        { "any case", "<script LANGUAGE='javascript'>\r\nCell.Text = Tessel.GetCell(1,1).Text;\r\n</script>", true,
            "one" },
        { "bare body", "Cell.Text = 'bare';", true, "bare" },
        { "default script",
            "<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">\r\n//if u need to call IE Function,please update "
            "Engine=\"IE\"\r\n//Add your command code here \r\n\r\n</SCRIPT>",
            true, "" },
        { "other language", "<SCRIPT language=\"VBScript\">Cell.Text = 'no'</SCRIPT>", false, "" },
        { "unclosed", "<SCRIPT language=\"JavaScript\">Cell.Text = 'no';", false, "" },
        { "error", "<SCRIPT language=\"JavaScript\">Cell.Text = 'half'; Cell.Nothing();</SCRIPT>", false, "half" },
        { "calls itself", "<SCRIPT language=\"JavaScript\">Cell.RunScript();</SCRIPT>", true, "" },
        { "none", "", false, "" },
    };
    // The "any case" script copies this text, so it must be set before any case runs.
    SetText(1, 1, "one");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell (3, 2) is emptied before each case, so its text afterwards comes only from that
        // case's script; as a cell name, (3, 2) is "B3".
        SetText(3, 2, "");
        SetCellMember(3, 2, id::CellScript, Text(c.script));
        EXPECT_EQ(RunCellScript(3, 2), c.runs);
        EXPECT_EQ(TextAt(3, 2), c.text);
    }
}

TEST_F(GridScriptTest, AScriptThatNeverEndsIsInterrupted)
{
    // Runs into the grid's time limit, shortened from its 10 seconds.
    test::ScopedEnvironment environment;
    // Set before Run, so that the endless loop is cut off after 300 milliseconds; the Run that
    // follows then has to succeed.
    environment.Set("PLINTH_SCRIPT_TIME_LIMIT_MS", "300");
    EXPECT_FALSE(Run("Tessel.GetCell(1,1).Text = 'started'; while (true) {}"));
    EXPECT_TRUE(Run("Tessel.GetCell(1,2).Text = 'next';"));
    EXPECT_EQ(TextAt(1, 2), "next");
}

} // namespace
} // namespace tesseltest
