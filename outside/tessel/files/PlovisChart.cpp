#include "outside/tessel/files/PlovisChart.h"

#include "outside/tessel/base/AsciiText.h"

#include <array>
#include <utility>

namespace tessel {
namespace {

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

} // namespace

const char* ChartKindText(ChartKind kind)
{
    for (const auto& [known, text] : KindTexts) {
        if (known == kind)
            return text;
    }
    return "BAR";
}

bool ReadChartKind(const std::string& text, ChartKind& kind)
{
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
