// Workbooks, pages and SpreadsheetML as the grid exchanges them with other
// programs: what each format leaves out, pictures and charts written into
// workbooks and pages, and workbooks read back as reports by the grid's own
// reader, hostile ones refused without a change.

#include "outside/tessel/chart/ItemImageDrawer.h"
#include "outside/tessel/files/LeftOut.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/files/XlsxFormat.h"
#include "outside/tessel/files/XlsxReader.h"
#include "outside/tessel/files/XlsxStream.h"
#include "outside/tessel/files/ZipArchive.h"
#include "outside/tessel/files/ZipWriter.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"
#include "tests/outside/tessel/files/Unzipped.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempSuiteRoot.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace tessel {
namespace {

// The designer's demonstration chart (Insert Chart), with three of its bars.
const char* DemoChart
    = "<Plovis Type='BAR-COLOR' Layer='CELL' Row='6' Col='2' Title='3D Bar Chart' Legend='Legend' MaxValue='300' "
      "TickValue='50' xLabel='立体棒状图表展示' yLabel='Scores' bgColor='#FFFF00'>"
      "<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>"
      "<Data value='250' color='#00FF00' Legend='第一天'/><Data value='150' color='#8EFFFF' Legend='day 2 '/>"
      "<Data value='50' color='#FF3399' Legend='day 4 '/></Series></Plovis>";

// Encodes a solid-colour image as PNG through Qt. QBuffer writes into the QByteArray, which is
// returned as a std::string so it can serve as picture bytes.
std::string PngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Wraps PNG bytes as a picture item. The bytes go base64-encoded into the data attribute of a Cell
// element, and the element's row and col repeat the anchor.
AnchoredItem Picture(int row, int col, const std::string& png)
{
    const std::string data = QByteArray::fromStdString(png).toBase64().toStdString();
    return { "picture", row, col,
        "<Cell type='picture' row='" + std::to_string(row) + "' col='" + std::to_string(col) + "' data='" + data
            + "'/>" };
}

// Merges, financial types, colours, fonts, borders, sizes and a formula.
CReport ExchangeCells()
{
    // The report has 9 rows and 5 columns, but column 5 holds nothing, so a reader can show it
    // takes the size from what the sheet holds.
    CReport report(9, 5);
    report.SetText(1, 1, "季度报表");
    report.SetText(2, 1, "10");
    report.SetText(3, 1, "-2.5");
    report.SetFormula(4, 1, "SUM(A2:A3)*2");
    report.SetText(2, 2, "1234.5");
    report.ChangeCell(1, 1, [](Cell& c) {
        c.format.fontName = "黑体";
        c.format.fontSize = 14;
        c.format.bold = true;
        c.format.italic = true;
        c.format.underline = true;
        c.format.fontColour = 0x0000FF;
        c.format.backColour = 0xDDE7FF;
        c.format.hAlign = HAlign::Centre;
        c.format.vAlign = VAlign::Top;
        c.format.left = { 1, DefaultColour };
        c.format.bottom = { 2, 0x00FF00 };
        // This border width and colour appear nowhere else. Because the read-back test compares
        // the whole title format, they must survive as well.
        c.format.right = { 5, 0x123456 };
    });
    report.ChangeCell(4, 1, [](Cell& c) {
        c.type = "NUM-FINANCIAL-MONEYUP";
        c.format.hAlign = HAlign::Right;
    });
    // Together with MONEYUP, this detail type is what puts the financial number formats into
    // styles.xml.
    report.ChangeCell(2, 2, [](Cell& c) { c.type = "NUM-FINANCIAL-DETAIL"; });
    report.Merge({ 1, 1, 1, 3 });
    // The merge spans rows 6 to 9 and columns 2 to 4, and the chart is anchored at its first cell.
    // It also reaches row 9, which sets the read-back row count.
    report.Merge({ 6, 2, 9, 4 });
    report.SetRowHeight(1, 40);
    // A height of 0 hides row 3, and readers must return it as 0 rather than as the default.
    report.SetRowHeight(3, 0);
    report.SetColWidth(2, 120);
    return report;
}

// The same with a picture and the demonstration chart.
CReport ExchangeReport(const std::string& png)
{
    // The picture is anchored at (2,4). The chart goes at (6,2), matching the Row and Col in its
    // own XML.
    CReport report = ExchangeCells();
    report.AddItem(Picture(2, 4, png));
    report.AddItem({ "chart", 6, 2, DemoChart });
    return report;
}

// Each test gets a fresh temporary folder, and SetUp installs CItemImageDrawer before any save.
class WorkbookExchange : public testing::Test {
protected:
    void SetUp() override { CItemImageDrawer::Install(); }

    // Saves under the test folder and records a failure as a non-fatal expectation. It copies the
    // FileResult out when asked and returns the path even after a failed save, so later steps
    // report their own errors.
    std::string Save(const std::string& name, const CReport& report, FileResult* outcome = nullptr)
    {
        const std::string path = m_folder.String() + "/" + name;
        FileResult result = CReportFiles::Save(path, report);
        EXPECT_TRUE(result) << result.error;
        if (outcome)
            *outcome = result;
        return path;
    }

