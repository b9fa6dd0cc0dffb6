/*
 * These tests cover CCellDataImport, which reads the <CellData> of an <Orlan> or <Tessel> text
 * into a report. Only the attributes given change a cell, the grid grows to fit the cells named,
 * and picture cells become report items instead of cell content. A failing import leaves the
 * report as it was, and run through a CSnapshotCommand the whole import is one undo step. Pictures
 * can be fetched during Apply, or read ahead once per src and then applied from what was fetched;
 * both routes must give the same items and the same errors.
 */
#include "outside/tessel/files/CellDataImport.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

// Builds a 3 by 3 report with text in two cells and bold on (1,2). It is rebuilt for each use, so
// SameContent can compare against an untouched copy.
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
    // The Plovis element lies outside CellData; only the picture becomes an item.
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
    // The cell at (5,4) grows the report from 3 x 3 to 5 rows and 4 columns.
    EXPECT_EQ(report.Rows(), 5);
    EXPECT_EQ(report.Cols(), 4);
    const Cell& merged = report.CellAt(1, 2);
    // Cell (1,2) keeps its text and bold and gains italic and red, because only the attributes
    // given change.
    EXPECT_EQ(merged.text, "kept");
    EXPECT_TRUE(merged.format.bold);
    EXPECT_TRUE(merged.format.italic);
    EXPECT_EQ(merged.format.fontColour, RGB(0xFF, 0, 0));
    EXPECT_EQ(report.CellAt(2, 1).text, "合计");
    // hAlign='2' reads as right alignment.
    EXPECT_EQ(report.CellAt(2, 1).format.hAlign, HAlign::Right);
    // The formula =A1*3 is worked out from A1's text "1" and shows 3.
    EXPECT_EQ(report.DisplayText(5, 4), "3");
    ASSERT_EQ(report.Items().size(), 1u);
    EXPECT_EQ(report.Items()[0].kind, "picture");
    // The item's xml is kept exactly as written, with the entity still in it, and the cell under
    // the picture stays blank.
    EXPECT_EQ(report.Items()[0].xml, "<Cell type='picture' row='1' col='3' src='/tmp/a&apos;b.png'/>");
    EXPECT_TRUE(report.CellAt(1, 3).IsBlank());
}

TEST(CellDataImport, ReadsTheTesselRootAndIsOneUndoStep)
{
    CReport report = Existing();
    CReportEditor editor(report);
    std::string xml = "<Tessel><CellData><Cell row='1' col='1' text='9'/><Cell row='4' col='1' text='x'/>"
                      "</CellData></Tessel>";
    // Run inside a snapshot command, the whole import, including the growth to row 4, undoes in
    // one step.
    ASSERT_TRUE(
        editor.Run(std::make_unique<CSnapshotCommand>([&](CReport& r) { return CCellDataImport::Apply(xml, r).ok; })));
    EXPECT_EQ(report.CellAt(1, 1).text, "9");
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(report.SameContent(Existing()));
    // Only the import was run, so after undoing it nothing remains to undo.
    EXPECT_FALSE(editor.CanUndo());
}

TEST(CellDataImport, BadTextChangesNothingAndSaysWhy)
{
    struct Case {
        const char* xml;
        const char* error;
    };
    // Some cases put a good cell before the bad one, to show that earlier cells are not left
    // applied.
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
        // After every failure, the report must equal a fresh copy.
        EXPECT_TRUE(report.SameContent(Existing())) << c.xml;
    }
}

// Pictures read ahead (on a worker) apply as if fetched during Apply: each src
// is read once, a cell that carries its data is not read at all, and a
// picture that cannot be read fails with the words Apply would use.
TEST(CellDataImport, PicturesReadAheadApplyAsIfFetchedThen)
{
    const std::string xml = "<Orlan><CellData><Cell type='picture' row='1' col='1' src='a.png'/>"
                            "<Cell type='picture' row='2' col='1' src='a.png'/>"
                            "<Cell type='picture' row='3' col='1' src='b.png'/>"
                            "<Cell type='picture' row='3' col='2' src='c.png' data='kept'/>"
                            "<Cell row='4' col='1' text='text'/></CellData></Orlan>";
    std::vector<std::string> asked;
    // This fetch records each src it is asked for and fails only for bad.png.
    const CCellDataImport::PictureFetch fetch = [&](const std::string& src, std::string& data, std::string& error) {
        asked.push_back(src);
        if (src == "bad.png") {
            error = "broken";
            return false;
        }
        data = "data of " + src;
        return true;
    };
    EXPECT_TRUE(CCellDataImport::HasPicturesToFetch(xml));
    CCellDataImport::FetchedPictures fetched;
    ASSERT_TRUE(CCellDataImport::FetchPictures(xml, fetch, fetched));
    // a.png is asked for once, though two cells use it; c.png carries its data, so it is never
    // asked for.
    EXPECT_EQ(asked, (std::vector<std::string> { "a.png", "b.png" }));

    CReport ahead = Existing();
    // FromFetched serves Apply from the read-ahead results instead of a live fetch.
    ASSERT_TRUE(CCellDataImport::Apply(xml, ahead, CCellDataImport::FromFetched(fetched)));
    CReport during = Existing();
    ASSERT_TRUE(CCellDataImport::Apply(xml, during, fetch));
    // Both routes must give the same four picture items, in the same order.
    ASSERT_EQ(ahead.Items().size(), 4u);
    for (std::size_t n = 0; n < ahead.Items().size(); ++n)
        EXPECT_EQ(ahead.Items()[n].xml, during.Items()[n].xml);
    EXPECT_EQ(ahead.CellAt(4, 1).text, "text");

    const std::string bad = "<Orlan><CellData><Cell type='picture' row='2' col='3' src='bad.png'/></CellData></Orlan>";
    CCellDataImport::FetchedPictures none;
    const FileResult readAhead = CCellDataImport::FetchPictures(bad, fetch, none);
    CReport report = Existing();
    const FileResult applied = CCellDataImport::Apply(bad, report, fetch);
    EXPECT_FALSE(readAhead);
    EXPECT_EQ(readAhead.error, applied.error);
    // The message names the cell's row and column, the src and the fetch's own error.
    EXPECT_EQ(readAhead.error, "The picture at row 2, column 3 cannot be read from bad.png: broken");

    struct Case {
        const char* name;
        const char* xml;
        bool fetches;
    };
    // Only a picture cell without data needs fetching. The type matches in any letter case, a DATA
    // attribute counts as data, and unreadable text gives false rather than an error.
    const Case cases[] = {
        { "cells only", "<Orlan><CellData><Cell row='1' col='1' text='x'/></CellData></Orlan>", false },
        { "a picture with its data",
            "<Tessel><CellData><Cell type='PICTURE' row='1' col='1' src='a.png' DATA='x'/></CellData></Tessel>",
            false },
        { "a picture to read",
            "<Tessel><CellData><Cell type='Picture' row='1' col='1' src='a.png'/></CellData></Tessel>", true },
        { "not XML", "<Orlan><CellData>", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCellDataImport::HasPicturesToFetch(c.xml), c.fetches) << c.name;
}

} // namespace
} // namespace tessel
