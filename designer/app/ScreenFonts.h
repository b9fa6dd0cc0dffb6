#pragma once

// The font faces of the screen, in the order the desktop prefers them for
// Chinese text (the font configuration's match order for a Chinese
// sans-serif face), so that the first face is one that shows Chinese. Each
// face appears once, whatever number of styles it has.

#include "platform/base/Types.h"

#include <string>
#include <vector>

struct ScreenFont {
    std::string face; // 8-bit, code page 936
    UINT type = 0; // ScalableFont or BitmapFont
};

class CScreenFonts {
public:
    static constexpr UINT BitmapFont = 0x0001;
    static constexpr UINT ScalableFont = 0x0004;

    static std::vector<ScreenFont> Enumerate();
};
