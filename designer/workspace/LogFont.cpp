/*
 * Converts the stored 60-byte font record to and from raw bytes and into a Qt font, and scales
 * integers with rounding.
 */
#include "designer/workspace/LogFont.h"

#include "platform/ui/Text.h"

#include <QFont>

#include <cmath>

std::vector<BYTE> LogFontBytes(const LOGFONTA& font)
{
    std::vector<BYTE> bytes(sizeof(LOGFONTA));
    std::memcpy(bytes.data(), &font, sizeof(LOGFONTA));
    return bytes;
}

bool LogFontFromBytes(const std::vector<BYTE>& bytes, LOGFONTA& font)
{
    if (bytes.size() != sizeof(LOGFONTA))
        return false;
    std::memcpy(&font, bytes.data(), sizeof(LOGFONTA));
    // The last face-name byte is forced to zero, so the name read from the profile always ends
    // within the array.
    font.lfFaceName[sizeof(font.lfFaceName) - 1] = '\0';
    return true;
}

QFont FontFromLogFont(const LOGFONTA& record)
{
    QFont font(ui::ToQString(std::string(record.lfFaceName, strnlen(record.lfFaceName, sizeof(record.lfFaceName)))));
    // A height of 0 asks for the default size; anything else is pixels.
    const LONG height = record.lfHeight < 0 ? -record.lfHeight : record.lfHeight;
    if (height > 0 && height < 2000)
        font.setPixelSize(height);
    font.setWeight(record.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    return font;
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // lround rounds halves away from zero: MulDiv(18, 96, 72) is 24, and MulDiv(1, 1, 2) is 1.
    const double exact = static_cast<double>(number) * numerator / denominator;
    return static_cast<int>(std::lround(exact));
}
