#pragma once

// The value axis of a bar or line chart: from `low` to `high` in steps of
// `tick`. The chart's own MaxValue and TickValue are kept when they make a
// sensible axis; values beyond MaxValue stretch it to the next tick, and a
// missing or unusable TickValue is replaced by a step of 1, 2 or 5 times a
// power of ten that gives about five steps.

namespace tessel {

class CChartAxis {
public:
    // At most this many steps; a TickValue giving more is replaced.
    static constexpr int MaxTicks = 20;

    // `dataLow` and `dataHigh` span the values shown (stacks summed).
    CChartAxis(double dataLow, double dataHigh, double maxValue, double tickValue);

    double Low() const { return m_low; }
    double High() const { return m_high; }
    double Tick() const { return m_tick; }
    // Where `value` lies from low (0) to high (1).
    double Fraction(double value) const;

private:
    double m_low = 0;
    double m_high = 1;
    double m_tick = 1;
};

} // namespace tessel
