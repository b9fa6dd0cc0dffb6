// The insert, formula and script commands against the real grid and the real
// script editor: what the user sees in the report afterwards.

#include "designer/grid/Tessel.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/app/AppFixture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The script edit of Quillon.Editor's dialog.
constexpr int EditorScriptControl = 1001;
// The grid's own selection call, beyond what the designer uses.
constexpr DISPID GridSelectRange = 0x106;

class ReportCommandsEndToEndTest : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The real grid takes the grid's registration over from the recording one.
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_TESSEL));
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_QUILLON));
        ASSERT_TRUE(Start());
        view = dynamic_cast<CPlinthView*>(app->GetMainWnd()->GetChildFrames().front()->GetActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->GetGrid().IsEmpty());
    }

    const CTessel& Grid() const { return view->GetGrid(); }
    void Select(LONG row1, LONG col1, LONG row2, LONG col2) const
    {
        ASSERT_EQ(Grid().Invoke(GridSelectRange, DISPATCH_METHOD,
                      { CTessel::Long(row1), CTessel::Long(col1), CTessel::Long(row2), CTessel::Long(col2) }, nullptr),
            S_OK);
    }
    std::string Shown(LONG row, LONG col) const { return Grid().GetCell(row, col).GetString(CTesselCell::MemberText); }
    // The report as the grid saves it.
    std::string SavedReport() const
    {
        const std::string path = (root.Path() / "report.orn").string();
        Grid().SaveFile(path);
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    CPlinthView* view = nullptr;
};

TEST_F(ReportCommandsEndToEndTest, ChartGoesIntoTheFocusCell)
{
    Select(3, 2, 3, 2);
    const QImage before = view->grab().toImage();
    view->OnCommand(ID_INSERT_CHART);
    const QImage after = view->grab().toImage();
    if (const char* shots = std::getenv("PLINTH_SHOT_DIR"))
        after.save(QString::fromStdString(std::string(shots) + "/chart.png"));
    // The chart is drawn: the report looks different.
    EXPECT_NE(before, after);
    const std::string saved = SavedReport();
    EXPECT_NE(saved.find("<Item kind='chart' row='3' col='2'"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Title=&apos;3D Bar Chart&apos;"), std::string::npos) << saved;
}

TEST_F(ReportCommandsEndToEndTest, SumsOverABlockShowWholeNumbersAndFollowTheirCells)
{
    // Rows 1 and 2, columns A to C hold numbers; the block A1:D3 gets the
    // sums of each row in D and of each column in row 3.
    const char* inputs[2][3] = { { "1.5", "2.25", "4" }, { "-7.9", "0.5", "10" } };
    for (LONG row = 1; row <= 2; ++row)
        for (LONG col = 1; col <= 3; ++col)
            Grid().GetCell(row, col).SetText(inputs[row - 1][col - 1]);
    Select(1, 1, 3, 4);
    view->OnCommand(ID_FORMULA_SUMHV);

    // Row sums 7.75 and 2.6; column sums -6.4, 2.75, 14; the corner adds the
    // row sums: 10.35.
    const std::vector<std::pair<std::pair<LONG, LONG>, const char*>> expected { { { 1, 4 }, "7" }, { { 2, 4 }, "2" },
        { { 3, 1 }, "-6" }, { { 3, 2 }, "2" }, { { 3, 3 }, "14" }, { { 3, 4 }, "10" } };
    for (const auto& [cell, shown] : expected)
        EXPECT_EQ(Shown(cell.first, cell.second), shown) << cell.first << "," << cell.second;
    EXPECT_EQ(Grid().GetCell(3, 4).GetFormula(), "SUM(D1:D2)");
    EXPECT_EQ(Grid().GetCell(1, 4).GetHAlign(), 2);

    // The sums stay formulas: a changed input shows their new values.
    Grid().GetCell(1, 1).SetText("2");
    EXPECT_EQ(Shown(1, 4), "8.25");
    EXPECT_EQ(Shown(3, 1), "-5.9");
    EXPECT_EQ(Shown(3, 4), "10.85");
    EXPECT_EQ(Shown(2, 4), "2");
}

TEST_F(ReportCommandsEndToEndTest, EditedCellScriptRunsAgainstTheGrid)
{
    Select(2, 2, 2, 2);
    std::string shown;
    {
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            shown = window.ControlText(EditorScriptControl);
            std::string script = shown;
            script.insert(
                script.find("</SCRIPT>"), "Tessel.GetCell(5, 5).Text = \"ran \" + Tessel.GetFocusCell().Name;\n");
            window.SetControlText(EditorScriptControl, script);
            window.Press(IDOK);
        });
        view->OnCommand(ID_SCRIPT_CELL_EDIT);
    }
    EXPECT_TRUE(shown.starts_with("<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">\n")) << shown;
    EXPECT_NE(Grid().GetCell(2, 2).GetScript().find("Tessel.GetCell(5, 5)"), std::string::npos);
    EXPECT_EQ(Shown(5, 5), "");

    view->OnCommand(ID_SCRIPT_CELL_RUN);
    EXPECT_EQ(Shown(5, 5), "ran B2");
}

TEST_F(ReportCommandsEndToEndTest, ImportXmlReadsTheChosenFileIntoTheGrid)
{
    const std::string path = (root.Path() / "data.xml").string();
    std::ofstream(path, std::ios::binary) << "<Orlan><CellData><Cell row='6' col='1' text='imported'/>"
                                             "<Cell row='6' col='2' formula='A7+1'/></CellData></Orlan>";
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        window.SetControlText(FILE_DIALOG_NAME_EDIT, path);
        window.Press(IDOK);
    });
    view->OnCommand(ID_IMPORT_XML);
    EXPECT_EQ(Shown(6, 1), "imported");
    EXPECT_EQ(Shown(6, 2), "1");
}

} // namespace
