/*
 * These tests check how CChartAxis turns the low and high of the data, together with the chart's
 * own MaxValue and TickValue, into an axis low, high and tick. Each row of the table gives the
 * inputs and the axis expected from them. The loop builds one axis per row and also checks that no
 * axis ever has more than MaxTicks steps, whichever way its tick was chosen. A MaxValue or
 * TickValue of 0 means the chart gave no scale.
 */
#include "outside/tessel/chart/ChartAxis.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(ChartAxis, KeepsTheChartsScaleWhereItFitsAndChoosesOneWhereNot)
{
    const struct {
        const char* what;
        double low, high, maxValue, tickValue;
        double axisLow, axisHigh, tick;
    } cases[] = {
        { "own scale", 0, 250, 300, 50, 0, 300, 50 },
        { "values above MaxValue reach the next tick", 0, 350, 300, 50, 0, 350, 50 },
        { "values above MaxValue between ticks", 0, 320, 300, 50, 0, 350, 50 },
        { "MaxValue not a multiple of the tick stays the top", 0, 90, 95, 10, 0, 95, 10 },
        { "no scale given", 0, 173, 0, 0, 0, 200, 50 },
        { "small values", 0, 0.37, 0, 0, 0, 0.4, 0.1 },
        { "negative values reach below zero", -42, 80, 0, 0, -50, 100, 50 },
        { "a tick giving too many steps is replaced", 0, 1000, 1000, 1, 0, 1000, 200 },
        { "a tick larger than the span is replaced", 0, 10, 10, 100, 0, 10, 2 },
        { "all values zero", 0, 0, 0, 0, 0, 1, 0.2 },
        { "infinite sums are ignored", 0, 1.0 / 0.0, 0, 0, 0, 1, 0.2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CChartAxis axis(c.low, c.high, c.maxValue, c.tickValue);
        EXPECT_DOUBLE_EQ(axis.Low(), c.axisLow);
        // High and tick are compared within a tolerance because they come out of floating-point
        // steps such as 0.1.
        EXPECT_NEAR(axis.High(), c.axisHigh, 1e-9);
        EXPECT_NEAR(axis.Tick(), c.tick, 1e-12);
        // Steps are the span divided by the tick; for example, 0 to 1000 with tick 200 is 5 steps.
        // The small slack absorbs rounding in the division.
        EXPECT_LE((axis.High() - axis.Low()) / axis.Tick(), CChartAxis::MaxTicks + 1e-9);
    }
}

} // namespace
} // namespace tessel
