/*
 * Turns a cell format into Qt colours and a Qt font, filling unset values with the defaults
 * declared beside them.
 */
#include "outside/tessel/view/CellStyle.h"

#include "platform/ui/Text.h"

#include <QColor>
#include <QFont>

namespace tessel {

// COLORREF keeps red in its low byte, as the GetRValue family reads it.
QColor ColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QFont FontOf(const CellFormat& format)
{
    QFont font(ui::ToQString(format.fontName.empty() ? DefaultFontName : format.fontName));
    // Sizes outside 1..MaxFontSize, including zero and negative ones, fall back to
    // DefaultFontSize.
    font.setPointSize(format.fontSize > 0 && format.fontSize <= MaxFontSize ? format.fontSize : DefaultFontSize);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    return font;
}

QColor BackgroundOf(const CellFormat& format, COLORREF reportBack)
{
    if (format.backColour != DefaultColour)
        return ColourOf(format.backColour);
    return ColourOf(reportBack != DefaultColour ? reportBack : DefaultBackColour);
}

QColor ForegroundOf(const CellFormat& format)
{
    return ColourOf(format.fontColour != DefaultColour ? format.fontColour : DefaultFontColour);
}

} // namespace tessel