    ::test::TempSuiteRoot m_folder;
};

// Saves one report holding every kind of content in four formats and compares each format's
// left-out kinds, in order. It then checks the wording of the summary in English and in Chinese.
TEST_F(WorkbookExchange, EachFormatListsWhatItCannotHold)
{
    CReport report(6, 4);
    report.SetFormula(1, 1, "1+2");
    // Six cells in column 2 get a script, so the summary names the first five and counts the
    // sixth.
    for (int row = 1; row <= 6; ++row)
        report.ChangeCell(row, 2, [](Cell& c) { c.script = "<SCRIPT>x=1</SCRIPT>"; });
    report.ChangeCell(2, 3, [](Cell& c) {
        c.alias = "Total";
        c.type = "Combox";
        c.readOnly = true;
    });
    report.ChangeCell(3, 3, [](Cell& c) { c.type = "NUM-FINANCIAL-DETAIL"; });
    report.AddItem(Picture(4, 4, PngBytes(8, 8, 0xFF0000)));
    report.AddItem({ "chart", 5, 4, DemoChart });
    report.SetBindings("<Orlan><AliasSet Name='A'/></Orlan>");

    struct Case {
        const char* name;
        // Kinds() keeps a fixed order, and the comparison depends on it.
        std::vector<std::string> leftOut; // in this order
    };
    // Only .orn loses nothing. The workbook formats and the page each drop scripts, aliases,
    // types, read-only flags and bindings. Beyond that, .xlsx loses the chart's legend headings,
    // .xls loses pictures and charts, and .htm keeps formula values but not the formulas.
    const Case cases[] = {
        { "r.orn", {} },
        { "r.xlsx",
            { "chart legend headings", "cell scripts", "cell aliases", "cell types", "read-only flags",
                "binding definitions (alias sets, datasets, post forms)" } },
        { "r.xls",
            { "cell scripts", "cell aliases", "cell types", "read-only flags", "pictures", "charts",
                "binding definitions (alias sets, datasets, post forms)" } },
        { "r.htm",
            { "formulas (their values are kept)", "cell scripts", "cell aliases", "cell types", "read-only flags",
                "binding definitions (alias sets, datasets, post forms)" } },
    };
    for (const Case& c : cases) {
        FileResult result;
        Save(c.name, report, &result);
        std::vector<std::string> kinds;
        for (const CLeftOut::Kind& kind : result.leftOut.Kinds())
            kinds.push_back(kind.name);
        EXPECT_EQ(kinds, c.leftOut) << c.name;
    }
    // The first cells of each kind are named, the rest counted.
    FileResult result;
    Save("named.xls", report, &result);
    // Cells are named by column letter and row, so (2,3) is C2. C2 carries the Combox type and C3
    // the detail type, and the bindings take no cell names.
    EXPECT_EQ(result.leftOut.Summary("named.xls"),
        "Left out of named.xls, which cannot hold them: cell scripts (B1, B2, B3, B4, B5 and 1 more), cell aliases "
        "(C2), cell types (C2, C3), read-only flags (C2), pictures (D4), charts (D5), binding definitions (alias sets, "
        "datasets, post forms).");
    // An empty CLeftOut gives an empty summary, so a caller can show it without checking first.
    EXPECT_EQ(CLeftOut().Summary("x.xls"), "");

    // A Chinese user reads it in Chinese.
    ::test::ScopedLocale locale("zh_CN.UTF-8");
    // The same result object gives Chinese text once the locale changes, so the summary is built
    // when asked for, not when the file was saved.
    EXPECT_EQ(result.leftOut.Summary("named.xls"),
        "named.xls 的格式容纳不下, 未保存: 单元格脚本 (B1, B2, B3, B4, B5 等, 另有 1 个); 单元格别名 (C2); "
        "单元格类型 (C2, C3); 只读标记 (C2); 图片 (D4); 图表 (D5); 数据绑定定义(别名集、数据集、提交表单)。");
}

// Round-trips the exchange report through .xlsx and checks what the reader brings back: values,
// the formula, the financial type, merges, formats, sizes and the picture.
TEST_F(WorkbookExchange, WorkbookReadBackKeepsValuesFormatsMergesSizesAndPicture)
{
    const std::string png = PngBytes(30, 20, 0x3366CC);
    const CReport original = ExchangeReport(png);
    FileResult saved;
    const std::string path = Save("round.xlsx", original, &saved);
    // The workbook writer keeps both the picture and the chart.
    EXPECT_FALSE(saved.leftOut.Has("pictures"));
    EXPECT_FALSE(saved.leftOut.Has("charts"));

    // Reading into a 2 by 2 report shows that the size comes from the workbook.
    CReport read(2, 2);
    FileResult opened = CReportFiles::Open(path, read);
    ASSERT_TRUE(opened) << opened.error;
    // The reader brings back pictures but not charts, so the chart written above is reported on
    // reading.
    EXPECT_TRUE(opened.leftOut.Has("charts")) << opened.leftOut.Summary("round.xlsx", true);
    EXPECT_FALSE(opened.leftOut.Has("every sheet but the first")) << "the chart data sheet is hidden";
    // As large as what the sheet holds: the empty fifth column is not there.
    EXPECT_EQ(read.Rows(), 9);
    EXPECT_EQ(read.Cols(), 4);
    // Values are compared as shown, so (4,1) must display 15 on both sides.
    for (const auto& [row, col] : { std::pair { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 2, 2 } })
        EXPECT_EQ(read.DisplayText(row, col), original.DisplayText(row, col)) << row << "," << col;
    EXPECT_EQ(read.CellAt(4, 1).formula, "SUM(A2:A3)*2");
    EXPECT_EQ(read.CellAt(4, 1).type, "NUM-FINANCIAL-MONEYUP");
    EXPECT_EQ(read.Merges(), original.Merges());
    const CellFormat& title = read.CellAt(1, 1).format;
    EXPECT_EQ(title, original.CellAt(1, 1).format);
    EXPECT_EQ(read.CellAt(4, 1).format.hAlign, HAlign::Right);
    EXPECT_EQ(read.RowHeight(1), 40);
    // Row 2 and column 1 were never sized, so they come back as the report defaults.
    EXPECT_EQ(read.RowHeight(2), CReport::DefaultRowHeight);
    EXPECT_EQ(read.RowHeight(3), 0);
    EXPECT_EQ(read.ColWidth(2), 120);
    EXPECT_EQ(read.ColWidth(1), CReport::DefaultColWidth);

    // Only the picture returns as an item, since the chart is listed as not read.
    ASSERT_EQ(read.Items().size(), 1u);
    const AnchoredItem& picture = read.Items().front();
    EXPECT_EQ(picture.kind, "picture");
    EXPECT_EQ(std::make_pair(picture.row, picture.col), std::make_pair(2, 4));
    // The picture's XML holds the same base64 text, so its PNG bytes came back unchanged.
    EXPECT_NE(picture.xml.find(QByteArray::fromStdString(png).toBase64().toStdString()), std::string::npos);

    // The financial types' number formats are in the workbook.
    const std::string styles = test::Unzipped(path, "xl/styles.xml");
    // The workbook holds a thousands-separated two-decimal code and a [DBNum2] code for the two
    // financial types.
    EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos) << styles;
    EXPECT_NE(styles.find("[DBNum2]"), std::string::npos);
}

