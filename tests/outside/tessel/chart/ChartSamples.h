#pragma once

// Sample charts of every kind, with Chinese and Latin texts, for the chart
// tests and the chart look tool.

#include "outside/tessel/files/PlovisChart.h"

#include <string>

namespace tesseltest {

// The <Orlan> text of one sample chart of `kind` on (row, col).
std::string SampleChartXml(tessel::ChartKind kind, int row, int col);

inline constexpr tessel::ChartKind AllChartKinds[] = { tessel::ChartKind::Bar, tessel::ChartKind::BarColor,
    tessel::ChartKind::Bar3D, tessel::ChartKind::StackedBar, tessel::ChartKind::StackedBar3D, tessel::ChartKind::Pie,
    tessel::ChartKind::Pie3D, tessel::ChartKind::Line, tessel::ChartKind::Line3D };

// Colours of the sample's series (several-series kinds) and values (the others), as #RRGGBB.
inline constexpr const char* SampleSeriesColours[] = { "#2E75B6", "#C55A11", "#70AD47" };
inline constexpr const char* SampleValueColours[]
    = { "#00FF00", "#8EFFFF", "#FF8F6B", "#FF3399", "#0000C0", "#FFC66B" };

} // namespace tesseltest
