/*
 * Paints a single cell area with QPainter. Paint fills the background and draws the light grid
 * line on the right and bottom. Then, clipped to the rectangle and in the cell's font, it hands
 * off to one drawer chosen by the cell's type string, and finally draws the format's borders
 * outside that clip. The financial drawers split the rectangle into eleven equal digit places,
 * from hundred millions down to fen, and share PlaceLeft and PaintPlaceLines so rules and digits
 * line up. Input types are drawn as still pictures of controls; nothing here handles input.
 */
#include "outside/tessel/view/CellPainter.h"

#include "outside/tessel/model/Cell.h"
#include "outside/tessel/view/CapitalAmount.h"
#include "outside/tessel/view/CellStyle.h"
#include "platform/ui/Text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tessel {
namespace {

// The digit places of a financial column, highest first: hundred millions
// down to fen.
constexpr std::array<const char*, 11> DigitPlaces
    = { "亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分" };
constexpr int YuanPlace = 8; // index of 元: the line after it divides yuan from jiao

const QColor GridLine(0xD0, 0xD0, 0xD0);
const QColor PlaceLine(0x9A, 0xB8, 0xD8);
// YuanLine also colours the overflow marker of financial cells and the top strip of the date
// button's calendar.
const QColor YuanLine(0xD0, 0x30, 0x30);
const QColor ControlFace(0xEE, 0xEE, 0xEE);
const QColor ControlEdge(0x80, 0x80, 0x80);

// Exact, case-sensitive comparison of a cell's type against one of the celltype names.
bool Is(const std::string& type, const char* name)
{
    return type == name;
}

// Any horizontal value other than Centre or Right falls back to left, and any vertical value other
// than Top or Bottom falls back to vertical centre.
Qt::Alignment AlignmentOf(const CellFormat& format)
{
    Qt::Alignment align = format.hAlign == HAlign::Centre ? Qt::AlignHCenter
        : format.hAlign == HAlign::Right                  ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    align |= format.vAlign == VAlign::Top ? Qt::AlignTop
        : format.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                          : Qt::AlignVCenter;
    return align;
}

// Left edge of digit place `index` when the rectangle is split into equal places.
int PlaceLeft(const QRect& rect, int index)
{
    // Integer division spreads the remainder over the places: a width of 110 gives 10 pixels each,
    // and index 11 always lands on rect.left() + width, so the places tile the rectangle exactly.
    return rect.left() + rect.width() * index / static_cast<int>(DigitPlaces.size());
}

void PaintPlaceLines(QPainter& painter, const QRect& rect)
{
    // Draws the ten inner dividers, each at the left edge of place i. The line left of 角 (i = 9)
    // is red to split yuan from jiao; (11 - i) % 3 == 2 darkens i = 6 and i = 3, grouping the
    // integer places in threes counting left from 元.
    for (int i = 1; i < static_cast<int>(DigitPlaces.size()); ++i) {
        const int x = PlaceLeft(rect, i);
        painter.setPen(i == YuanPlace + 1           ? YuanLine
                : (DigitPlaces.size() - i) % 3 == 2 ? PlaceLine.darker(130)
                                                    : PlaceLine);
        painter.drawLine(x, rect.top(), x, rect.bottom());
    }
}

// Style 2 is a 2-pixel line, 3 dashed and 4 dotted; other positive styles give a 1-pixel solid
// line. DefaultColour is drawn as colour 0.
QPen BorderPen(const Border& border)
{
    QPen pen(ColourOf(border.colour == DefaultColour ? 0 : border.colour));
    pen.setWidth(border.style == 2 ? 2 : 1);
    if (border.style == 3)
        pen.setStyle(Qt::DashLine);
    else if (border.style == 4)
        pen.setStyle(Qt::DotLine);
    return pen;
}

void PaintEdge(QPainter& painter, const Border& border, QPoint from, QPoint to, QPoint inward)
{
    if (border.style <= 0)
        return;
    painter.setPen(BorderPen(border));
    painter.drawLine(from, to);
    if (border.style == 5)
        painter.drawLine(from + inward * 2, to + inward * 2);
}

// A flat grey button with a small dark downward triangle near its centre.
void PaintDropButton(QPainter& painter, const QRect& button)
{
    painter.fillRect(button, ControlFace);
    painter.setPen(ControlEdge);
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    const QPoint centre = button.center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 3, centre.y() - 1);
    arrow.lineTo(centre.x() + 4, centre.y() - 1);
    arrow.lineTo(centre.x() + 0.5, centre.y() + 3);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x30, 0x30, 0x30));
}

} // namespace

// Lowercases byte by byte (ASCII only) and accepts "1", "true", "yes", "on" and "-1"; anything
// else, including empty text or text with surrounding spaces, is not ticked.
bool IsTicked(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "1" || lower == "true" || lower == "yes" || lower == "on" || lower == "-1";
}

CCellPainter::CCellPainter(COLORREF reportBack)
    : m_reportBack(reportBack)
{
}