// Reads the saved workbook's parts with the unzip program and checks that the bar chart is a
// native chart fed from a hidden ChartData sheet.
TEST_F(WorkbookExchange, ChartsAreNativeWithTheirDataOnAHiddenSheet)
{
    const std::string path = Save("chart.xlsx", ExchangeReport(PngBytes(4, 4, 0)));
    const std::string workbook = test::Unzipped(path, "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"ChartData\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("state=\"hidden\""), std::string::npos);
    const std::string chart = test::Unzipped(path, "xl/charts/chart1.xml");
    ASSERT_FALSE(chart.empty());
    EXPECT_NE(chart.find("<c:barChart>"), std::string::npos);
    // The chart takes its values from B2:B4 and its categories from A2:A4: one row per Data
    // element of the three, under a heading row.
    EXPECT_NE(chart.find("ChartData!$B$2:$B$4"), std::string::npos) << chart;
    EXPECT_NE(chart.find("ChartData!$A$2:$A$4"), std::string::npos);
    EXPECT_NE(chart.find("3D Bar Chart"), std::string::npos);
    // The label is looked for after AnsiToUtf8, so the chart part must hold its UTF-8 form.
    EXPECT_NE(chart.find(base::AnsiToUtf8("立体棒状图表展示")), std::string::npos);
    EXPECT_NE(chart.find("Scores"), std::string::npos);
    // Each bar its own colour, the value axis up to 300 in steps of 50, the
    // yellow background and a legend.
    for (const char* colour : { "00FF00", "8EFFFF", "FF3399", "FFFF00" })
        EXPECT_NE(chart.find(std::string("<a:srgbClr val=\"") + colour + "\"/>"), std::string::npos) << colour;
    // The axis maximum comes from MaxValue='300' and the major unit from TickValue='50'.
    EXPECT_NE(chart.find("<c:max val=\"300\"/>"), std::string::npos);
    EXPECT_NE(chart.find("<c:majorUnit val=\"50\"/>"), std::string::npos);
    EXPECT_NE(chart.find("<c:legend>"), std::string::npos);
    // ChartData is the second sheet, and 250 and 50 are the first and last Data values.
    const std::string data = test::Unzipped(path, "xl/worksheets/sheet2.xml");
    EXPECT_NE(data.find("<v>250</v>"), std::string::npos) << data;
    EXPECT_NE(data.find("<v>50</v>"), std::string::npos);
}

TEST_F(WorkbookExchange, ChartsWithoutANativeKindGoInAsTheGridDrawsThem)
{
    CReport report(4, 4);
    std::string chart = DemoChart;
    // Replaces the nine characters of BAR-COLOR with PIE-3D, a chart kind the workbook writer does
    // not map to a native chart.
    chart.replace(chart.find("BAR-COLOR"), 9, "PIE-3D");
    report.AddItem({ "chart", 2, 2, chart });
    FileResult result;
    const std::string path = Save("pie.xlsx", report, &result);
    // Such a chart is drawn into an image instead of being left out, so there is no chart part but
    // there is a media image.
    EXPECT_FALSE(result.leftOut.Has("charts"));
    EXPECT_TRUE(test::Unzipped(path, "xl/charts/chart1.xml").empty());
    const std::string drawn = test::Unzipped(path, "xl/media/image1.png");
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(drawn)));
    // The item at (2,2) is in no merge, so its drawn image is exactly one default cell in size.
    EXPECT_EQ(image.size(), QSize(CReport::DefaultColWidth, CReport::DefaultRowHeight));

    // A page shows both kinds of item inline, without other files.
    report.AddItem(Picture(1, 1, PngBytes(10, 5, 0x00FF00)));
    const std::string page = ::test::ReadFile(Save("items.htm", report, &result));
    EXPECT_FALSE(result.leftOut.Has("charts"));
    EXPECT_FALSE(result.leftOut.Has("pictures"));
    // Counts the inline PNG images by searching again from just past each match.
    size_t images = 0;
    for (size_t at = page.find("src=\"data:image/png;base64,"); at != std::string::npos;
         at = page.find("src=\"data:image/png;base64,", at + 1))
        ++images;
    // There are two: the drawn chart and the picture.
    EXPECT_EQ(images, 2u);
    // The picture as large as fits its cell with its proportions.
    EXPECT_NE(page.find("width=\"40\" height=\"20\""), std::string::npos) << page.substr(0, 2000);
}

// A workbook written by the library, as another program would write it.
std::string WrittenWorkbook(const ::test::TempSuiteRoot& folder, const std::function<void(lxw_workbook*)>& fill)
{
    // Writes the workbook with libxlsxwriter to other.xlsx in the folder. fill adds the content
    // before workbook_close writes the file and frees the workbook, and the file's bytes are
    // returned.
    const std::string path = folder.String() + "/other.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    fill(workbook);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return ::test::ReadFile(path);
}

TEST_F(WorkbookExchange, OtherWorkbooksOpenWithTheirFirstSheetAndSaySo)
{
    // The library counts rows and columns from 0, so (0,0) is A1 and the grid's (1,1).
    const std::string bytes = WrittenWorkbook(m_folder, [](lxw_workbook* workbook) {
        lxw_worksheet* first = workbook_add_worksheet(workbook, "One");
        workbook_add_worksheet(workbook, "Two");
        worksheet_write_string(first, 0, 0, "name", nullptr);
        worksheet_write_number(first, 1, 0, 3, nullptr);
        worksheet_write_number(first, 2, 0, 4, nullptr);
        // The formula is written with $A$2 and a cached value of 7. The grid should read it as
        // SUM(A2:A3) without the dollar signs and show 7.
        worksheet_write_formula_num(first, 3, 0, "=SUM($A$2:A3)", nullptr, 7);
        // IF is not among the grid's functions, so the formula is dropped and the cached 3 is kept
        // as the cell's text.
        worksheet_write_formula_num(first, 4, 0, "=IF(A2>1,A2,0)", nullptr, 3);
        worksheet_write_boolean(first, 5, 0, 1, nullptr);
        // The merge over rows 0 to 1 and columns 1 to 2 becomes CellRange {1,2,2,3}.
        worksheet_merge_range(first, 0, 1, 1, 2, "merged", nullptr);
    });
    CReport report;
    // Read takes bytes and a name. The upper-case extension still selects the workbook reader.
    FileResult result = CReportFiles::Read(bytes, "other.XLSX", report);
    ASSERT_TRUE(result) << result.error;
    // There are 6 rows because A1 to A6 are filled, and 3 columns because the merge reaches column
    // C.
    EXPECT_EQ(report.Rows(), 6);
    EXPECT_EQ(report.Cols(), 3);
    EXPECT_EQ(report.DisplayText(1, 1), "name");
    EXPECT_EQ(report.DisplayText(3, 1), "4");
    EXPECT_EQ(report.CellAt(4, 1).formula, "SUM(A2:A3)");
    EXPECT_EQ(report.DisplayText(4, 1), "7");
    // A function the grid has not: the value stays, as text.
    EXPECT_EQ(report.CellAt(5, 1).formula, "");
    EXPECT_EQ(report.DisplayText(5, 1), "3");
    EXPECT_EQ(report.DisplayText(6, 1), "TRUE");
    EXPECT_EQ(report.DisplayText(1, 2), "merged");
    EXPECT_EQ(report.Merges(), (std::vector<CellRange> { { 1, 2, 2, 3 } }));
    // Passing true gives the "Not read from" wording used for opening.
    EXPECT_EQ(result.leftOut.Summary("other.xlsx", true),
        "Not read from other.xlsx: every sheet but the first, formulas the grid cannot express (their values are "
        "kept) (A5).");
}

