// Each kind of chart drawn into a cell: the grid view and the item painter
// must show its background, its series or value colours, the 3-D faces of the
// 3-D kinds, and a crossed box for what cannot be drawn.

#include "outside/tessel/chart/ItemPainter.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/GridView.h"
#include "outside/tessel/view/Viewport.h"
#include "tests/outside/tessel/chart/ChartSamples.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace tessel {
namespace {

using tesseltest::SampleChartXml;

QColor Hex(const char* text)
{
    return QColor(QString::fromLatin1(text));
}

// How many pixels of `image` are `colour` (within a small distance, for smoothing).
int Count(const QImage& image, const QColor& colour, int tolerance = 6)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance
                && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

QImage Draw(ChartKind kind, QSize size = QSize(520, 320))
{
    CReport report(3, 3);
    EXPECT_TRUE(CPlovisImport::Apply(SampleChartXml(kind, 2, 2), report));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CItemPainter::PaintItem(painter, QRect(QPoint(0, 0), size), report.Items().at(0));
    painter.end();
    return image;
}

TEST(ChartPainter, EveryKindShowsItsBackgroundAndColours)
{
    const QColor background = Hex("#FFFFF0");
    for (ChartKind kind : tesseltest::AllChartKinds) {
        SCOPED_TRACE(ChartKindText(kind));
        const QImage image = Draw(kind);
        EXPECT_GT(Count(image, background, 0), image.width() * image.height() / 5);
        if (ColoursEachValue(kind)) {
            for (const char* colour : tesseltest::SampleValueColours)
                EXPECT_GT(Count(image, Hex(colour)), 40) << colour;
        } else {
            for (const char* colour : tesseltest::SampleSeriesColours)
                EXPECT_GT(Count(image, Hex(colour)), 40) << colour;
        }
        if (IsThreeD(kind) && !IsPie(kind)) {
            // The lit top faces of boxes (of the topmost series, when stacked) and rising ribbons.
            const QColor lit
                = Hex(tesseltest::SampleSeriesColours[IsStacked(kind) ? 2 : 0]).lighter(IsLine(kind) ? 120 : 135);
            EXPECT_GT(Count(image, lit, 3), 10);
        }
        if (kind == ChartKind::Pie3D) {
            EXPECT_GT(Count(image, Hex(tesseltest::SampleValueColours[4]).darker(150), 3), 10);
        }
    }
}

TEST(ChartPainter, TinyCellsAndEmptyChartsDrawWithoutTrouble)
{
    const char* const charts[] = {
        "<Orlan><Plovis Type='BAR' Row='1' Col='1'/></Orlan>",
        "<Orlan><Plovis Type='PIE-3D' Row='1' Col='1'><Series><Data value='0'/><Data "
        "value='-3'/></Series></Plovis></Orlan>",
        "<Orlan><Plovis Type='LINE-3D' Row='1' Col='1'><Series><Data value='5'/></Series></Plovis></Orlan>",
        "<Orlan><Plovis Type='STACKED-BAR-3D' Row='1' Col='1' MaxValue='1e300' TickValue='1e-300'><Series>"
        "<Data value='1.7e308'/></Series><Series><Data value='1.7e308'/></Series></Plovis></Orlan>",
    };
    for (const char* xml : charts) {
        SCOPED_TRACE(xml);
        CReport report(1, 1);
        ASSERT_TRUE(CPlovisImport::Apply(xml, report));
        for (const QSize size : { QSize(3, 3), QSize(80, 22), QSize(400, 260) }) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            CItemPainter::PaintItem(painter, QRect(QPoint(0, 0), size), report.Items().at(0));
        }
    }
}

TEST(ChartPainter, TheGridViewDrawsChartsAndPicturesIntoTheirMergedAreas)
{
    CReport report(12, 8);
    CReportEditor editor(report);
    ASSERT_TRUE(editor.Merge({ 2, 2, 10, 6 }));
    ASSERT_TRUE(CPlovisImport::Apply(SampleChartXml(ChartKind::BarColor, 3, 3), report)); // inside the merge
    report.AddItem({ "picture", 12, 8, "<Cell type='picture' row='12' col='8' src='/no/such/picture.png'/>" });
    CGridSelection selection;
    CGridView view(editor, selection);
    view.resize(900, 500);
    const QImage image = view.grab().toImage();
    const QRect area = view.Viewport().RectOf({ 2, 2, 10, 6 });
    const QImage cell = image.copy(area);
    EXPECT_GT(Count(cell, Hex("#FFFFF0"), 0), cell.width() * cell.height() / 5);
    EXPECT_GT(Count(cell, Hex(tesseltest::SampleValueColours[4])), 40);
    // Outside the merge nothing of the chart shows.
    EXPECT_EQ(Count(image.copy(view.Viewport().RectOf({ 11, 1, 11, 8 })), Hex("#FFFFF0"), 0), 0);
    // The lost picture shows as a crossed box in its cell.
    const QImage missing = image.copy(view.Viewport().RectOf({ 12, 8, 12, 8 }));
    EXPECT_GT(Count(missing, QColor(0xB0, 0x30, 0x30), 40), 10);
}

} // namespace
} // namespace tessel
