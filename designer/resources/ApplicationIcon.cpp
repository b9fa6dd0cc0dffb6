/*
 * Paints the designer's icon with QPainter. Draw renders one square image by scaling a fixed
 * 48-unit drawing to the requested pixel size. Icon gathers four such renders into one QIcon, so
 * each display size has its own image.
 */
#include "designer/resources/ApplicationIcon.h"

#include <QPainter>
#include <QPixmap>

QImage CApplicationIcon::Draw(int size)
{
    // A transparent ARGB background keeps the rounded corners see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 48 x 48 grid.
    painter.scale(size / 48.0, size / 48.0);
    painter.setPen(QPen(QColor(30, 60, 110), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(5, 5, 38, 38), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(52, 120, 200));
    painter.drawRect(QRectF(5.75, 5.75, 36.5, 10));
    painter.setPen(QPen(QColor(120, 140, 170), 1.2));
    // Rules at y 24, 31 and 38 and at x 18 and 30 form the grid under the band.
    for (int row = 0; row < 3; ++row)
        painter.drawLine(QPointF(6, 24 + row * 7), QPointF(42, 24 + row * 7));
    for (int col = 0; col < 2; ++col)
        painter.drawLine(QPointF(18 + col * 12, 16), QPointF(18 + col * 12, 42));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(222, 170, 30));
    // Highlights the cell between the first two vertical rules, just under the band.
    painter.drawRect(QRectF(18.6, 17.6, 11.4, 5.8));
    painter.end();
    return image;
}

QIcon CApplicationIcon::Icon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 128 })
        icon.addPixmap(QPixmap::fromImage(Draw(size)));
    return icon;
}
