/*
 * Paints one sample cell with the grid's own cell painter, using the formatting of the dialog's
 * current choice.
 */
#include "outside/tessel/setup/FormatSample.h"

#include "outside/tessel/view/CellPainter.h"

#include <QPainter>

namespace tessel {

CFormatSample::CFormatSample(std::function<FormatChoice()> choice, QWidget* parent)
    : QWidget(parent)
    , m_choice(std::move(choice))
{
    setMinimumSize(260, 48);
}

void CFormatSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The choice is fetched on every paint, so a repaint alone shows the controls' latest state.
    const FormatChoice choice = m_choice();
    Cell cell;
    cell.type = choice.type;
    cell.format = choice.format;
    const QRect box = rect().adjusted(16, 8, -16, -8);
    painter.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
    CCellPainter(DefaultColour).Paint(painter, box, cell, "AaBbYyZz 报表 123.45");
}

} // namespace tessel
