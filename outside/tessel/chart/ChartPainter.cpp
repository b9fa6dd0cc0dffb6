/*
 * Paint draws one PlovisChart in a fixed order: background, title, legend, then a pie or axes.
 * Each step takes its space off a shared `area` rectangle, so later steps lay out in what remains.
 * PaintAxes derives the data span, builds a CChartAxis, reserves room for labels and tick values,
 * then hands the remaining plot to PaintBars or PaintLines. m_fontPixels is set at the start of
 * Paint from the rectangle's size and read by every later step. A series or datum colour is used
 * when given; otherwise ChartPaletteRgb supplies one by index.
 */
#include "outside/tessel/chart/ChartPainter.h"

#include "outside/tessel/chart/ChartAxis.h"
#include "platform/ui/Text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessel {
namespace {

const QColor Ink(0x20, 0x20, 0x20);
const QColor AxisLine(0x50, 0x50, 0x50);
const QColor GridLine(0xC8, 0xC8, 0xC8);
const QColor Wall(0xEE, 0xEE, 0xEE, 0xC0);

// Pixel spacing between the title, legend, labels and plot.
constexpr double Gap = 4;

QColor FromColourRef(unsigned colour)
{
    // The stored colour has red in the low byte, green in the next and blue in the third, so
    // 0x0000FF is pure red; higher bits are ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QFont FontOfSize(double pixels, bool bold = false)
{
    QFont font;
    // Rounds to whole pixels and never goes below 1, so a tiny rectangle still gets a usable font
    // size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

QString NumberText(double value)
{
    // Rounding noise such as 3e-17 from Low() + n * Tick() is written as 0 rather than in exponent
    // form.
    if (std::fabs(value) < 1e-12)
        value = 0;
    return QString::number(value, 'g', 10);
}

// Black or white, whichever reads better on `back`.
QColor TextOn(const QColor& back)
{
    // Uses weighted luminance with a threshold of 0.5. Pure yellow gives 0.886, so the text is
    // black; pure blue gives 0.114, so the text is white.
    const double luminance = 0.299 * back.redF() + 0.587 * back.greenF() + 0.114 * back.blueF();
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// A box with a top and a right face when `depth` is not 0.
void PaintBlock(QPainter& painter, const QRectF& front, const QColor& colour, double depth)
{
    painter.setPen(QPen(colour.darker(140), 0));
    if (depth > 0) {
        // The side faces slant up and to the right by `depth` pixels; y grows downward in Qt,
        // hence the -depth.
        const QPointF back(depth, -depth);
        const QPolygonF top { front.topLeft(), front.topLeft() + back, front.topRight() + back, front.topRight() };
        const QPolygonF side { front.topRight(), front.topRight() + back, front.bottomRight() + back,
            front.bottomRight() };
        painter.setBrush(colour.lighter(135));
        painter.drawPolygon(top);
        painter.setBrush(colour.darker(135));
        painter.drawPolygon(side);
    }
    // The front face is painted last so its edges lie over the faces behind it.
    painter.setBrush(colour);
    painter.drawRect(front);
}

// Where a value lies on the plot; values far beyond the axis stop just outside it.
double ValueY(const QRectF& plot, const CChartAxis& axis, double value)
{
    const double fraction = axis.Fraction(value);
    // Fraction 0 is the plot's bottom and 1 its top. Clamping to -0.05..1.05 keeps far-off values
    // just outside the plot, and a NaN value is placed on the bottom.
    return plot.bottom() - (std::isnan(fraction) ? 0.0 : std::clamp(fraction, -0.05, 1.05)) * plot.height();
}

void DrawElided(QPainter& painter, const QRectF& box, const QString& text, int flags)
{
    const QFontMetricsF metrics(painter.font());
    // Text too wide for the box is cut with a trailing ellipsis instead of spilling into its
    // neighbours.
    painter.drawText(box, flags, metrics.elidedText(text, Qt::ElideRight, box.width()));
}

} // namespace

CChartPainter::CChartPainter(const PlovisChart& chart)
    : m_chart(chart)
{
}

void CChartPainter::Paint(QPainter& painter, const QRect& rect) const
{
    // Below 4 pixels in either direction nothing is painted, not even the background.
    if (rect.width() < 4 || rect.height() < 4)
        return;
    // save and restore bracket the clip, hints, pens and fonts set below, so the caller's painter
    // state comes back unchanged.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(rect, m_chart.background ? FromColourRef(*m_chart.background) : QColor(Qt::white));

    // For example, a 300x200 rectangle gives 200 / 22 = 9.09 pixels, while a 400x400 one gives
    // 18.2, which is clamped to 14.
    m_fontPixels = std::clamp(std::min(rect.width(), rect.height()) / 22.0, 9.0, 14.0);
    // The left and right sides get two pixels beyond Gap.
    QRectF area = QRectF(rect).adjusted(Gap + 2, Gap, -Gap - 2, -Gap);

    if (!m_chart.title.empty()) {
        painter.setFont(FontOfSize(m_fontPixels * 1.3, true));
        const double height = QFontMetricsF(painter.font()).height();
        // The title needs an area more than three title lines tall. Otherwise it is dropped and
        // the area keeps its full height.
        if (area.height() > height * 3) {
            painter.setPen(Ink);
            DrawElided(painter, QRectF(area.left(), area.top(), area.width(), height), ui::ToQString(m_chart.title),
                Qt::AlignCenter);
            area.setTop(area.top() + height + Gap);
        }
    }
    // The legend goes first because it takes its width off the right of `area` before the plot is
    // laid out.
    PaintLegend(painter, area);
    if (IsPie(m_chart.kind))
        PaintPie(painter, area);
    else
        PaintAxes(painter, area);
    painter.restore();
}

std::vector<CChartPainter::LegendEntry> CChartPainter::LegendEntries() const
{
    std::vector<LegendEntry> entries;
    // Kinds that colour each value list the values of the first series, each in its own colour;
    // other kinds list one entry per series.
    if (ColoursEachValue(m_chart.kind)) {
        if (m_chart.series.empty())
            return entries;
        const ChartSeries& series = m_chart.series.front();
        for (std::size_t n = 0; n < series.data.size(); ++n) {
            // Pie entries skip values that are not above zero, matching the slices PaintPie draws.
            if (IsPie(m_chart.kind) && !(series.data[n].value > 0))
                continue;
            entries.push_back({ ui::ToQString(series.data[n].legend).trimmed(), ValueColour(0, n) });
        }
        return entries;
    }
    for (std::size_t n = 0; n < m_chart.series.size(); ++n) {
        const ChartSeries& series = m_chart.series[n];
        // A series label takes precedence over its legend when both are set.
        entries.push_back({ ui::ToQString(series.label.empty() ? series.legend : series.label), SeriesColour(n) });
    }
    return entries;
}

QColor CChartPainter::SeriesColour(std::size_t series) const
{
    const ChartSeries& s = m_chart.series[series];
    // Without its own colour, a series takes the palette colour at its position.
    return s.colour ? FromColourRef(*s.colour) : QColor::fromRgb(ChartPaletteRgb(series));
}

QColor CChartPainter::ValueColour(std::size_t series, std::size_t index) const
{
    const ChartDatum& datum = m_chart.series[series].data[index];
    if (datum.colour)
        return FromColourRef(*datum.colour);
    // Without its own colour, a value takes the palette colour of its index, so each category
    // keeps one colour across series.
    return QColor::fromRgb(ChartPaletteRgb(index));
}

int CChartPainter::CategoryCount() const
{
    // The longest series sets the count; shorter series simply have no bar or point in the later
    // categories.
    std::size_t count = 0;
    for (const ChartSeries& series : m_chart.series)
        count = std::max(count, series.data.size());
    return static_cast<int>(count);
}

QString CChartPainter::CategoryName(int index) const
{
    // The first series with a non-empty legend at this index names the category. With none, the
    // 1-based number is used, so index 0 becomes "1".
    for (const ChartSeries& series : m_chart.series) {
        if (index < static_cast<int>(series.data.size()) && !series.data[index].legend.empty())
            return ui::ToQString(series.data[index].legend).trimmed();
    }
    return QString::number(index + 1);
}

void CChartPainter::PaintLegend(QPainter& painter, QRectF& area) const
{
    const std::vector<LegendEntry> entries = LegendEntries();
    // Below 160 pixels of width there is no legend, and the area is left whole.
    if (entries.empty() || area.width() < 160)
        return;
    painter.setFont(FontOfSize(m_fontPixels));
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 2;
    const double swatch = std::round(metrics.height() * 0.7);
    const QString heading = ui::ToQString(m_chart.legend);
    double textWidth = heading.isEmpty() ? 0 : QFontMetricsF(FontOfSize(m_fontPixels, true)).horizontalAdvance(heading);
    for (const LegendEntry& entry : entries)
        textWidth = std::max(textWidth, swatch + Gap + metrics.horizontalAdvance(entry.text));
    // The legend is at most about a third of the area wide; longer texts are elided.
    const double width = std::min(textWidth + 3 * Gap, area.width() * 0.34);
    // Counts the entry lines that fit under the padding and heading. If none fit, the legend is
    // dropped and the area is unchanged.
    const int fitting = static_cast<int>((area.height() - 2 * Gap - (heading.isEmpty() ? 0 : line)) / line);
    if (fitting < 1)
        return;
    const int shown = std::min(static_cast<int>(entries.size()), fitting);
    const double height = 2 * Gap + (heading.isEmpty() ? 0 : line) + shown * line;
    // The box sits against the right edge, centred vertically in the area.
    const QRectF box(area.right() - width, area.top() + std::max(0.0, (area.height() - height) / 2), width, height);
    painter.setPen(QPen(GridLine, 0));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xD8));
    painter.drawRect(box);
    double y = box.top() + Gap;
    painter.setPen(Ink);
    if (!heading.isEmpty()) {
        painter.setFont(FontOfSize(m_fontPixels, true));
        DrawElided(
            painter, QRectF(box.left() + Gap, y, width - 2 * Gap, line), heading, Qt::AlignLeft | Qt::AlignVCenter);
        painter.setFont(FontOfSize(m_fontPixels));
        y += line;
    }
    for (int n = 0; n < shown; ++n) {
        // When not every entry fits, the last visible line becomes an ellipsis with no swatch. For
        // example, 12 entries with room for 5 show 4 entries and then "…".
        const bool more = n == shown - 1 && shown < static_cast<int>(entries.size());
        const QRectF mark(box.left() + Gap, y + (line - swatch) / 2, swatch, swatch);
        if (!more) {
            painter.setPen(QPen(entries[n].colour.darker(140), 0));
            painter.setBrush(entries[n].colour);
            painter.drawRect(mark);
        }
        painter.setPen(Ink);
        const QRectF text(mark.right() + Gap, y, box.right() - mark.right() - 2 * Gap, line);
        DrawElided(painter, text, more ? QStringLiteral("\u2026") : entries[n].text, Qt::AlignLeft | Qt::AlignVCenter);
        y += line;
    }
    // The plot gets what lies left of the box, less two gaps.
    area.setRight(box.left() - 2 * Gap);
}

void CChartPainter::PaintPie(QPainter& painter, const QRectF& area) const
{
    std::vector<std::size_t> shown;
    double total = 0;
    if (!m_chart.series.empty()) {
        const ChartSeries& series = m_chart.series.front();
        for (std::size_t n = 0; n < series.data.size(); ++n) {
            // Only positive values get slices; zero, negative and NaN values are left out of both
            // the slices and the total.
            if (series.data[n].value > 0) {
                shown.push_back(n);
                total += series.data[n].value;
            }
        }
    }
    // Nothing is drawn when no value is positive or when the total overflows to infinity.
    if (shown.empty() || !(total > 0) || !std::isfinite(total))
        return;
    const bool deep = m_chart.kind == ChartKind::Pie3D;
    // A 3-D pie is squashed to 55% of its height and needs another 12% of the diameter for its
    // thickness.
    const double tilt = deep ? 0.55 : 1.0;
    // For example, a 3-D pie in a 300x200 area: 200 / 0.67 = 298.5 and the minimum with 300 is
    // 298.5. Less 8 leaves a diameter of 290.5, a height of 159.8 and a thickness of 29.05.
    double diameter = std::min(area.width(), area.height() / (tilt + (deep ? 0.12 : 0)));
    diameter -= 2 * Gap;
    if (diameter < 8)
        return;
    const double thickness = deep ? diameter * 0.1 : 0;
    const double height = diameter * tilt;
    // `top` is the upper face, placed so that the face plus the thickness below it is centred
    // vertically.
    const QRectF top(area.center().x() - diameter / 2, area.center().y() - (height + thickness) / 2, diameter, height);
    const ChartSeries& series = m_chart.series.front();

    // Angles in sixteenths of a degree, clockwise from twelve o'clock.
    std::vector<std::pair<int, int>> spans;
    // In Qt's angles, 0 is three o'clock and 90 * 16 is twelve o'clock; negative spans run
    // clockwise. For example, a share of 0.25 spans -1440 and ends at three o'clock.
    double start = 90 * 16;
    for (std::size_t n : shown) {
        const double span = series.data[n].value / total * 360 * 16;
        spans.push_back({ static_cast<int>(std::lround(start)), -static_cast<int>(std::lround(span)) });
        start -= span;
    }
    if (deep) {
        painter.setPen(Qt::NoPen);
        // The side is built from one copy of every slice per pixel of thickness, from the bottom
        // up. Only the lowest copy is darkened to 190; the rest use 150, and the upper face drawn
        // afterwards covers all but the rim.
        for (double down = thickness; down > 0; down -= 1) {
            for (std::size_t n = 0; n < shown.size(); ++n) {
                painter.setBrush(ValueColour(0, shown[n]).darker(down >= thickness - 0.5 ? 190 : 150));
                painter.drawPie(top.translated(0, down), spans[n].first, spans[n].second);
            }
        }
    }
    for (std::size_t n = 0; n < shown.size(); ++n) {
        // White outlines separate the slices.
        painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1));
        painter.setBrush(ValueColour(0, shown[n]));
        painter.drawPie(top, spans[n].first, spans[n].second);
    }
    // Shares written inside the slices that have room for them.
    painter.setFont(FontOfSize(m_fontPixels * 0.9));
    const QFontMetricsF metrics(painter.font());
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const double share = series.data[shown[n]].value / total;
        const QString text = QString::number(share * 100, 'f', 0) + QLatin1Char('%');
        // The slice's middle angle in radians, since its span is negative and start plus half the
        // span is the middle. The sine is subtracted below because y grows downward.
        const double middle = (spans[n].first + spans[n].second / 2.0) / 16.0 * M_PI / 180.0;
        // A rough arc length at the label's radius. A share is written only when this exceeds the
        // text width plus 4 pixels and the pie is at least 60 pixels across.
        const double arc = share * M_PI * diameter * 0.6 * tilt;
        if (arc < metrics.horizontalAdvance(text) + 4 || diameter < 60)
            continue;
        const QPointF at(
            top.center().x() + std::cos(middle) * diameter * 0.32, top.center().y() - std::sin(middle) * height * 0.32);
        const QRectF box(at.x() - 40, at.y() - metrics.height() / 2, 80, metrics.height());
        painter.setPen(TextOn(ValueColour(0, shown[n])));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void CChartPainter::PaintAxes(QPainter& painter, QRectF area) const
{
    // Stacked kinds sum positive and negative values apart in each category, so the axis spans the
    // tallest stack and the deepest one. Other kinds take single extremes, and both bounds start
    // at 0. For example, values 3, -2 and 4 in one stacked category give up 7 and down -2.
    const int categories = CategoryCount();
    double low = 0;
    double high = 0;
    for (int index = 0; index < categories; ++index) {
        double up = 0;
        double down = 0;
        for (const ChartSeries& series : m_chart.series) {
            if (index >= static_cast<int>(series.data.size()))
                continue;
            const double value = series.data[index].value;
            if (IsStacked(m_chart.kind)) {
                (value >= 0 ? up : down) += value;
            } else {
                high = std::max(high, value);
                low = std::min(low, value);
            }
        }
        // For kinds that are not stacked, up and down stay 0, so these two lines change nothing.
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const CChartAxis axis(low, high, m_chart.maxValue, m_chart.tickValue);

    painter.setFont(FontOfSize(m_fontPixels));
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    const QString xLabel = ui::ToQString(m_chart.xLabel);
    const QString yLabel = ui::ToQString(m_chart.yLabel);
    painter.setPen(Ink);
    // The x label needs an area more than five lines tall and takes one line off the bottom.
    if (!xLabel.isEmpty() && area.height() > line * 5) {
        DrawElided(painter, QRectF(area.left(), area.bottom() - line, area.width(), line), xLabel, Qt::AlignCenter);
        area.setBottom(area.bottom() - line - Gap);
    }
    if (!yLabel.isEmpty() && area.width() > line * 8) {
        painter.save();
        painter.translate(area.left(), area.center().y());
        // The y label is rotated about the area's left middle so it reads from bottom to top. In
        // these coordinates x runs up the area, so a box from -height / 2 covers its full height.
        painter.rotate(-90);
        DrawElided(painter, QRectF(-area.height() / 2, 0, area.height(), line), yLabel, Qt::AlignCenter);
        painter.restore();
        area.setLeft(area.left() + line + Gap);
    }
    // Category names need more than four lines of height and take one line plus a gap off the
    // bottom.
    const bool categoryNames = categories > 0 && area.height() > line * 4;
    if (categoryNames)
        area.setBottom(area.bottom() - line - Gap);
    double tickWidth = 0;
    const int ticks
        = std::min(CChartAxis::MaxTicks * 5, static_cast<int>(std::lround((axis.High() - axis.Low()) / axis.Tick())));
    for (int n = 0; n <= ticks; ++n)
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(NumberText(axis.Low() + n * axis.Tick())));
    // Leaves room on the left for the widest tick value.
    area.setLeft(area.left() + tickWidth + Gap);
    // When too little room remains, the plot is skipped; the labels already drawn stay.
    if (area.width() < 12 || area.height() < 12)
        return;

    // 3-D lines stand one behind the other, each in a lane of its own.
    const int lanes = IsLine(m_chart.kind) ? std::max<int>(1, static_cast<int>(m_chart.series.size())) : 1;
    const double slot = area.width() / std::max(1, categories);
    // Each lane is 30% of a slot or 8% of the height, whichever is smaller. With several lanes it
    // is divided by 1.5, and the result is clamped to 3..14 pixels.
    const double laneDepth = IsThreeD(m_chart.kind)
        ? std::clamp(std::min(slot * 0.3, area.height() * 0.08) / (lanes > 1 ? 1.5 : 1.0), 3.0, 14.0)
        : 0.0;
    // The total depth is capped at a quarter of the smaller side. For example, 4 lanes of 10
    // pixels in a 200x120 area give min(40, 30) = 30.
    const double depth = std::min(laneDepth * lanes, std::min(area.width(), area.height()) / 4);
    // The plot gives up `depth` at the top and right so the back wall and floor fit inside the
    // area.
    const QRectF plot = area.adjusted(0, depth, -depth, 0);
    const QPointF back(depth, -depth);
    const auto valueY = [&](double value) { return ValueY(plot, axis, value); };

    // A translucent back wall and floor frame the 3-D kinds.
    if (depth > 0) {
        painter.setPen(QPen(GridLine, 0));
        painter.setBrush(Wall);
        painter.drawPolygon(QPolygonF {
            plot.topLeft() + back, plot.topRight() + back, plot.bottomRight() + back, plot.bottomLeft() + back });
        painter.drawPolygon(
            QPolygonF { plot.bottomLeft(), plot.bottomLeft() + back, plot.bottomRight() + back, plot.bottomRight() });
    }
    // Gridlines and tick values; values are written only where they do not crowd each other.
    const double tickPixels = plot.height() * axis.Tick() / (axis.High() - axis.Low());
    // Values are written on every n-th tick so they stand at least 1.1 lines apart. For example, a
    // 15-pixel line and ticks 10 pixels apart give ceil(1.65) = 2, so every other tick is
    // labelled; the 0.01 floor keeps the divisor above zero.
    const int every = std::max(1, static_cast<int>(std::ceil(line * 1.1 / std::max(tickPixels, 0.01))));
    for (int count = 0; count <= ticks; ++count) {
        const double value = axis.Low() + count * axis.Tick();
        const double y = valueY(value);
        painter.setPen(QPen(GridLine, 0));
        // The gridline runs along the left wall to the back, then across the back wall. Without
        // depth, `back` is zero, so the first line is a point and the second spans the plot.
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left(), y) + back);
        painter.drawLine(QPointF(plot.left(), y) + back, QPointF(plot.right(), y) + back);
        painter.setPen(AxisLine);
        painter.drawLine(QPointF(plot.left() - 3, y), QPointF(plot.left(), y));
        if (count % every == 0) {
            painter.setPen(Ink);
            painter.drawText(QRectF(plot.left() - Gap - tickWidth - 3, y - line / 2, tickWidth, line),
                Qt::AlignRight | Qt::AlignVCenter, NumberText(value));
        }
    }
    painter.setPen(QPen(AxisLine, 0));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    const double zero = valueY(std::max(axis.Low(), 0.0));
    // The horizontal axis line is drawn at value zero, so negative bars hang below it.
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));

    if (categoryNames) {
        double widest = 0;
        for (int index = 0; index < categories; ++index)
            widest = std::max(widest, metrics.horizontalAdvance(CategoryName(index)));
        // Names are written on every step-th category so they do not overlap, with each name's
        // width capped at three slots. For example, a widest name of 90 pixels and a slot of 40
        // give ceil(94 / 40) = 3.
        const int step = std::max(1, static_cast<int>(std::ceil((std::min(widest, slot * 3) + Gap) / slot)));
        painter.setPen(Ink);
        for (int index = 0; index < categories; index += step) {
            const double centre = plot.left() + slot * (index + 0.5);
            // Each written name may use all the slots it stands for, less a gap.
            const double width = slot * step - Gap;
            DrawElided(painter, QRectF(centre - width / 2, plot.bottom() + Gap, width, line), CategoryName(index),
                Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    if (IsLine(m_chart.kind))
        PaintLines(painter, plot, axis, depth / lanes);
    else
        PaintBars(painter, plot, axis, depth);
}

void CChartPainter::PaintBars(QPainter& painter, const QRectF& plot, const CChartAxis& axis, double depth) const
{
    const int categories = CategoryCount();
    const std::size_t seriesCount = m_chart.series.size();
    if (categories == 0 || seriesCount == 0)
        return;
    // Each category has a slot, and 70% of it holds the bar group. Grouped bars split that group
    // between the series, while stacked bars each use the full group width.
    const double slot = plot.width() / categories;
    const double group = slot * 0.7;
    const bool stacked = IsStacked(m_chart.kind);
    const double barWidth = stacked ? group : group / static_cast<double>(seriesCount);
    // A bar's depth is at most 60% of its width, so narrow bars do not get deep faces.
    const double barDepth = std::min(depth, barWidth * 0.6);
    const auto valueY = [&](double value) { return ValueY(plot, axis, value); };

    painter.setFont(FontOfSize(m_fontPixels * 0.85));
    const QFontMetricsF metrics(painter.font());
    for (int index = 0; index < categories; ++index) {
        const double left = plot.left() + slot * index + (slot - group) / 2;
        double up = 0;
        double down = 0;
        for (std::size_t s = 0; s < seriesCount; ++s) {
            const ChartSeries& series = m_chart.series[s];
            if (index >= static_cast<int>(series.data.size()))
                continue;
            const double value = series.data[index].value;
            double from = 0;
            double to = value;
            if (stacked) {
                // Positive values stack up from `up` and negative ones down from `down`. For
                // example, 3, -2 and 4 give bars from 0 to 3, from 0 to -2 and from 3 to 7.
                double& base = value >= 0 ? up : down;
                from = base;
                to = base + value;
                base = to;
            }
            const double x = stacked ? left : left + barWidth * static_cast<double>(s);
            const double top = valueY(std::max(from, to));
            const double bottom = valueY(std::min(from, to));
            const QRectF bar(
                x, top, std::max(1.0, barWidth - (stacked || seriesCount == 1 ? 0 : 1)), std::max(0.0, bottom - top));
            // Kinds that colour each value take the colour from the category; others take it from
            // the series.
            const QColor colour = ColoursEachValue(m_chart.kind) ? ValueColour(s, index) : SeriesColour(s);
            PaintBlock(painter, bar, colour, barDepth);
            // The value over its bar when it fits there (or, at the top of the axis, just inside it);
            // 3-D bars side by side would hide each other's values.
            const QString text = NumberText(value);
            // Stacked bars, negative values and texts wider than the bar get no value written.
            if (stacked || (barDepth > 0 && seriesCount > 1) || metrics.horizontalAdvance(text) + 2 > barWidth
                || value < 0)
                continue;
            // The value normally sits just above the bar and its top face.
            QRectF label(x, bar.top() - barDepth - metrics.height(), barWidth, metrics.height());
            painter.setPen(Ink);
            // If the value would rise above the top of the plot, it moves inside the bar's top in
            // a contrasting colour. It is left out when the bar is shorter than the text.
            if (label.top() < plot.top() - depth) {
                label.moveTop(bar.top() + 1);
                if (label.bottom() > bar.bottom())
                    continue;
                painter.setPen(TextOn(colour));
            }
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignBottom, text);
        }
    }
}

void CChartPainter::PaintLines(QPainter& painter, const QRectF& plot, const CChartAxis& axis, double depth) const
{
    const int categories = CategoryCount();
    if (categories == 0)
        return;
    const double slot = plot.width() / categories;
    const auto valueY = [&](double value) { return ValueY(plot, axis, value); };
    // The first series in front: the others are drawn before it, each 3-D one a lane further back.
    for (std::size_t s = m_chart.series.size(); s-- > 0;) {
        const ChartSeries& series = m_chart.series[s];
        const QColor colour = SeriesColour(s);
        // Series s is shifted s lanes up and to the right, so series 0 stays in front.
        const QPointF lane(depth * static_cast<double>(s), -depth * static_cast<double>(s));
        QPolygonF points;
        for (std::size_t n = 0; n < series.data.size(); ++n)
            points << QPointF(plot.left() + slot * (static_cast<double>(n) + 0.5), valueY(series.data[n].value)) + lane;
        if (depth > 0) {
            const QPointF back(depth, -depth);
            painter.setPen(QPen(colour.darker(150), 0));
            // In 3-D, each segment becomes a ribbon reaching back by one lane. Rising segments are
            // lighter and falling ones darker; a lone point gets just a line to the back.
            for (qsizetype n = 0; n + 1 < points.size(); ++n) {
                const bool rising = points[n + 1].y() < points[n].y();
                painter.setBrush(rising ? colour.lighter(120) : colour.darker(115));
                painter.drawPolygon(QPolygonF { points[n], points[n] + back, points[n + 1] + back, points[n + 1] });
            }
            if (points.size() == 1)
                painter.drawLine(points[0], points[0] + back);
            // 3-D series get no polyline or markers.
            continue;
        }
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        painter.setPen(QPen(colour.darker(130), 1));
        painter.setBrush(QColor(Qt::white));
        // The marker radius is a sixth of a slot, clamped to 1.5..3.5 pixels.
        const double radius = std::clamp(slot / 6, 1.5, 3.5);
        for (const QPointF& point : points)
            painter.drawEllipse(point, radius, radius);
    }
}

} // namespace tessel
