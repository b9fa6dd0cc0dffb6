/*
 * Tests CReportPrinter end to end by printing into a temporary folder. Results are read back with
 * pdftotext, pdftoppm and pdfinfo, which must be installed. The checks cover page order, merged
 * text, charts, print options, page setup, background colours, the printer chooser and preview.
 * ModalWatcher answers the modal dialogs that ShowDialog and Preview open. The printer chooser and
 * page setup are static and shared, so TearDown puts both back after every test.
 */
#include "outside/tessel/print/ReportPrinter.h"

#include "outside/tessel/model/Report.h"
#include "outside/tessel/print/PageSetup.h"
#include "tests/support/ModalWatcher.h"

#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

// The text of each page of a PDF, as pdftotext reads it.
std::vector<std::string> PageTexts(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(process.waitForFinished(60000));
    const std::string all = process.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so the pieces between feeds are the pages and
    // nothing after the last feed is kept.
    for (std::size_t feed = all.find('\f'); feed != std::string::npos; feed = all.find('\f', start)) {
        pages.push_back(all.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

// The 1-based pages whose text holds `text` as a whole word.
std::vector<int> PagesWith(const std::vector<std::string>& pages, const std::string& text)
{
    std::vector<int> found;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& page = pages[i];
        for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) {
            const std::size_t end = at + text.size();
            // A match counts only when bounded by space, newline or the text's ends. So "R1C1" is
            // not found inside "R1C16", whose next character is '6'.
            const bool whole = (at == 0 || page[at - 1] == ' ' || page[at - 1] == '\n')
                && (end == page.size() || page[end] == ' ' || page[end] == '\n');
            if (whole) {
                found.push_back(static_cast<int>(i) + 1);
                // One match is enough, so each page number appears at most once.
                break;
            }
        }
    }
    return found;
}

// The first page rendered at a low resolution.
QImage FirstPage(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess process;
    // Renders page 1 only, at 40 dpi. -singlefile makes pdftoppm write prefix.png with no page
    // number, which the load below depends on.
    process.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix });
    EXPECT_TRUE(process.waitForFinished(60000));
    return QImage(prefix + QStringLiteral(".png"));
}

bool HasColour(const QImage& image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 11, so colours survive small shifts from rendering.
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12
                && std::abs(pixel.blue() - colour.blue()) < 12)
                return true;
        }
    return false;
}

std::string Label(int row, int col)
{
    return "R" + std::to_string(row) + "C" + std::to_string(col);
}

CReport Labelled(int rows, int cols)
{
    // Blank rows and columns beyond the labels check that only the labelled area is printed.
    CReport report(rows + 10, cols + 4);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            report.SetText(row, col, Label(row, col));
    return report;
}

class ReportPrinterTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Clears the chooser and page setup the test may have set, so the next test starts with
        // neither.
        CReportPrinter::SetPrinterChooser({});
        CPageSetup::Reset();
    }
    QString Pdf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

