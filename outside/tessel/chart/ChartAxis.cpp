/*
 * Builds a value axis whose bounds always include zero and are raised by the chart's MaxValue. A
 * given TickValue is kept only when it gives from 1 to MaxTicks steps; otherwise NiceStep picks
 * one near a fifth of the span.
 */
#include "outside/tessel/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace tessel {
namespace {

// 1, 2 or 5 times a power of ten, at least `step`.
double NiceStep(double step)
{
    // A zero, negative, NaN or infinite step falls back to 1.
    if (!(step > 0) || !std::isfinite(step))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (double factor : { 1.0, 2.0, 5.0, 10.0 }) {
        // The tiny slack keeps a step such as 2.0000000001 at 2 rather than moving it up to 5. For
        // example, a step of 3.4 gives power 1 and factor 5, so the result is 5.
        if (factor * power >= step * (1 - 1e-9))
            return factor * power;
    }
    return 10 * power;
}

} // namespace

CChartAxis::CChartAxis(double dataLow, double dataHigh, double maxValue, double tickValue)
{
    const bool ownMax = maxValue > 0 && std::isfinite(maxValue);
    double low = std::min(0.0, std::isfinite(dataLow) ? dataLow : 0.0);
    double high = std::max({ 0.0, std::isfinite(dataHigh) ? dataHigh : 0.0, ownMax ? maxValue : 0.0 });
    if (high <= low)
        high = low + (ownMax ? maxValue : 1.0);
    if (!(high > low) || !std::isfinite(high - low)) {
        low = 0;
        high = 1;
    }
    const double span = high - low;
    double tick = tickValue;
    if (!(tick > 0) || !std::isfinite(tick) || span / tick > MaxTicks || span / tick < 1)
        tick = NiceStep(span / 5);
    // Stretch to whole ticks, except for the chart's own top when the values fit under it.
    low = std::floor(low / tick) * tick;
    // For example, with data high 80, MaxValue 100 and tick 30, low is 0 and high stays at 100
    // instead of being stretched to 120.
    if (!ownMax || dataHigh > maxValue)
        high = std::ceil(high / tick - 1e-9) * tick;
    m_low = low;
    m_high = std::max(high, low + tick);
    m_tick = tick;
}

double CChartAxis::Fraction(double value) const
{
    return (value - m_low) / (m_high - m_low);
}

} // namespace tessel