TEST_F(WorkbookExchange, HandWrittenWorkbookPartsAreRead)
{
    // Rich and inline strings, cells without a reference, a string formula,
    // styles with a number format, hidden rows and columns, a picture and a chart.
    CReport report;
    // Opens a hand-written seed workbook from the folder the PLINTH_XLSX_SEEDS macro names.
    FileResult result = CReportFiles::Open(PLINTH_XLSX_SEEDS "/small.xlsx", report);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(std::make_pair(report.Rows(), report.Cols()), std::make_pair(3, 4));
    const std::pair<CellAddress, const char*> texts[] = { { { 1, 1 }, "title" }, { { 1, 4 }, "rich text" },
        { { 2, 1 }, "10" }, { { 2, 2 }, "inline" }, { { 3, 1 }, "20" }, { { 3, 2 }, "TRUE" }, { { 3, 3 }, "y" } };
    for (const auto& [cell, text] : texts)
        EXPECT_EQ(report.DisplayText(cell.row, cell.col), text) << cell.row << "," << cell.col;
    // With A2 at 10 this formula gives 10 * 2 = 20, which is what (3,1) displays.
    EXPECT_EQ(report.CellAt(3, 1).formula, "SUM(A2:A2)*2");
    CellFormat title;
    title.fontName = "Arial";
    title.fontSize = 14;
    title.bold = title.italic = title.underline = true;
    title.fontColour = 0x0000FF;
    title.backColour = 0xDDE7FF;
    title.hAlign = HAlign::Centre;
    title.vAlign = VAlign::Top;
    title.left = { 1, DefaultColour };
    title.bottom = { 2, 0x00FF00 };
    EXPECT_EQ(report.CellAt(1, 1).format, title);
    EXPECT_EQ(report.CellAt(1, 1).type, "NUM-FINANCIAL-MONEYUP");
    EXPECT_EQ(report.Merges(), (std::vector<CellRange> { { 1, 1, 1, 3 } }));
    EXPECT_EQ((std::vector<int> { report.RowHeight(1), report.RowHeight(2), report.RowHeight(3) }),
        (std::vector<int> { 40, 22, 0 }));
    // Column 4 has a width of 0, so it comes back hidden while still counting in the report's
    // size.
    EXPECT_EQ((std::vector<int> { report.ColWidth(1), report.ColWidth(2), report.ColWidth(3), report.ColWidth(4) }),
        (std::vector<int> { 120, 120, 64, 0 }));
    ASSERT_EQ(report.Items().size(), 1u);
    EXPECT_EQ(std::make_pair(report.Items()[0].row, report.Items()[0].col), std::make_pair(2, 2));
    // C3 holds a formula the grid cannot express, and the chart anchored at D1 is not read. The
    // one item kept is the picture at (2,2).
    EXPECT_EQ(result.leftOut.Summary("small.xlsx", true),
        "Not read from small.xlsx: formulas the grid cannot express (their values are kept) (C3), charts (D1).");
}