TEST_F(ReportPrinterTest, ALargeReportRunsDownThenAcrossWithEveryCellOnOnePage)
{
    const CReport report = Labelled(90, 16);
    const QString pdf = Pdf("large.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
    const std::vector<std::string> pages = PageTexts(pdf);
    // R1C1 must be on the first page and R90C16 on the last. Each sampled label appears on exactly
    // one page.
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(PagesWith(pages, "R1C1"), std::vector<int> { 1 });
    EXPECT_EQ(PagesWith(pages, "R90C16"), std::vector<int> { static_cast<int>(pages.size()) });
    for (const auto& [row, col] :
        std::vector<std::pair<int, int>> { { 1, 1 }, { 45, 3 }, { 90, 1 }, { 1, 16 }, { 60, 9 } })
        EXPECT_EQ(PagesWith(pages, Label(row, col)).size(), 1u) << Label(row, col);
    // The first column's rows come before the columns further right.
    EXPECT_LT(PagesWith(pages, "R90C1").front(), PagesWith(pages, "R1C16").front());
    // A row is never split: its first and next cells on the same band share a page.
    EXPECT_EQ(PagesWith(pages, "R47C1"), PagesWith(pages, "R47C2"));
}

TEST_F(ReportPrinterTest, ChartsPrintWithTheirTitleAndColoursInTheirMergedArea)
{
    CReport report(12, 6);
    report.SetText(1, 1, "Heading");
    ASSERT_TRUE(report.Merge({ 2, 2, 11, 5 }));
    // The chart item is anchored at B2, the top-left cell of the B2:E11 merge. Its title, series
    // label and legend must print as text, and its background and series colours must appear in
    // the rendered page.
    ASSERT_TRUE(report.AddItem({ "chart", 2, 2,
        "<Plovis Type='BAR-3D' Row='2' Col='2' Title='Quarterly Sales' bgColor='#FFFF00'>"
        "<Series Label='North' color='#0000C0'><Data value='5' Legend='Q1'/><Data value='9' Legend='Q2'/></Series>"
        "</Plovis>" }));
    const QString pdf = Pdf("chart.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
    const std::vector<std::string> pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Quarterly Sales"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("North"), std::string::npos);
    EXPECT_EQ(PagesWith(pages, "Q2"), std::vector<int> { 1 });
    const QImage page = FirstPage(pdf);
    EXPECT_TRUE(HasColour(page, QColor(0xFF, 0xFF, 0x00)));
    EXPECT_TRUE(HasColour(page, QColor(0x00, 0x00, 0xC0)));
}

TEST_F(ReportPrinterTest, MergedAreaPrintsItsTextOnceAndWhole)
{
    CReport report = Labelled(3, 4);
    report.SetText(2, 1, "Quarterly totals for every region");
    ASSERT_TRUE(report.Merge({ 2, 1, 2, 4 }));
    const QString pdf = Pdf("merge.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
    const std::vector<std::string> pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Quarterly totals for every region"), std::string::npos) << pages[0];
    // R2C2 lay under the merge, so its label must not print.
    EXPECT_EQ(pages[0].find("R2C2"), std::string::npos);
}

TEST_F(ReportPrinterTest, OptionsChooseLandscapeAndFullWidth)
{
    struct Case {
        const char* options;
        bool landscape;
        bool onePage;
    };
    // PrintDirectH turns the page to landscape. PrintFullPage fits all 30 columns so that only one
    // page prints. R20C30 must print exactly once in every case.
    for (const Case& c : { Case { "", false, false }, Case { "PrintDirectH:yes", true, false },
             Case { "PrintFullPage:yes", false, true }, Case { "PrintDirectH:yes;PrintFullPage:yes", true, true } }) {
        SCOPED_TRACE(c.options);
        CReport report = Labelled(20, 30);
        report.SetOptions(c.options);
        const QString pdf = Pdf("options.pdf");
        ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
        const QImage page = FirstPage(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() > page.height(), c.landscape);
        const std::vector<std::string> pages = PageTexts(pdf);
        EXPECT_EQ(pages.size() == 1, c.onePage) << pages.size();
        EXPECT_EQ(PagesWith(pages, "R20C30").size(), 1u);
    }
}

// The paper size pdfinfo names for the first page ("A4", "A5", ...).
std::string PaperOf(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(process.waitForFinished(60000));
    const std::string info = process.readAllStandardOutput().toStdString();
    const std::size_t open = info.find('(', info.find("Page size:"));
    // Returns the text inside the parentheses after "Page size:". Without them it returns the
    // whole output, so a failing check shows what pdfinfo said.
    return open == std::string::npos ? info : info.substr(open + 1, info.find(')', open) - open - 1);
}

TEST_F(ReportPrinterTest, TheSessionsPageSetupGivesPaperOrientationAndMargins)
{
    const CReport report = Labelled(20, 30);
    const QString plain = Pdf("plain.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(plain));
    // With no page setup the paper is A4.
    EXPECT_EQ(PaperOf(plain), "A4");

    CPageSetup::SetCurrent(QPageLayout(
        QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter));
    const QString chosen = Pdf("chosen.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(chosen));
    // A5 in landscape with 30 mm margins must come out wider than tall and need more pages than
    // the A4 print.
    EXPECT_EQ(PaperOf(chosen), "A5");
    const QImage page = FirstPage(chosen);
    EXPECT_GT(page.width(), page.height());
    EXPECT_GT(PageTexts(chosen).size(), PageTexts(plain).size()) << "a smaller page with wider margins holds less";
    EXPECT_EQ(PagesWith(PageTexts(chosen), "R20C30").size(), 1u);

    // A report that asks for landscape gets it on any paper.
    CPageSetup::SetCurrent(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()));
    CReport landscape = Labelled(20, 30);
    landscape.SetOptions("PrintDirectH:yes");
    const QString turned = Pdf("turned.pdf");
    ASSERT_TRUE(CReportPrinter(landscape).PrintToPdf(turned));
    const QImage turnedPage = FirstPage(turned);
    EXPECT_GT(turnedPage.width(), turnedPage.height());
}

TEST_F(ReportPrinterTest, PageSetupDialogKeepsWhatIsAcceptedAndNothingOnCancel)
{
    const QPageLayout earlier(QPageSize(QPageSize::B5), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
    CPageSetup::SetCurrent(earlier);
    // Cancels first and then accepts. ShowDialog must return the choice, and both times B5
    // remains, since cancel keeps the earlier setup and the dialog opens with it.
    for (const bool accept : { false, true }) {
        bool shown = false;
        test::ModalWatcher watcher([&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(CPageSetup::ShowDialog(nullptr), accept);
        watcher.Stop();
        EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
        EXPECT_TRUE(shown);
        ASSERT_TRUE(CPageSetup::Current().has_value());
        EXPECT_EQ(CPageSetup::Current()->pageSize().id(), QPageSize::B5) << "the dialog starts from the session's";
    }
}

TEST_F(ReportPrinterTest, BackgroundsArePrintedOnlyWhenTheOptionsSaySo)
{
    const QColor reportBack(0x40, 0xC0, 0x40);
    const QColor cellBack(0xE0, 0x20, 0x20);
    struct Case {
        const char* options;
        bool report;
        bool cell;
    };
    // The report background and the cell background are switched on and off independently. The
    // cell's label prints in every case.
    for (const Case& c : { Case { "Print-BkColor:0;Print-Cell-BkColor:0", false, false },
             Case { "Print-BkColor:1;Print-Cell-BkColor:0", true, false },
             Case { "Print-BkColor:0;Print-Cell-BkColor:1", false, true },
             Case { "Print-BkColor:1;Print-Cell-BkColor:1", true, true } }) {
        SCOPED_TRACE(c.options);
        CReport report = Labelled(4, 4);
        report.SetBackColour(RGB(reportBack.red(), reportBack.green(), reportBack.blue()));
        Cell red = report.CellAt(2, 2);
        red.format.backColour = RGB(cellBack.red(), cellBack.green(), cellBack.blue());
        ASSERT_TRUE(report.SetCell(2, 2, red));
        report.SetOptions(c.options);
        const QString pdf = Pdf("back.pdf");
        ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
        const QImage page = FirstPage(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(HasColour(page, reportBack), c.report);
        EXPECT_EQ(HasColour(page, cellBack), c.cell);
        EXPECT_NE(PageTexts(pdf).front().find("R2C2"), std::string::npos);
    }
}

TEST_F(ReportPrinterTest, PrintGoesToTheChosenPrinterAndACancelPrintsNothing)
{
    const CReport report = Labelled(5, 3);
    const QString pdf = Pdf("chosen.pdf");
    bool askedForDialog = false;
    // A chooser that returns false counts as a cancel: Print returns false and writes no file.
    // Print's showDialog argument reaches the chooser.
    CReportPrinter::SetPrinterChooser([&](QPrinter&, bool showDialog) {
        askedForDialog = showDialog;
        return false;
    });
    EXPECT_FALSE(CReportPrinter(report).Print(true, nullptr));
    EXPECT_TRUE(askedForDialog);
    EXPECT_FALSE(QFile::exists(pdf));

    // This chooser sends output to a PDF file, so the printed pages can be read back.
    CReportPrinter::SetPrinterChooser([&](QPrinter& printer, bool showDialog) {
        askedForDialog = showDialog;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    EXPECT_TRUE(CReportPrinter(report).Print(false, nullptr));
    EXPECT_FALSE(askedForDialog);
    EXPECT_EQ(PagesWith(PageTexts(pdf), "R5C3"), std::vector<int> { 1 });

    // A printer that cannot be opened is a failure, not a success.
    CReportPrinter::SetPrinterChooser([&](QPrinter& printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("missing/folder/out.pdf")));
        return true;
    });
    EXPECT_FALSE(CReportPrinter(report).Print(true, nullptr));
    EXPECT_FALSE(CReportPrinter(report).PrintToPdf(m_dir.filePath(QStringLiteral("missing/out.pdf"))));
}

TEST_F(ReportPrinterTest, PreviewShowsThePagesUntilClosed)
{
    const CReport report = Labelled(90, 16);
    int previewPages = -1;
    // Waits until the preview has laid out its pages, records the page count and saves a
    // screenshot when TESSEL_PREVIEW_GRAB is set. It then closes the dialog.
    test::ModalWatcher watcher([&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (!preview || preview->pageCount() == 0)
            return;
        previewPages = preview->pageCount();
        if (!qEnvironmentVariableIsEmpty("TESSEL_PREVIEW_GRAB"))
            dialog->grab().save(qEnvironmentVariable("TESSEL_PREVIEW_GRAB"));
        dialog->reject();
    });
    // Preview returns true even though the dialog is rejected.
    EXPECT_TRUE(CReportPrinter(report).Preview(nullptr));
    watcher.Stop();
    EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
    const QString pdf = Pdf("same.pdf");
    ASSERT_TRUE(CReportPrinter(report).PrintToPdf(pdf));
    // The preview must show as many pages as printing the same report to PDF produces.
    EXPECT_EQ(previewPages, static_cast<int>(PageTexts(pdf).size()));
}

} // namespace
} // namespace tessel