void CCellPainter::Paint(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const
{
    painter.fillRect(rect, BackgroundOf(cell.format, m_reportBack));
    // Only the right and bottom edges get a grid line, on the rectangle's last pixel column and
    // row.
    painter.setPen(GridLine);
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    // Clip and font are saved so the type's drawer cannot paint outside the cell, and the borders,
    // drawn after restore, are not clipped to it.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(FontOf(cell.format));
    const std::string& type = cell.type;
    // Type names match exactly. An empty type or the plain-text names draw text, and the financial
    // types use their own drawers. Every other name goes to PaintInput, which also falls back to
    // text for names it does not know.
    if (Is(type, celltype::FinancialHead))
        PaintFinancialHead(painter, rect, cell, display);
    else if (Is(type, celltype::FinancialDetail))
        PaintFinancialDetail(painter, rect, cell, display);
    else if (Is(type, celltype::FinancialMoneyUp)) {
        // When the display text reads as an amount it is shown in capital figures; otherwise the
        // text is shown unchanged.
        const auto amount = AmountOf(display);
        PaintText(painter, rect, cell, amount ? CapitalAmount(*amount) : display);
    } else if (type.empty() || Is(type, "Nomal") || Is(type, "Normal"))
        PaintText(painter, rect, cell, display);
    else
        PaintInput(painter, rect, cell, display);
    painter.restore();
    PaintBorders(painter, rect, cell);
}

void CCellPainter::PaintText(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const
{
    // Empty text draws nothing, leaving only the background.
    if (display.empty())
        return;
    painter.setPen(ForegroundOf(cell.format));
    Qt::Alignment align = AlignmentOf(cell.format);
    // Inset 3 pixels left and right and 1 top and bottom so the text keeps clear of the grid
    // lines.
    painter.drawText(rect.adjusted(3, 1, -3, -1), static_cast<int>(align), ui::ToQString(display));
}

void CCellPainter::PaintFinancialHead(
    QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const
{
    // The caption (if any) above, the digit-place labels below it.
    QRect places = rect;
    // With a caption, the top half (height / 2, rounded down) holds it and a divider is drawn
    // above the places; without one, the places take the whole cell.
    if (!display.empty()) {
        const QRect caption(rect.left(), rect.top(), rect.width(), rect.height() / 2);
        PaintText(painter, caption, cell, display);
        places.setTop(caption.bottom() + 1);
        painter.setPen(PlaceLine);
        painter.drawLine(places.topLeft(), places.topRight());
    }
    PaintPlaceLines(painter, places);
    QFont small = painter.font();
    // The label size is at most the cell font's size and 45% of the places' height, but never
    // below 6 points: a 20-pixel band gives 9 points, and a 10-pixel band gives 6.
    small.setPointSizeF(std::max(6.0, std::min(small.pointSizeF(), places.height() * 0.45)));
    painter.setFont(small);
    painter.setPen(ForegroundOf(cell.format));
    // Each label is centred in its own place, using the same PlaceLeft edges as the dividers.
    for (int i = 0; i < static_cast<int>(DigitPlaces.size()); ++i) {
        const QRect place(
            PlaceLeft(places, i), places.top(), PlaceLeft(places, i + 1) - PlaceLeft(places, i), places.height());
        painter.drawText(place, Qt::AlignCenter, ui::ToQString(DigitPlaces[static_cast<size_t>(i)]));
    }
}

void CCellPainter::PaintFinancialDetail(
    QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const
{
    // The dividers are drawn even when the text turns out not to be an amount.
    PaintPlaceLines(painter, rect);
    const auto amount = AmountOf(display);
    if (!amount) {
        PaintText(painter, rect, cell, display);
        return;
    }
    // The amount in whole fen with the sign dropped: 1234.5 gives 123450. At 1e15 fen (1e13 yuan)
    // or more, the conversion to long long is skipped and the value counts as too long.
    const double fen = std::round(std::fabs(*amount) * 100.0);
    std::string digits = fen < 1e15 ? std::to_string(static_cast<long long>(fen)) : std::string();
    // Eleven places hold at most 999,999,999.99; 1,000,000,000 yuan needs 12 digits and shows ###.
    if (digits.empty() || digits.size() > DigitPlaces.size()) {
        // More digits than places: show that it does not fit rather than a wrong amount.
        painter.setPen(YuanLine);
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("###"));
        return;
    }
    // A minus sign takes the place just left of the highest digit, but only when a place is free
    // and the rounded amount is not zero; -0.004 rounds to 0 fen and shows no sign.
    if (*amount < 0 && fen > 0 && digits.size() < DigitPlaces.size())
        digits.insert(digits.begin(), '-');
    painter.setPen(ForegroundOf(cell.format));
    // Digits are right-aligned to 分: 123450 has six digits, so first = 5 and they fill 千 through
    // 分.
    const int first = static_cast<int>(DigitPlaces.size() - digits.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        const int place = first + static_cast<int>(i);
        const QRect box(
            PlaceLeft(rect, place), rect.top(), PlaceLeft(rect, place + 1) - PlaceLeft(rect, place), rect.height());
        painter.drawText(box, Qt::AlignCenter, QString(QChar(digits[i])));
    }
}

void CCellPainter::PaintInput(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const
{
    const std::string& type = cell.type;
    // Controls sit inside the cell, 2 pixels in at the top-left and 3 at the bottom-right.
    const QRect inner = rect.adjusted(2, 2, -3, -3);
    if (Is(type, celltype::Button) || Is(type, celltype::ColorButton)) {
        // A colour button's face is the cell's background colour, and a plain button's face is
        // grey; white top and left edges with grey bottom and right edges give a raised look.
        const QColor face = Is(type, celltype::ColorButton) ? BackgroundOf(cell.format, m_reportBack) : ControlFace;
        painter.fillRect(inner, face);
        painter.setPen(Qt::white);
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(ControlEdge);
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        painter.setPen(ForegroundOf(cell.format));
        painter.drawText(inner, Qt::AlignCenter, ui::ToQString(display));
        return;
    }
    if (Is(type, celltype::Check) || Is(type, celltype::Radio)) {
        // The box side is the inner height clamped to 7..13 pixels, placed 2 pixels from the left
        // and centred vertically.
        const int side = std::min(13, std::max(7, inner.height()));
        const QRect box(inner.left() + 2, inner.center().y() - side / 2, side, side);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(ControlEdge);
        painter.setBrush(Qt::white);
        // The display text decides the tick or dot through IsTicked.
        const bool ticked = IsTicked(display);
        if (Is(type, celltype::Check)) {
            painter.drawRect(box);
            if (ticked) {
                QPen tick(QColor(0x20, 0x20, 0x20), 2);
                painter.setPen(tick);
                painter.drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
                painter.drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 2, box.top() + 3);
            }
        } else {
            painter.drawEllipse(box);
            if (ticked) {
                painter.setBrush(QColor(0x20, 0x20, 0x20));
                painter.drawEllipse(box.adjusted(3, 3, -3, -3));
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    if (Is(type, celltype::Combox) || Is(type, celltype::List) || Is(type, celltype::ColorList)
        || Is(type, celltype::Date)) {
        painter.fillRect(inner, Qt::white);
        painter.setPen(ControlEdge);
        painter.drawRect(inner);
        // The drop button is a square at most 16 pixels wide at the right edge, and the text area
        // stops one pixel short of it.
        const int side = std::min(16, inner.height());
        const QRect button(inner.right() - side + 1, inner.top() + 1, side - 1, inner.height() - 1);
        QRect text = inner.adjusted(2, 0, -side - 1, 0);
        if (Is(type, celltype::ColorList)) {
            // A colour list shows a swatch up to 18 pixels wide, in the cell's background colour,
            // before its text, and the text starts 4 pixels after it.
            const QRect swatch(text.left(), text.top() + 3, std::min(18, text.width()), text.height() - 6);
            painter.fillRect(swatch, BackgroundOf(cell.format, m_reportBack));
            painter.drawRect(swatch);
            text.setLeft(swatch.right() + 4);
        }
        // Date fields show a small calendar page with a red top strip instead of the drop arrow.
        if (Is(type, celltype::Date)) {
            painter.fillRect(button, ControlFace);
            painter.drawRect(button.adjusted(0, 0, -1, -1));
            // A small calendar page on the button.
            const QRect page = button.adjusted(3, 3, -4, -4);
            painter.drawRect(page);
            painter.fillRect(QRect(page.left(), page.top(), page.width(), 3), YuanLine);
        } else {
            PaintDropButton(painter, button);
        }
        painter.setPen(ForegroundOf(cell.format));
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, ui::ToQString(display));
        return;
    }
    if (Is(type, celltype::TextArea) || Is(type, celltype::Password) || Is(type, celltype::Num)) {
        painter.fillRect(inner, Qt::white);
        painter.setPen(ControlEdge);
        painter.drawRect(inner);
        painter.setPen(ForegroundOf(cell.format));
        // Passwords show one bullet per UTF-16 unit of the text, never the text itself; numbers
        // are right-aligned, and text areas wrap from the top.
        const QRect text = inner.adjusted(3, 1, -3, -1);
        if (Is(type, celltype::Password))
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                QString(static_cast<qsizetype>(ui::ToQString(display).size()), QChar(0x2022)));
        else if (Is(type, celltype::Num))
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight, ui::ToQString(display));
        else
            painter.drawText(text, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, ui::ToQString(display));
        return;
    }
    // A type this grid does not know shows as plain text.
    PaintText(painter, rect, cell, display);
}

void CCellPainter::PaintBorders(QPainter& painter, const QRect& rect, const Cell& cell) const
{
    const CellFormat& f = cell.format;
    // `inward` points into the cell from each edge, so the second line of a double border lies
    // inside the cell.
    PaintEdge(painter, f.left, rect.topLeft(), rect.bottomLeft(), { 1, 0 });
    PaintEdge(painter, f.top, rect.topLeft(), rect.topRight(), { 0, 1 });
    PaintEdge(painter, f.right, rect.topRight(), rect.bottomRight(), { -1, 0 });
    PaintEdge(painter, f.bottom, rect.bottomLeft(), rect.bottomRight(), { 0, -1 });
}

} // namespace tessel
