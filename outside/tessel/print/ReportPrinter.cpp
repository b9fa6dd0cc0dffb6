/*
 * Prints a report's grid onto a QPrinter, page by page. Print, Preview and PrintToPdf each build a
 * printer at screen resolution, let PreparePrinter apply the session's page setup and orientation,
 * and hand the printer to PrintTo, which does all the drawing. PrintTo asks a page layout for each
 * page's cell range, scales and shifts the painter so that range fills the printable area, and
 * paints each visible cell or merged area through the cell and item painters. A process-wide
 * chooser set through SetPrinterChooser can take the place of the print dialog in Print.
 */
#include "outside/tessel/print/ReportPrinter.h"

#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/print/PageLayout.h"
#include "outside/tessel/print/PageSetup.h"
#include "outside/tessel/view/CellPainter.h"
#include "outside/tessel/view/GridGeometry.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <set>
#include <utility>

namespace tessel {
namespace {

// A function-local static, so it exists on first use and is shared by every printer; while it
// holds no target, Print falls back to the dialog or the default printer.
CReportPrinter::PrinterChooser& Chooser()
{
    static CReportPrinter::PrinterChooser chooser;
    return chooser;
}

bool HasWidgetApplication()
{
    // The print and preview dialogs need widgets, so under a plain core or GUI application the
    // cast gives null and Print and Preview return false instead of creating them.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The printer works at the screen's resolution, so that one report pixel is
// one printer pixel and fonts given in points come out at the size the grid
// shows them; text and lines stay vectors on the page.
constexpr int ReportDpi = 96;

} // namespace

CReportPrinter::CReportPrinter(const CReport& report)
    : m_report(report)
{
}

void CReportPrinter::SetPrinterChooser(PrinterChooser chooser)
{
    // Holds for every later Print call in the process; moving in an empty function brings the
    // dialog back.
    Chooser() = std::move(chooser);
}

void CReportPrinter::PreparePrinter(QPrinter& printer) const
{
    CPageSetup::Apply(printer);
    // The landscape flag wins over the page setup; portrait is forced only when
    // CPageSetup::Current() gives nothing, so an orientation the session's setup applied is kept.
    if (m_report.Options().Flag("PrintDirectH"))
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (!CPageSetup::Current())
        printer.setPageOrientation(QPageLayout::Portrait);
}

bool CReportPrinter::Print(bool showDialog, QWidget* parent) const
{
    if (!HasWidgetApplication())
        return false;
    QPrinter printer(QPrinter::ScreenResolution);
    PreparePrinter(printer);
    // A chooser decides both whether to ask and which printer to use; its false means cancelled
    // and nothing is printed.
    if (Chooser()) {
        if (!Chooser()(printer, showDialog))
            return false;
    } else if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Without a chooser and with showDialog false, the printer is used as PreparePrinter left it.
    return PrintTo(printer);
}

bool CReportPrinter::Preview(QWidget* parent) const
{
    if (!HasWidgetApplication())
        return false;
    QPrinter printer(QPrinter::ScreenResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for its pages through paintRequested, possibly several times as the user
    // changes its settings, and each request runs a full PrintTo on the preview's printer; the
    // lambda's result is ignored.
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* target) { PrintTo(*target); });
    dialog.exec();
    // True whether the user printed from the preview or only closed it.
    return true;
}

bool CReportPrinter::PrintToPdf(const QString& path) const
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PreparePrinter(printer);
    return PrintTo(printer);
}

bool CReportPrinter::PrintTo(QPrinter& printer) const
{
    // Every printer is set to 96 dpi before the painter opens on it, whatever the caller chose.
    printer.setResolution(ReportDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    // The painter's origin is the printable area's top-left corner.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // Converts printer pixels to report pixels; at a resolution of 600 it would be 0.16, turning a
    // 4800-pixel-wide area into 768 report pixels.
    const double toReport = double(ReportDpi) / printer.resolution();
    const COptions& options = m_report.Options();
    const CPageLayout layout(
        m_report, area.width() * toReport, area.height() * toReport, options.Flag("PrintFullPage"));
    CGridGeometry geometry;
    // Gives each row and column its pixel position across the whole report, so a page's cell range
    // can be turned into a pixel rectangle.
    geometry.Rebuild(m_report);
    const bool cellBackgrounds = options.Flag("Print-Cell-BkColor");
    const CCellPainter cells(options.Flag("Print-BkColor") ? m_report.BackColour() : DefaultColour);
    const CItemPainter items(m_report);

    bool first = true;
    for (const CellRange& page : layout.Pages()) {
        // A new sheet is started only between pages; if that fails the painter is closed and false
        // returned, with the earlier pages already emitted.
        if (!first && !printer.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        // An empty range still takes a sheet of its own, since newPage has already run.
        if (page.IsEmpty())
            continue;
        // QRect's bottom-right corner is inclusive, hence the minus one: columns from x=0 to
        // ColRight 100 give a width of 100.
        const QRect shown(QPoint(geometry.ColLeft(page.left), geometry.RowTop(page.top)),
            QPoint(geometry.ColRight(page.right) - 1, geometry.RowBottom(page.bottom) - 1));
        painter.save();
        // Layout scale in report pixels, divided by toReport to reach printer pixels; a scale of
        // 0.8 at toReport 1.0 draws each report pixel as 0.8 printer pixels.
        painter.scale(layout.Scale() / toReport, layout.Scale() / toReport);
        // Puts the page's top-left cell at the painter's origin; the clip keeps a merged area
        // reaching past the page from drawing beyond it.
        painter.translate(-shown.topLeft());
        painter.setClipRect(shown);
        // Per page: a merged area is painted once here, keyed by its top-left cell, and a merge
        // crossing pages is painted again, clipped, on each page it touches.
        std::set<std::pair<int, int>> paintedMerges;
        for (int row = page.top; row <= page.bottom; ++row) {
            // Rows or columns of zero or negative size are hidden and skipped.
            if (m_report.RowHeight(row) <= 0)
                continue;
            for (int col = page.left; col <= page.right; ++col) {
                if (m_report.ColWidth(col) <= 0)
                    continue;
                const CellRange merge = m_report.AreaAt(row, col);
                if (!merge.IsSingleCell() && !paintedMerges.insert({ merge.top, merge.left }).second)
                    continue;
                const QRect rect = geometry.PaintRect(merge);
                if (rect.isEmpty())
                    continue;
                // A copy, so the background can be cleared for printing without changing the
                // report.
                Cell cell = m_report.CellAt(merge.top, merge.left);
                if (!cellBackgrounds)
                    cell.format.backColour = DefaultColour;
                cells.Paint(painter, rect, cell, m_report.DisplayText(merge.top, merge.left));
                // Items are painted after the cell so they lie on top of it.
                if (items.HasItems())
                    items.Paint(painter, rect, merge.top, merge.left);
            }
        }
        // Undoes this page's scale, translation and clip before the next page.
        painter.restore();
    }
    // end() reports whether finishing the output worked, such as writing the PDF file.
    return painter.end();
}

} // namespace tessel
