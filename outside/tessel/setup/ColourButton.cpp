/*
 * A button whose face follows m_colour: "Automatic" for DefaultColour, or a framed swatch with its
 * #RRGGBB text. SetColour and the click handler both end in Show, and m_chosen runs only after a
 * colour was picked.
 */
#include "outside/tessel/setup/ColourButton.h"

#include "outside/tessel/model/Cell.h"
#include "outside/tessel/setup/DialogText.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DialogResults.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace tessel {

CColourButton::CColourButton(COLORREF colour, QWidget* parent)
    : QPushButton(parent)
    , m_colour(colour)
{
    setMinimumWidth(120);
    connect(this, &QPushButton::clicked, this, [this] {
        // The colour dialog needs a real colour to start from, so the automatic colour opens it on
        // black.
        ui::CColorDialog picker(
            m_colour == DefaultColour ? RGB(0, 0, 0) : m_colour, CC_RGBINIT | CC_FULLOPEN, window());
        // On cancel, neither the colour nor the chosen callback is touched.
        if (picker.DoModal() == IDOK) {
            SetColour(picker.GetColor());
            if (m_chosen)
                m_chosen();
        }
    });
    Show();
}

void CColourButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    Show();
}

void CColourButton::Show()
{
    if (m_colour == DefaultColour) {
        setIcon(QIcon());
        setText(Say("Automatic", "自动"));
        return;
    }
    QPixmap swatch(28, 14);
    swatch.fill(QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
    QPainter frame(&swatch);
    frame.setPen(Qt::gray);
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    // Each channel is two zero-padded hex digits in upper case, so RGB(255, 128, 0) shows as
    // "#FF8000".
    setText(QStringLiteral("#%1%2%3")
                .arg(GetRValue(m_colour), 2, 16, QLatin1Char('0'))
                .arg(GetGValue(m_colour), 2, 16, QLatin1Char('0'))
                .arg(GetBValue(m_colour), 2, 16, QLatin1Char('0'))
                .toUpper());
}

} // namespace tessel