// An archive of the given parts, as bytes.
std::string Archive(const std::vector<std::pair<std::string, std::string>>& parts)
{
    // Builds an archive in memory with libzip. zip_source_keep keeps the buffer source alive after
    // zip_close writes the archive into it. The size is then taken with zip_source_stat and the
    // bytes are read out. zip_source_buffer does not copy, so each part's content must stay valid
    // until zip_close, which the caller's vector ensures. A name given twice replaces the earlier
    // part.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    std::string bytes;
    zip_stat_t info;
    if (zip_source_stat(target, &info) == 0 && zip_source_open(target) == 0) {
        bytes.resize(info.size);
        zip_source_read(target, bytes.data(), info.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// Returns the smallest workbook the reader is given here: a workbook listing one sheet as rId1, a
// relationship from rId1 to the sheet, and the sheet's cells. extra goes after sheetData, for
// example mergeCells. There are no styles or shared strings parts.
std::vector<std::pair<std::string, std::string>> SheetParts(const std::string& sheetData, const std::string& extra = "")
{
    return {
        { "xl/workbook.xml",
            "<workbook xmlns:r='r'><sheets><sheet name='S' sheetId='1' r:id='rId1'/></sheets></workbook>" },
        { "xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id='rId1' Target='worksheets/sheet1.xml'/></Relationships>" },
        { "xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData>" + extra + "</worksheet>" },
    };
}

// Feeds the workbook reader broken or oversized archives and expects each to fail with its own
// message. The target report must stay as it was every time.
TEST_F(WorkbookExchange, HostileWorkbooksAreRefusedAndChangeNothing)
{
    // There are 200 nested tags that are never closed. The expected message is the nesting one,
    // not the well-formedness one.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<x>";
    // A valid one-cell sheet plus a shared strings part one byte over MaxMemberBytes.
    auto bomb = SheetParts("<row r='1'><c r='A1'><v>1</v></c></row>");
    // Compresses to a few hundred kilobytes, unpacks past the limit.
    bomb.push_back({ "xl/sharedStrings.xml", std::string(CZipArchive::MaxMemberBytes + 1, ' ') });
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Rows stop one past a million, and ZZZZ is far past any column limit. In the cell-limit case,
    // row 999999 and column ZZ (the 702nd column) together span about 702 million cells, though
    // only two are stored. The two merges overlap at B2.
    const Case cases[] = {
        { "not an archive", "plain text, not a workbook", "not a readable zip archive" },
        { "no workbook part", Archive({ { "a.txt", "x" } }), "no part xl/workbook.xml" },
        { "rows past the limit", Archive(SheetParts("<row r='1000001'><c r='A1000001'><v>1</v></c></row>")), "beyond" },
        { "columns past the limit", Archive(SheetParts("<row r='1'><c r='ZZZZ1'><v>1</v></c></row>")), "beyond" },
        { "cells past the cell limit",
            Archive(SheetParts("<row r='999999'><c r='A999999'/></row><row r='1'><c r='ZZ1'/></row>")), "beyond" },
        { "a merge past the limit", Archive(SheetParts("", "<mergeCells><mergeCell ref='A1:A1000001'/></mergeCells>")),
            "merge" },
        { "overlapping merges",
            Archive(SheetParts("", "<mergeCells><mergeCell ref='A1:B2'/><mergeCell ref='B2:C3'/></mergeCells>")),
            "overlap" },
        { "deep nesting", Archive(SheetParts(deep)), "nest too deeply" },
        { "broken XML", Archive(SheetParts("<row><c></row>")), "not well-formed" },
        { "a zip bomb", Archive(bomb), "more than the grid reads" },
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh 3 by 3 report with one text and keeps a copy to compare
        // against.
        CReport report(3, 3);
        report.SetText(1, 1, "before");
        const CReport untouched = report;
        FileResult result = CReportFiles::Read(c.bytes, "hostile.xlsx", report);
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.what << ": " << result.error;
        // rfind at position 0 tests a prefix: every refusal begins with the same sentence.
        EXPECT_EQ(result.error.rfind("The workbook cannot be opened: ", 0), 0u) << result.error;
        EXPECT_TRUE(report.SameContent(untouched)) << c.what;
    }
    // Empty rows past the limit (whole rows formatted to the sheet's end) are nothing.
    CReport tail;
    FileResult result = CReportFiles::Read(
        Archive(SheetParts("<row r='1'><c r='A1'><v>1</v></c></row><row r='1048576' hidden='1'/>")), "tail.xlsx", tail);
    EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(std::make_pair(tail.Rows(), tail.Cols()), std::make_pair(1, 1));
}

// --- OpenDocument spreadsheets ----------------------------------------------

std::vector<std::pair<std::string, std::string>> OdsParts(const std::string& table, const std::string& styles = "")
{
    // Builds a minimal OpenDocument spreadsheet: the mimetype part and a content.xml in which
    // styles fill the automatic styles and the table markup fills the spreadsheet body.
    return { { "mimetype", "application/vnd.oasis.opendocument.spreadsheet" },
        { "content.xml",
            "<office:document-content xmlns:office='o' xmlns:table='t' xmlns:text='x' xmlns:style='s' xmlns:fo='f' "
            "xmlns:draw='d' xmlns:xlink='l'><office:automatic-styles>"
                + styles + "</office:automatic-styles><office:body><office:spreadsheet>" + table
                + "</office:spreadsheet></office:body></office:document-content>" } };
}

// Reads a hand-built spreadsheet document whose repeated empty columns and rows reach the full
// sheet size. It checks that those repeats add nothing and that values, formulas, styles and sizes
// come through.
TEST_F(WorkbookExchange, SpreadsheetDocumentsOpenWithTheirFirstTable)
{
    // At 96 units per inch, 1.25in gives a width of 120 and 0.3125in a height of 30. The colours
    // #ffe7dd and #ff0000 become 0xDDE7FF and 0x0000FF, because the report keeps red in the low
    // byte. The 0.74pt border becomes width 1 and the 2pt bottom width 2.
    const std::string styles
        = "<style:style style:name='co1' style:family='table-column'><style:table-column-properties "
          "style:column-width='1.25in'/></style:style>"
          "<style:style style:name='ro1' style:family='table-row'><style:table-row-properties "
          "style:row-height='0.3125in'/></style:style>"
          "<style:style style:name='ce1' style:family='table-cell'><style:table-cell-properties "
          "fo:background-color='#ffe7dd' fo:border='0.74pt solid #000000' fo:border-bottom='2pt solid #00ff00' "
          "style:vertical-align='top'/><style:paragraph-properties fo:text-align='center'/><style:text-properties "
          "style:font-name='Arial' fo:font-size='14pt' fo:font-weight='bold' fo:color='#ff0000'/></style:style>";
    // Row 1 spans the title over two columns through a covered cell. The next row repeats twice,
    // giving rows 2 and 3. Row 4 holds the formulas and the boolean. The 1048572 empty rows and
    // the repeated empty cells stop at the sheet's end, and a second table follows.
    const std::string table
        = "<table:table table:name='One'><table:table-column table:style-name='co1'/>"
          "<table:table-column table:number-columns-repeated='16383'/>"
          "<table:table-row table:style-name='ro1'><table:table-cell table:style-name='ce1' office:value-type='string' "
          "table:number-columns-spanned='2' table:number-rows-spanned='1'><text:p>title</text:p></table:table-cell>"
          "<table:covered-table-cell/><table:table-cell table:number-columns-repeated='16382'/></table:table-row>"
          "<table:table-row table:number-rows-repeated='2'><table:table-cell office:value-type='float' "
          "office:value='2.5'><text:p>2.50</text:p></table:table-cell><table:table-cell "
          "table:number-columns-repeated='16383'/></table:table-row>"
          "<table:table-row><table:table-cell table:formula='of:=SUM([.A2:.$A$3])' office:value-type='float' "
          "office:value='5'><text:p>5</text:p></table:table-cell><table:table-cell "
          "table:formula='of:=IF([.A2]&gt;1;1;0)' office:value-type='float' office:value='1'><text:p>1</text:p>"
          "</table:table-cell><table:table-cell office:value-type='boolean' office:boolean-value='true'>"
          "<text:p>TRUE</text:p></table:table-cell></table:table-row>"
          "<table:table-row table:number-rows-repeated='1048572'><table:table-cell "
          "table:number-columns-repeated='16384'/></table:table-row></table:table>"
          "<table:table table:name='Two'/>";
    CReport report;
    FileResult result = CReportFiles::Read(Archive(OdsParts(table, styles)), "book.ods", report);
    ASSERT_TRUE(result) << result.error;
    // There are 4 rows and 3 columns: the empty repeats give no size.
    EXPECT_EQ(std::make_pair(report.Rows(), report.Cols()), std::make_pair(4, 3));
    EXPECT_EQ(report.DisplayText(1, 1), "title");
    // The cell shows 2.5 from office:value, not the 2.50 paragraph text.
    EXPECT_EQ(report.DisplayText(2, 1), "2.5");
    EXPECT_EQ(report.DisplayText(3, 1), "2.5");
    // The ODF formula [.A2:.$A$3] becomes SUM(A2:A3), with the dots, brackets and dollar signs
    // gone.
    EXPECT_EQ(report.CellAt(4, 1).formula, "SUM(A2:A3)");
    EXPECT_EQ(report.DisplayText(4, 1), "5");
    // The IF formula uses semicolons and cannot be expressed, so only its value 1 remains.
    EXPECT_EQ(report.CellAt(4, 2).formula, "");
    EXPECT_EQ(report.DisplayText(4, 2), "1");
    EXPECT_EQ(report.DisplayText(4, 3), "TRUE");
    EXPECT_EQ(report.Merges(), (std::vector<CellRange> { { 1, 1, 1, 2 } }));
    CellFormat title;
    title.fontName = "Arial";
    title.fontSize = 14;
    title.bold = true;
    title.fontColour = 0x0000FF;
    title.backColour = 0xDDE7FF;
    title.hAlign = HAlign::Centre;
    title.vAlign = VAlign::Top;
    title.left = title.top = title.right = { 1, 0x000000 };
    title.bottom = { 2, 0x00FF00 };
    EXPECT_EQ(report.CellAt(1, 1).format, title);
    EXPECT_EQ(report.ColWidth(1), 120);
    EXPECT_EQ(report.RowHeight(1), 30);
    EXPECT_EQ(result.leftOut.Summary("book.ods", true),
        "Not read from book.ods: formulas the grid cannot express (their values are kept) (B4), every sheet but the "
        "first.");
}

// Feeds the spreadsheet reader broken or oversized documents and expects each to fail with its own
// message, with the target report unchanged.
TEST_F(WorkbookExchange, HostileSpreadsheetDocumentsAreRefusedAndChangeNothing)
{
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<x>";
    // Builds one table with a row repeated `rows` times, each copy holding a float cell repeated
    // `cells` times.
    const auto row = [](const char* rows, const char* cells) {
        return std::string("<table:table><table:table-row table:number-rows-repeated='") + rows
            + "'><table:table-cell office:value-type='float' office:value='1' table:number-columns-repeated='" + cells
            + "'/></table:table-row></table:table>";
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // 100000 by 300 is 30,000,000 cells and is refused by size. 20000 by 200 is 4,000,000 cells
    // and gives the separate message about repeats. The broken XML case leaves its row unclosed.
    const Case cases[] = {
        { "not an archive", "plain text", "not a readable zip archive" },
        { "no content", Archive({ { "mimetype", "x" } }), "no part content.xml" },
        { "no table", Archive(OdsParts("")), "no table" },
        { "rows past the limit", Archive(OdsParts(row("1000001", "1"))), "beyond the size" },
        { "columns past the limit", Archive(OdsParts(row("1", "16385"))), "beyond the size" },
        { "cells past the cell limit", Archive(OdsParts(row("100000", "300"))), "beyond the size" },
        { "too many repeated cells", Archive(OdsParts(row("20000", "200"))), "repeats more cells" },
        { "deep nesting", Archive(OdsParts(deep)), "nest too deeply" },
        { "broken XML", Archive(OdsParts("<table:table><table:table-row></table:table>")), "not well-formed" },
    };
    for (const Case& c : cases) {
        CReport report(3, 3);
        report.SetText(1, 1, "before");
        const CReport untouched = report;
        FileResult result = CReportFiles::Read(c.bytes, "hostile.ods", report);
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(report.SameContent(untouched)) << c.what;
    }
}

// --- large reports: the workbook written directly ---------------------------

// What the exchange report holds but pictures and charts (those are left to
// the library), with the cases a direct writer could get wrong: texts XML
// must escape, outer blanks, a formula giving a text and one giving an
// error, a formatted empty cell, a stored cell under a merge, a merge
// without a stored first cell, a height on a row without cells and a hidden
// column.
CReport DirectReport()
{
    // Starts from the exchange cells and adds the cases listed above. (5,4) refers to a text cell,
    // and (7,2) adds 1 to the title text. "1e3" is a text that looks like a number, and "0.1" sits
    // in column 5, which is hidden below.
    CReport report = ExchangeCells();
    report.SetText(5, 1, "a < b & \"c\" > 'd'");
    report.SetText(5, 2, "  two blanks before");
    report.SetText(5, 3, "line one\nline two");
    report.SetFormula(5, 4, "A5");
    report.SetFormula(7, 2, "A1+1");
    report.SetText(6, 1, "1e3");
    report.SetText(6, 5, "0.1");
    // (7,1) has a background colour but no text.
    report.ChangeCell(7, 1, [](Cell& c) { c.format.backColour = 0x00FF00; });
    // (8,3) lies inside the 6,2 to 9,4 merge.
    report.SetText(8, 3, "under the merge");
    report.ChangeCell(6, 2, [](Cell& c) { c.format.top = { 3, 0x0000FF }; });
    // Row 9 gets a height of 30 while holding no cells.
    report.SetRowHeight(9, 30);
    report.SetColWidth(5, 0);
    report.ChangeCell(2, 5, [](Cell& c) { c.type = "NUM-FINANCIAL-DETAIL"; });
    return report;
}

// Reads workbook bytes straight through CXlsxFormat, with no file or name, into a 2 by 2 report. A
// failure is recorded but the report is still returned.
CReport ReadWorkbook(const std::string& bytes)
{
    CReport read(2, 2);
    FileResult opened = CXlsxFormat().Read(bytes, read);
    EXPECT_TRUE(opened) << opened.error;
    return read;
}

// Writes one report with both workbook writers and compares their readings cell by cell rather
// than their bytes. It then checks the output against the report and that writing twice gives the
// same bytes.
TEST_F(WorkbookExchange, DirectlyWrittenWorkbookReadsBackAsTheLibrarysDoes)
{
    const CReport original = DirectReport();
    std::string direct;
    ASSERT_EQ(CXlsxStream::Write(original, direct), CXlsxStream::Outcome::Written);
    std::string library;
    ASSERT_TRUE(CXlsxFormat().Write(original, library)); // small: written by the library
    // The two outputs differ in bytes, so only the readings can be compared.
    ASSERT_NE(direct, library);

    const CReport fromDirect = ReadWorkbook(direct);
    const CReport fromLibrary = ReadWorkbook(library);
    ASSERT_EQ(fromDirect.Rows(), fromLibrary.Rows());
    ASSERT_EQ(fromDirect.Cols(), fromLibrary.Cols());
    for (int row = 1; row <= fromLibrary.Rows(); ++row) {
        EXPECT_EQ(fromDirect.RowHeight(row), fromLibrary.RowHeight(row)) << "row " << row;
        for (int col = 1; col <= fromLibrary.Cols(); ++col) {
            const Cell mine = fromDirect.CellAt(row, col);
            const Cell theirs = fromLibrary.CellAt(row, col);
            EXPECT_TRUE(mine.SameContent(theirs))
                << row << "," << col << ": '" << mine.text << "' / '" << theirs.text << "', '" << mine.formula
                << "' / '" << theirs.formula << "', '" << mine.type << "' / '" << theirs.type << "'";
            EXPECT_EQ(fromDirect.DisplayText(row, col), fromLibrary.DisplayText(row, col)) << row << "," << col;
        }
    }
    for (int col = 1; col <= fromLibrary.Cols(); ++col)
        EXPECT_EQ(fromDirect.ColWidth(col), fromLibrary.ColWidth(col)) << "column " << col;
    // The merges are compared with the original report, not with the library's reading.
    EXPECT_EQ(fromDirect.Merges(), original.Merges());
    // And both as the report was.
    EXPECT_EQ(fromDirect.CellAt(1, 1).format, original.CellAt(1, 1).format);
    EXPECT_EQ(fromDirect.DisplayText(5, 1), original.DisplayText(5, 1));
    EXPECT_EQ(fromDirect.DisplayText(5, 2), original.DisplayText(5, 2));
    EXPECT_EQ(fromDirect.CellAt(5, 4).formula, "A5");
    EXPECT_EQ(fromDirect.CellAt(4, 1).formula, "SUM(A2:A3)*2");
    EXPECT_EQ(fromDirect.RowHeight(3), 0);
    EXPECT_EQ(fromDirect.ColWidth(5), 0);

    // The same report gives the same bytes.
    std::string again;
    ASSERT_EQ(CXlsxStream::Write(original, again), CXlsxStream::Outcome::Written);
    // A second write gives identical bytes, so the direct writer's output is deterministic.
    EXPECT_EQ(again, direct);
}

// CXlsxStream::Write returns NotHandled for a report with pictures or charts, and for one with a
// linked cell.
TEST_F(WorkbookExchange, PicturesChartsAndLinksAreLeftToTheLibrary)
{
    std::string bytes;
    EXPECT_EQ(CXlsxStream::Write(ExchangeReport(PngBytes(4, 4, 0)), bytes), CXlsxStream::Outcome::NotHandled);
    CReport linked = DirectReport();
    linked.ChangeCell(7, 5, [](Cell& c) {
        c.text = "site";
        c.url = "http://127.0.0.1/";
    });
    EXPECT_EQ(CXlsxStream::Write(linked, bytes), CXlsxStream::Outcome::NotHandled);
}

TEST_F(WorkbookExchange, ZipMembersCompressedInPiecesReadBackWhole)
{
    // Markup-like text over several pieces, handed over in odd sizes and
    // written into the buffer directly, noise that does not compress, a
    // member of one piece and an empty one.
    std::string sheet;
    // Grows the sheet text past three pieces plus 12345 bytes. n * 7919 % 100003 varies the values
    // so the text is not uniform.
    for (int n = 0; sheet.size() < 3 * CZipWriter::PieceBytes + 12345; ++n)
        sheet += "<c r=\"A" + std::to_string(n) + "\"><v>" + std::to_string(n * 7919 % 100003) + "</v></c>";
    std::string noise(CZipWriter::PieceBytes + 3, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        // Unsigned arithmetic wraps, so this gives the same sequence on every run. Each byte takes
        // bits from above bit 23 of the state.
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 23);
    }
    CZipWriter zip;
    zip.Begin("sheet.xml");
    // Step sizes run from 1 to 70001, capped at what is left. Odd offsets go through Append, while
    // even ones are put into Buffer() and then Flush is called. The first steps are: at 0, 1 byte
    // through the buffer; at 1, 32 bytes through Append; at 33, 1024 bytes through Append.
    for (size_t at = 0; at < sheet.size();) {
        const size_t step = std::min<size_t>(sheet.size() - at, 1 + (at * 31) % 70001);
        if (at % 2)
            zip.Append(std::string_view(sheet).substr(at, step));
        else {
            zip.Buffer().append(sheet, at, step);
            zip.Flush();
        }
        at += step;
    }
    // End closes the member fed in pieces. Add then writes whole members: the noise, which spans
    // more than one piece, a one-piece member and an empty one.
    zip.End();
    zip.Add("noise.bin", noise);
    zip.Add("small.xml", "<a/>");
    zip.Add("empty", "");
    std::string bytes;
    // Finish puts the whole archive into bytes.
    ASSERT_TRUE(zip.Finish(bytes));

    CZipArchive archive;
    std::string error;
    ASSERT_TRUE(archive.Open(bytes, error)) << error;
    const std::pair<const char*, const std::string*> members[] = { { "sheet.xml", &sheet }, { "noise.bin", &noise } };
    for (const auto& [name, content] : members) {
        std::string read;
        ASSERT_TRUE(archive.Read(name, read, error)) << name << ": " << error;
        // Compares with == and prints only the sizes, since a failing EXPECT_EQ would print both
        // contents in full.
        EXPECT_TRUE(read == *content) << name << ": " << read.size() << " bytes of " << content->size();
    }
    std::string read;
    ASSERT_TRUE(archive.Read("small.xml", read, error)) << error;
    EXPECT_EQ(read, "<a/>");
    ASSERT_TRUE(archive.Read("empty", read, error)) << error;
    EXPECT_EQ(read, "");
    // The sheet must compress below half its size. The noise may stay about as large, and 4096
    // bytes are allowed for headers.
    EXPECT_LT(bytes.size(), sheet.size() / 2 + noise.size() + 4096);

    // The unzip program agrees, checking every member's CRC.
    const std::string path = m_folder.String() + "/pieces.zip";
    ::test::WriteFile(path, bytes);
    // unzip -tq checks every member, including its CRC, and exits with 0 only when all pass.
    EXPECT_EQ(std::system(("unzip -tq '" + path + "' >/dev/null 2>&1").c_str()), 0);
}

// --- with the spreadsheet program, where it is installed --------------------

// Converts a file with the spreadsheet program into `extension` beside it;
// the converted path, or empty when it failed.
std::string Converted(const std::string& path, const char* extension, const ::test::TempSuiteRoot& folder)
{
    // The output goes into a folder named after the extension. The program runs with a profile
    // under the test folder and is cut off after 120 seconds.
    const std::string out = folder.String() + "/" + extension;
    const std::string command = "timeout 120 soffice -env:UserInstallation=file://" + folder.String()
        + "/profile --headless --convert-to " + extension + " --outdir '" + out + "' '" + path + "' >/dev/null 2>&1";
    // A non-zero exit, including a timeout, gives an empty path.
    if (std::system(command.c_str()) != 0)
        return {};
    // The converted name keeps the input's base name with a new extension: "/d/a.xlsx" with "ods"
    // gives "a.ods". A name with no dot becomes the extension alone.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.') + 1) + extension;
    return std::filesystem::exists(out + "/" + name) ? out + "/" + name : std::string();
}

bool HasSpreadsheetProgram()
{
    // command -v exits with 0 only when soffice is found on the PATH.
    return std::system("command -v soffice >/dev/null 2>&1") == 0;
}

// Saves the exchange report as .xlsx, has the spreadsheet program convert it to .ods and reads
// that. It then converts back to .xlsx and reads it again, checking values, merges, the picture
// and the chart each way.
TEST_F(WorkbookExchange, SpreadsheetProgramKeepsValuesPictureAndChartBothWays)
{
    if (!HasSpreadsheetProgram())
        GTEST_SKIP() << "soffice is not installed: the exchange with the spreadsheet program is not checked";
    const CReport original = ExchangeReport(PngBytes(30, 20, 0x3366CC));
    const std::string ods = Converted(Save("exchange.xlsx", original), "ods", m_folder);
    ASSERT_FALSE(ods.empty()) << "the spreadsheet program did not convert the workbook";

    // The document it wrote holds the values, merges, picture and chart.
    CReport fromOds;
    FileResult read = CReportFiles::Open(ods, fromOds);
    ASSERT_TRUE(read) << read.error;
    for (const auto& [row, col] : { std::pair { 1, 1 }, { 2, 1 }, { 4, 1 }, { 2, 2 } })
        EXPECT_EQ(fromOds.DisplayText(row, col), original.DisplayText(row, col)) << row << "," << col;
    EXPECT_EQ(fromOds.CellAt(4, 1).formula, "SUM(A2:A3)*2");
    EXPECT_EQ(fromOds.Merges(), original.Merges());
    // The picture is the one item read back, and the chart is reported as not read.
    ASSERT_EQ(fromOds.Items().size(), 1u) << read.leftOut.Summary("exchange.ods", true);
    EXPECT_EQ(std::make_pair(fromOds.Items()[0].row, fromOds.Items()[0].col), std::make_pair(2, 4));
    EXPECT_TRUE(read.leftOut.Has("charts")) << read.leftOut.Summary("exchange.ods", true);
    // The quotes keep the space in the member name when Unzipped passes it to the shell.
    const std::string chart = test::Unzipped(ods, "'Object 1/content.xml'");
    EXPECT_NE(chart.find("chart:class=\"chart:bar\""), std::string::npos) << chart.substr(0, 3000);
    EXPECT_NE(chart.find("3D Bar Chart"), std::string::npos);

    // A workbook the program wrote opens with the same values and merges.
    const std::string xlsx = Converted(ods, "xlsx", m_folder);
    ASSERT_FALSE(xlsx.empty());
    CReport fromProgram;
    read = CReportFiles::Open(xlsx, fromProgram);
    ASSERT_TRUE(read) << read.error;
    for (const auto& [row, col] : { std::pair { 1, 1 }, { 2, 1 }, { 4, 1 }, { 2, 2 } })
        EXPECT_EQ(fromProgram.DisplayText(row, col), original.DisplayText(row, col)) << row << "," << col;
    EXPECT_EQ(fromProgram.Merges(), original.Merges());
    EXPECT_EQ(fromProgram.CellAt(1, 1).format.backColour, original.CellAt(1, 1).format.backColour);
    EXPECT_EQ(fromProgram.Items().size(), 1u);
}

// Writes the direct report with CXlsxStream and has the spreadsheet program convert it to .ods.
// Reading that back checks values, the formula, merges and the title's format.
TEST_F(WorkbookExchange, SpreadsheetProgramReadsTheDirectlyWrittenWorkbook)
{
    if (!HasSpreadsheetProgram())
        GTEST_SKIP() << "soffice is not installed: the exchange with the spreadsheet program is not checked";
    const CReport original = DirectReport();
    std::string bytes;
    ASSERT_EQ(CXlsxStream::Write(original, bytes), CXlsxStream::Outcome::Written);
    const std::string path = m_folder.String() + "/direct.xlsx";
    ::test::WriteFile(path, bytes);
    const std::string ods = Converted(path, "ods", m_folder);
    ASSERT_FALSE(ods.empty()) << "the spreadsheet program did not convert the workbook";
    CReport fromOds;
    FileResult read = CReportFiles::Open(ods, fromOds);
    ASSERT_TRUE(read) << read.error;
    // The escaped text at (5,1), the formula giving a text at (5,4) and the value in the hidden
    // column at (6,5) must come through as well.
    for (const auto& [row, col] : { std::pair { 1, 1 }, { 2, 1 }, { 4, 1 }, { 2, 2 }, { 5, 1 }, { 5, 4 }, { 6, 5 } })
        EXPECT_EQ(fromOds.DisplayText(row, col), original.DisplayText(row, col)) << row << "," << col;
    EXPECT_EQ(fromOds.CellAt(4, 1).formula, "SUM(A2:A3)*2");
    EXPECT_EQ(fromOds.Merges(), original.Merges());
    EXPECT_EQ(fromOds.CellAt(1, 1).format.backColour, original.CellAt(1, 1).format.backColour);
    EXPECT_TRUE(fromOds.CellAt(1, 1).format.bold);
}

} // namespace
} // namespace tessel
