#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

CReport Existing()
{
    CReport report(3, 3);
    report.SetText(1, 1, "1");
    report.ChangeCell(1, 2, [](Cell& c) {
        c.text = "kept";
        c.format.bold = true;
    });
    return report;
}

TEST(CellDataImport, MergesCellsIntoTheReportGrowingItWhereNeeded)
{
    CReport report = Existing();
    const char* xml = "<?xml version='1.0' encoding='gb2312'?>"
                      "<Orlan><Plovis Type='PIE' Row='1' Col='1'/>"
                      "<CellData>"
                      "<Cell row='1' col='2' italic='1' fontColor='#FF0000'/>"
                      "<Cell row='2' col='1' text='合计' hAlign='2'/>"
                      "<Cell row='5' col='4' formula='=A1*3'/>"
                      "<Cell type='picture' row='1' col='3' src='/tmp/a&apos;b.png'/>"
                      "</CellData></Orlan>";
    FileResult result = CCellDataImport::Apply(xml, report);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(report.Rows(), 5);
    EXPECT_EQ(report.Cols(), 4);
    const Cell& merged = report.CellAt(1, 2);
    EXPECT_EQ(merged.text, "kept");
    EXPECT_TRUE(merged.format.bold);
    EXPECT_TRUE(merged.format.italic);
    EXPECT_EQ(merged.format.fontColour, RGB(0xFF, 0, 0));
    EXPECT_EQ(report.CellAt(2, 1).text, "合计");
    EXPECT_EQ(report.CellAt(2, 1).format.hAlign, HAlign::Right);
    EXPECT_EQ(report.DisplayText(5, 4), "3");
    ASSERT_EQ(report.Items().size(), 1u);
    EXPECT_EQ(report.Items()[0].kind, "picture");
    EXPECT_EQ(report.Items()[0].xml, "<Cell type='picture' row='1' col='3' src='/tmp/a&apos;b.png'/>");
    EXPECT_TRUE(report.CellAt(1, 3).IsBlank());
}

TEST(CellDataImport, ReadsTheTesselRootAndIsOneUndoStep)
{
    CReport report = Existing();
    CReportEditor editor(report);
    std::string xml = "<Tessel><CellData><Cell row='1' col='1' text='9'/><Cell row='4' col='1' text='x'/>"
                      "</CellData></Tessel>";
    ASSERT_TRUE(
        editor.Run(std::make_unique<CSnapshotCommand>([&](CReport& r) { return CCellDataImport::Apply(xml, r).ok; })));
    EXPECT_EQ(report.CellAt(1, 1).text, "9");
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(report.SameContent(Existing()));
    EXPECT_FALSE(editor.CanUndo());
}

TEST(CellDataImport, BadTextChangesNothingAndSaysWhy)
{
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        { "", "cannot be read" },
        { "<Orlan><CellData>", "cannot be read" },
        { "<Report><CellData/></Report>", "no <Orlan> or <Tessel> root" },
        { "<Orlan><CellData><Cell row='1' col='1' text='ok'/><Cell row='0' col='1'/></CellData></Orlan>",
            "no place in a report" },
        { "<Orlan><CellData><Cell col='1' text='x'/></CellData></Orlan>", "no place in a report" },
        { "<Orlan><CellData><Cell row='1' col='99999' text='x'/></CellData></Orlan>", "no place in a report" },
        { "<Orlan><CellData><Cell row='1' col='1' text='ok'/><Cell row='2' col='1' bold='very'/></CellData></Orlan>",
            "bold='very'" },
        { "<Orlan><CellData><Cell row='1000000' col='16000'/></CellData></Orlan>", "larger than the grid allows" },
    };
    for (const Case& c : cases) {
        CReport report = Existing();
        FileResult result = CCellDataImport::Apply(c.xml, report);
        EXPECT_FALSE(result) << c.xml;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.xml << ": " << result.error;
        EXPECT_TRUE(report.SameContent(Existing())) << c.xml;
    }
}

} // namespace
} // namespace tessel
