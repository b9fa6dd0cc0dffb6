#include "designer/workspace/WorkspaceLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The 16 standard colours, in their usual order.
const QList<QRgb>& StandardColours()
{
    static const QList<QRgb> colours
        = { qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
              qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
              qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255) };
    return colours;
}

} // namespace

QImage CWorkspaceLogo::Picture()
{
    QImage art(Width, Height, QImage::Format_RGB32);
    art.fill(qRgb(192, 192, 192));
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // A small report sheet: a white page with a grid of cells, its header
    // row in navy and one column of figures in teal.
    const QRect sheet(12, 6, 58, 38);
    painter.fillRect(sheet.translated(3, 3), qRgb(128, 128, 128));
    painter.fillRect(sheet, qRgb(255, 255, 255));
    painter.fillRect(QRect(sheet.left(), sheet.top(), sheet.width(), 8), qRgb(0, 0, 128));
    painter.setPen(qRgb(128, 128, 128));
    for (int x = sheet.left() + 14; x < sheet.right(); x += 14)
        painter.drawLine(x, sheet.top() + 8, x, sheet.bottom());
    for (int y = sheet.top() + 15; y < sheet.bottom(); y += 7)
        painter.drawLine(sheet.left(), y, sheet.right(), y);
    painter.fillRect(QRect(sheet.left() + 43, sheet.top() + 9, 12, 5), qRgb(0, 128, 128));
    painter.fillRect(QRect(sheet.left() + 43, sheet.top() + 16, 8, 5), qRgb(0, 128, 128));
    painter.fillRect(QRect(sheet.left() + 43, sheet.top() + 23, 10, 5), qRgb(0, 128, 128));
    painter.setPen(qRgb(0, 0, 0));
    painter.drawRect(sheet);

    // A row of bars rising to the right, like a chart beside the sheet.
    const QRgb bars[] = { qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(128, 0, 0), qRgb(0, 0, 128) };
    for (int i = 0; i < 4; ++i) {
        const int height = 10 + i * 8;
        painter.fillRect(QRect(82 + i * 9, 44 - height, 7, height), bars[i]);
    }

    // The name, in white with a grey shadow so it stands out on any colour.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(30);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QRect text(130, 0, 310, Height);
    painter.setPen(qRgb(128, 128, 128));
    painter.drawText(text.translated(2, 2), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Plinth Report"));
    painter.setPen(qRgb(255, 255, 255));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Plinth Report"));
    painter.end();

    return art.convertToFormat(QImage::Format_Indexed8, StandardColours(), Qt::ThresholdDither);
}
