/*
 * Maps chart kinds to and from their Type texts, sorts kinds into families (pie, line, stacked,
 * 3D, colour per value) and gives out default colours by index. One table serves both directions,
 * so a kind and its text change together there.
 */
#include "outside/tessel/files/PlovisChart.h"

#include "outside/tessel/base/AsciiText.h"

#include <array>
#include <utility>

namespace tessel {
namespace {

// Each Type text is upper case and appears once, because ReadChartKind upper-cases its input
// before comparing.
constexpr std::array<std::pair<ChartKind, const char*>, 9> KindTexts { {
    { ChartKind::Bar, "BAR" },
    { ChartKind::BarColor, "BAR-COLOR" },
    { ChartKind::Bar3D, "BAR-3D" },
    { ChartKind::StackedBar, "STACKED-BAR" },
    { ChartKind::StackedBar3D, "STACKED-BAR-3D" },
    { ChartKind::Pie, "PIE" },
    { ChartKind::Pie3D, "PIE-3D" },
    { ChartKind::Line, "LINE" },
    { ChartKind::Line3D, "LINE-3D" },
} };

// Colours for series and values that name none.
constexpr std::array<unsigned, 10> Palette { 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x264478,
    0x9E480E, 0x636363, 0x997300 };

} // namespace

unsigned ChartPaletteRgb(std::size_t n)
{
    // Wraps around the palette: with ten colours, n = 12 gives the third entry.
    return Palette[n % Palette.size()];
}

const char* ChartKindText(ChartKind kind)
{
    for (const auto& [known, text] : KindTexts) {
        if (known == kind)
            return text;
    }
    // A kind missing from the table is written as a plain bar.
    return "BAR";
}

bool ReadChartKind(const std::string& text, ChartKind& kind)
{
    // Upper-casing first makes "pie-3d" and "Pie-3D" both read as Pie3D; on no match `kind` keeps
    // its earlier value.
    const std::string upper = AsciiUpper(text);
    for (const auto& [known, name] : KindTexts) {
        if (upper == name) {
            kind = known;
            return true;
        }
    }
    return false;
}

bool ColoursEachValue(ChartKind kind)
{
    return kind == ChartKind::BarColor || IsPie(kind);
}

bool IsPie(ChartKind kind)
{
    return kind == ChartKind::Pie || kind == ChartKind::Pie3D;
}

bool IsLine(ChartKind kind)
{
    return kind == ChartKind::Line || kind == ChartKind::Line3D;
}

bool IsStacked(ChartKind kind)
{
    return kind == ChartKind::StackedBar || kind == ChartKind::StackedBar3D;
}

bool IsThreeD(ChartKind kind)
{
    return kind == ChartKind::Bar3D || kind == ChartKind::StackedBar3D || kind == ChartKind::Pie3D
        || kind == ChartKind::Line3D;
}

} // namespace tessel
