#pragma once

// A chart as a Plovis element describes it: its kind, title, axis texts and
// scale, background, and one or more series of values, each value with an
// optional colour and a legend (the name of its category).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

enum class ChartKind { Bar, BarColor, Bar3D, StackedBar, StackedBar3D, Pie, Pie3D, Line, Line3D };

struct ChartDatum {
    double value = 0;
    std::optional<unsigned> colour; // COLORREF
    std::string legend;
};

struct ChartSeries {
    std::string label;
    std::optional<unsigned> colour;
    std::string legend;
    std::vector<ChartDatum> data;
};

struct PlovisChart {
    ChartKind kind = ChartKind::Bar;
    int row = 0;
    int col = 0;
    std::string title;
    std::string legend; // the heading of the legend box
    std::string xLabel;
    std::string yLabel;
    double maxValue = 0; // 0: from the data
    double tickValue = 0; // 0: chosen to fit
    std::optional<unsigned> background;
    std::vector<ChartSeries> series;
};

// The Type text of a kind ("BAR-3D") and back, in any letter case.
const char* ChartKindText(ChartKind kind);
bool ReadChartKind(const std::string& text, ChartKind& kind);

// Whether each value has its own colour (BAR-COLOR and the pies) rather than each series.
bool ColoursEachValue(ChartKind kind);
bool IsPie(ChartKind kind);
bool IsLine(ChartKind kind);
bool IsStacked(ChartKind kind);
bool IsThreeD(ChartKind kind);

// The colour (0xRRGGBB) of the n-th series or value that names none, the
// same on screen, on paper and in files.
unsigned ChartPaletteRgb(std::size_t n);

} // namespace tessel
