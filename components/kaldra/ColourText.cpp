/*
 * Writes a COLORREF as "#RRGGBB" and reads that form back, with white for anything malformed.
 */
#include "components/kaldra/ColourText.h"

#include <cstdio>

namespace kaldra {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string ColourText(COLORREF colour)
{
    char text[8];
    // Eight bytes hold "#", six digits and the terminator; each channel is a single byte, so %02X
    // never writes more than two digits.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

COLORREF ParseColourText(std::string_view text)
{
    constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);
    if (text.size() != 7 || text[0] != '#')
        return White;
    BYTE bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return White;
        // Example: "#1A2B3C" gives 0x1A, 0x2B and 0x3C as red, green and blue.
        bytes[i] = static_cast<BYTE>(high * 16 + low);
    }
    return RGB(bytes[0], bytes[1], bytes[2]);
}

} // namespace kaldra
