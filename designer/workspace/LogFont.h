#pragma once

// The platform's logical-font record as the workspace keeps it in the profile:
// 60 bytes, the fields of a logical font with an 8-bit face name.

#include "platform/base/Types.h"

#include <cstring>
#include <string>
#include <vector>

class QFont;

struct LOGFONTA {
    LONG lfHeight = 0; // negative: the character height in pixels
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0; // 400 normal, 700 bold
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
static_assert(sizeof(LOGFONTA) == 60, "the stored font record is 60 bytes");

// The record as bytes and back; nothing when the bytes are not 60.
std::vector<BYTE> LogFontBytes(const LOGFONTA& font);
bool LogFontFromBytes(const std::vector<BYTE>& bytes, LOGFONTA& font);
// The font a record describes.
QFont FontFromLogFont(const LOGFONTA& font);
// The rounded value of number × numerator ÷ denominator (-1 for a zero denominator).
int MulDiv(int number, int numerator, int denominator);
