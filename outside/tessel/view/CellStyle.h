#pragma once

// What a cell looks like when its format leaves something unset, and the Qt
// font and colours a format gives.

#include "outside/tessel/model/Cell.h"

class QColor;
class QFont;

namespace tessel {

inline constexpr const char* DefaultFontName = "宋体";
inline constexpr int DefaultFontSize = 10;
inline constexpr int MaxFontSize = 400;
inline constexpr COLORREF DefaultBackColour = 0x00FFFFFF;
inline constexpr COLORREF DefaultFontColour = 0x00000000;

QColor ColourOf(COLORREF colour);
QFont FontOf(const CellFormat& format);
// The cell's background: its own, else the report's, else white.
QColor BackgroundOf(const CellFormat& format, COLORREF reportBack);
QColor ForegroundOf(const CellFormat& format);

} // namespace tessel
