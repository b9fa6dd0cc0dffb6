/*
 * Builds the <Orlan> text of one sample chart: a Plovis element with a fixed title, legend, scale
 * (MaxValue 300, TickValue 50), axis labels and background, followed by its data. Kinds that
 * colour each value get one series of six values, each value with its own colour from
 * SampleValueColours. The other kinds get three series of six values, coloured per series from
 * SampleSeriesColours. Both shapes use the same six month legends.
 */
#include "tests/outside/tessel/chart/ChartSamples.h"

#include <iterator>

namespace tesseltest {

std::string SampleChartXml(tessel::ChartKind kind, int row, int col)
{
    using tessel::ChartKind;
    const char* const months[] = { "一月", "二月", "三月", "四月", "五月", "六月" };
    std::string xml = std::string("<Orlan><Plovis Type='") + tessel::ChartKindText(kind) + "' Layer='CELL' Row='"
        + std::to_string(row) + "' Col='" + std::to_string(col) + "' Title='季度销售 Sales "
        + tessel::ChartKindText(kind)
        + "' Legend='图例' MaxValue='300' TickValue='50' xLabel='月份 Month' yLabel='金额 Amount' bgColor='#FFFFF0'>";
    if (tessel::ColoursEachValue(kind)) {
        const int values[] = { 250, 150, 220, 50, 300, 120 };
        xml += "<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>";
        // values, months and SampleValueColours all have six entries, so n indexes all three.
        for (std::size_t n = 0; n < std::size(values); ++n) {
            xml += "<Data value='" + std::to_string(values[n]) + "' color='" + SampleValueColours[n] + "' Legend='"
                + months[n] + "'/>";
        }
        xml += "</Series>";
    } else {
        const char* const labels[] = { "北京 Beijing", "上海 Shanghai", "广州" };
        const int values[3][6]
            = { { 120, 90, 150, 130, 170, 110 }, { 80, 60, 70, 110, 90, 60 }, { 40, 70, 30, 60, 30, 50 } };
        // labels, SampleSeriesColours and the rows of values all have three entries, one per
        // series.
        for (int s = 0; s < 3; ++s) {
            xml += std::string("<Series Label='") + labels[s] + "' color='" + SampleSeriesColours[s] + "'>";
            for (int n = 0; n < 6; ++n)
                xml += "<Data value='" + std::to_string(values[s][n]) + "' Legend='" + months[n] + "'/>";
            xml += "</Series>";
        }
    }
    return xml + "</Plovis></Orlan>";
}

} // namespace tesseltest
