#pragma once

// Draws a chart into a rectangle (a cell or merged area): its background,
// the title on top, the legend on the right, and the plot: grouped or
// stacked bars, lines or a pie, the 3-D kinds with depth. Bar and line
// charts get a value axis with ticks and gridlines, the category names (the
// Data legends) under the axis and the axis labels. Texts shrink with the
// rectangle; what does not fit is left out rather than drawn over other text.

#include "outside/tessel/files/PlovisChart.h"

#include <QColor>
#include <QString>

#include <vector>

class QPainter;
class QRect;
class QRectF;

namespace tessel {

class CChartAxis;

class CChartPainter {
public:
    explicit CChartPainter(const PlovisChart& chart);

    void Paint(QPainter& painter, const QRect& rect) const;

private:
    struct LegendEntry {
        QString text;
        QColor colour;
    };

    std::vector<LegendEntry> LegendEntries() const;
    QColor SeriesColour(std::size_t series) const;
    QColor ValueColour(std::size_t series, std::size_t index) const;
    int CategoryCount() const;
    QString CategoryName(int index) const;

    void PaintLegend(QPainter& painter, QRectF& area) const;
    void PaintPie(QPainter& painter, const QRectF& area) const;
    void PaintAxes(QPainter& painter, QRectF area) const;
    void PaintBars(QPainter& painter, const QRectF& plot, const CChartAxis& axis, double depth) const;
    void PaintLines(QPainter& painter, const QRectF& plot, const CChartAxis& axis, double depth) const;

    const PlovisChart& m_chart;
    mutable double m_fontPixels = 12; // follows the size of the rectangle being painted
};

} // namespace tessel
