// scripts/examples/sales-report.js run as a batch job runs it: plinth-script
// drives the grid with no window and saves the report.

#include "outside/tessel/automation/DispatchIds.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/ChildProgram.h"

#include <filesystem>

namespace tesseltest {
namespace {

namespace id = tessel::dispid;

// The fixture provides the grid object and the helpers Call, Get, TextAt, CellAt and AnsiOf that
// the second half of the test uses on the saved report.
class SalesReportScriptTest : public GridFixture { };

TEST_F(SalesReportScriptTest, BuildsAndSavesTheReportHeadless)
{
    // The registration program, run with /s, must exit with 0 before the script host starts;
    // otherwise the test stops here.
    test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", PLINTH_TESSEL_COMPONENT });
    ASSERT_EQ(regsvr.Wait(), 0);
    const std::string report = (root.Path() / "sales.orn").string();
    const std::string page = (root.Path() / "sales.htm").string();
    // This path lies in a folder that is never created, so saving there fails and the script must
    // print "not written" for it.
    const std::string nowhere = (root.Path() / "missing" / "sales.xls").string();
    test::ChildProgram script(PLINTH_SCRIPT_HOST, { PLINTH_SALES_SCRIPT, report, page, nowhere });
    std::vector<std::string> lines;
    std::string line;
    // Every printed line is collected until the script's output ends; only then is its exit code
    // awaited.
    while (script.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(script.Wait(), 0);
    EXPECT_EQ(lines,
        (std::vector<std::string> {
            "Total 5553", report + "\twritten", page + "\twritten", nowhere + "\tnot written" }));
    EXPECT_TRUE(std::filesystem::exists(page));

    // The saved report is reopened in the grid, and its contents are checked: the heading at row
    // 1, column 4, the total 5553 below it, and a cell at row 6 spanning 3 columns.
    ASSERT_EQ(Call(grid, id::OpenFile, { Text(report) }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 4), "Amount");
    EXPECT_EQ(TextAt(5, 4), "5553");
    IDispatch* words = CellAt(6, 1);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(AnsiOf(Get(words, id::CellType)), "NUM-FINANCIAL-MONEYUP");
    EXPECT_EQ(Get(words, id::CellColSpan).lVal, 3);
    // CellAt hands back an interface that the test must release.
    words->Release();
}

} // namespace
} // namespace tesseltest
