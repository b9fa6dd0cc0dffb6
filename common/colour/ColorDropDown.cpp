/*
 * Runs the colour palette pop-up from opening to its single end. The constructor lays the palette
 * out, places it on screen and sets the chosen mark. Mouse and key events move the hover mark
 * through Hover, which records the colour and reports UM_PICK_CHANGE. Accepting or cancelling goes
 * through End, which reports the result and closes the palette. m_ended is shared by End, Dismiss,
 * Hover and closeEvent, so the end is reported at most once and hovers stop after it; with
 * Qt::WA_DeleteOnClose, closing deletes the widget.
 */
#include "common/colour/ColorDropDown.h"

#include "common/colour/ColorMessages.h"
#include "common/colour/PaletteColours.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>
#include <vector>

namespace colour {

namespace {

// The edge of a three-dimensional frame, in device-independent pixels.
constexpr int EdgeWidth = 2;
// Rows are rounded up: 41 cells in 8 columns would need 6 rows.
constexpr int PaletteRows = (PaletteCellCount + PaletteColumns - 1) / PaletteColumns;

QColor ToQColor(COLORREF value)
{
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

CColorDropDown* CColorDropDown::Open(const ColorDropDownOptions& options, QWidget* owner)
{
    auto* dropDown = new CColorDropDown(options, owner);
    dropDown->show();
    dropDown->setFocus();
    return dropDown;
}

CColorDropDown::CColorDropDown(const ColorDropDownOptions& options, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
    , CWindow(this)
    , m_options(options)
    , m_choice(options.initial)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QApplication::font("QMessageBox"));
    m_margin = EdgeWidth;
    m_cellSize = std::max(18, 2 * EdgeWidth + 7);
    // Layout sets the fixed size that PlaceOnScreen reads through width() and height(), so it must
    // run first.
    Layout();
    PlaceOnScreen();

    // The default box wins when the initial colour is DefaultColour and the box is shown;
    // otherwise a negative index (no matching cell) falls to the custom box if shown, else to no
    // mark.
    m_chosen = PaletteIndexOf(options.initial);
    if (options.initial == DefaultColour && HasDefaultBox())
        m_chosen = DefaultBox;
    else if (m_chosen < 0)
        m_chosen = HasCustomBox() ? CustomBox : NoBox;

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            End(false);
    });
}

CColorDropDown::~CColorDropDown()
{
    // QWidget's destructor moves the focus away and so reports a focus change:
    // by then this object is only a QWidget and must not hear it.
    disconnect(qApp, nullptr, this, nullptr);
}

void CColorDropDown::Layout()
{
    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const std::string* text : { &m_options.defaultText, &m_options.customText })
        textWidth = std::max(textWidth, metrics.horizontalAdvance(ui::ToQString(*text)));
    // The width is the wider of the cell grid and the widest box text; with 8 columns of 18 pixels
    // and a margin of 2, the grid alone gives 148.
    const int boxWidth = textWidth + 2 * m_margin;
    const int boxHeight = metrics.height() + 4 * m_margin + 2;

    const int width = std::max(PaletteColumns * m_cellSize + 2 * m_margin, boxWidth);
    int height = PaletteRows * m_cellSize + 2 * m_margin;
    m_gridTop = 0;
    m_defaultBox = {};
    m_customBox = {};
    if (HasDefaultBox()) {
        m_defaultBox = { m_margin, m_margin, width - m_margin, m_margin + boxHeight };
        m_gridTop = boxHeight + 2 * m_margin;
        height += boxHeight + 2 * m_margin;
    }
    if (HasCustomBox()) {
        const int top = m_gridTop + m_margin + PaletteRows * m_cellSize + 2 * m_margin;
        m_customBox = { m_margin, top, width - m_margin, top + boxHeight };
        height += boxHeight + 2 * m_margin;
    }
    setFixedSize(width, height);
}

void CColorDropDown::PlaceOnScreen()
{
    QPoint position(m_options.anchor.left, m_options.anchor.bottom);
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // QRect::right() is the last pixel, hence the + 1. The palette is pushed left to fit the
        // screen, then right to the screen's left edge, which wins on a narrow screen.
        if (position.x() + width() > area.right() + 1)
            position.setX(area.right() + 1 - width());
        if (position.x() < area.left())
            position.setX(area.left());
        // With no room below the anchor, the palette's bottom is put at the anchor's top.
        if (position.y() + height() > area.bottom() + 1)
            position.setY(m_options.anchor.top - height());
    }
    move(position);
}

RECT CColorDropDown::CellRect(int index) const
{
    if (index < 0 || index >= PaletteCellCount)
        return {};
    // Cells run row by row: with 8 columns, index 9 is column 1 of row 1, so its left edge is 18 +
    // 2 = 20.
    const int left = (index % PaletteColumns) * m_cellSize + m_margin;
    const int top = (index / PaletteColumns) * m_cellSize + m_margin + m_gridTop;
    return { left, top, left + m_cellSize, top + m_cellSize };
}

int CColorDropDown::IndexAt(POINT point) const
{
    // Cells are tested before the boxes and the first hit wins; the gaps between them give NoBox.
    for (int i = 0; i < PaletteCellCount; ++i) {
        if (Contains(CellRect(i), point))
            return i;
    }
    if (HasDefaultBox() && Contains(m_defaultBox, point))
        return DefaultBox;
    if (HasCustomBox() && Contains(m_customBox, point))
        return CustomBox;
    return NoBox;
}

std::string CColorDropDown::ToolTipAt(POINT point) const
{
    const int index = IndexAt(point);
    return index >= 0 ? PaletteColours()[static_cast<size_t>(index)].name : std::string();
}

void CColorDropDown::Hover(int index)
{
    // Repeat hovers send nothing, and nothing changes once the palette has ended.
    if (index == m_hovered || m_ended)
        return;
    m_hovered = index;
    update();
    if (index == NoBox)
        return;
    // Hovering the custom box reports the initial colour and leaves m_choice alone; End sets it
    // from the colour dialog.
    COLORREF colour = m_options.initial;
    if (index >= 0)
        colour = PaletteColours()[static_cast<size_t>(index)].colour;
    else if (index == DefaultBox)
        colour = DefaultColour;
    if (index != CustomBox)
        m_choice = colour;
    if (m_options.notify)
        SendMessage(m_options.notify, UM_PICK_CHANGE, colour, 0);
}

void CColorDropDown::MoveHover(int key)
{
    // The cycle the arrow keys walk: default box, the cells, custom box.
    std::vector<int> cycle;
    if (HasDefaultBox())
        cycle.push_back(DefaultBox);
    for (int i = 0; i < PaletteCellCount; ++i)
        cycle.push_back(i);
    if (HasCustomBox())
        cycle.push_back(CustomBox);
    const int count = static_cast<int>(cycle.size());

    // The walk starts at the hover mark, else at the chosen mark; with neither, it goes to cell 0.
    const int from = m_hovered != NoBox ? m_hovered : m_chosen;
    if (from == NoBox) {
        Hover(0);
        return;
    }
    // Both neighbours wrap round the cycle, so Right from the last entry returns to the first.
    const int position = static_cast<int>(std::find(cycle.begin(), cycle.end(), from) - cycle.begin());
    const int next = cycle[static_cast<size_t>((position + 1) % count)];
    const int previous = cycle[static_cast<size_t>((position + count - 1) % count)];
    switch (key) {
    case Qt::Key_Right:
        Hover(next);
        break;
    case Qt::Key_Left:
        Hover(previous);
        break;
    case Qt::Key_Down:
        // A box steps along the cycle. A cell goes one row down; from the last row it goes to the
        // custom box, else the default box, else the same column in the top row. With 40 cells in
        // 8 columns, 35 goes to the custom box.
        if (from < 0)
            Hover(next);
        else if (from + PaletteColumns < PaletteCellCount)
            Hover(from + PaletteColumns);
        else if (HasCustomBox())
            Hover(CustomBox);
        else if (HasDefaultBox())
            Hover(DefaultBox);
        else
            Hover(from % PaletteColumns);
        break;
    case Qt::Key_Up:
        // Mirrors Down. From the top row with no boxes, cell 3 wraps to 3 + 4 × 8 = 35 when there
        // are 5 rows.
        if (from < 0)
            Hover(previous);
        else if (from >= PaletteColumns)
            Hover(from - PaletteColumns);
        else if (HasDefaultBox())
            Hover(DefaultBox);
        else if (HasCustomBox())
            Hover(CustomBox);
        else
            Hover(from + (PaletteRows - 1) * PaletteColumns);
        break;
    default:
        break;
    }
}

void CColorDropDown::End(bool chosen)
{
    if (m_ended)
        return;
    m_ended = true;
    // SendMessage and the modal dialog run other code that may delete the palette; the QPointer
    // turns null then and the rest is skipped.
    QPointer<CColorDropDown> self(this);
    if (!chosen) {
        m_choice = m_options.initial;
    } else if (m_hovered == CustomBox) {
        // Accepting over the custom box hides the palette and asks the colour dialog; dismissing
        // the dialog keeps the initial colour.
        hide();
        ui::CColorDialog dialog(m_options.initial, CC_FULLOPEN | CC_RGBINIT, parentWidget());
        m_choice = dialog.DoModal() == IDOK ? dialog.GetColor() : m_options.initial;
        if (!self)
            return;
    }
    const bool designer = m_options.variant == ColorDropDownOptions::Variant::Designer;
    if (m_options.notify)
        SendMessage(m_options.notify, chosen ? UM_PICK_OK : UM_PICK_CANCEL, m_choice, designer ? m_options.tag : 0);
    if (!self)
        return;
    // The designer's palette gets its close posted after the synchronous notification returns; the
    // picker button's palette closes at once.
    if (designer)
        PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
    else
        close();
}

void CColorDropDown::Dismiss()
{
    if (m_ended)
        return;
    // Setting m_ended first makes closeEvent send no cancel when the posted close arrives.
    m_ended = true;
    PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void CColorDropDown::FocusChanged(QWidget* now)
{
    // Only the designer's palette follows focus. A null widget is ignored, and focus on the
    // palette or its children keeps it open.
    if (m_options.variant != ColorDropDownOptions::Variant::Designer || !now)
        return;
    if (now != this && !isAncestorOf(now))
        Dismiss();
}

void CColorDropDown::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int index = IndexAt({ point.x(), point.y() });
    if (index != NoBox)
        Hover(index);
}

void CColorDropDown::mousePressEvent(QMouseEvent* event)
{
    // A press outside goes to QWidget, which closes a pop-up; closeEvent then reports a cancel.
    if (rect().contains(event->position().toPoint()))
        m_pressedInside = true;
    else
        QWidget::mousePressEvent(event);
}

void CColorDropDown::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A release inside accepts the item under it, or the current hover when over a gap; after a
    // press inside, a release outside cancels.
    if (rect().contains(point)) {
        if (!m_pressedInside)
            return;
        const int index = IndexAt({ point.x(), point.y() });
        if (index != NoBox)
            Hover(index);
        End(true);
    } else if (m_pressedInside) {
        End(false);
    }
    // A release outside without a press in the palette ends the click that
    // opened it (a tool bar opens it on the press): the palette stays.
}

void CColorDropDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up:
        MoveHover(event->key());
        break;
    // Accepting with nothing hovered reports m_choice, which is still the initial colour unless a
    // hover changed it.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        End(true);
        break;
    case Qt::Key_Escape:
        End(false);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CColorDropDown::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a click elsewhere closes a pop-up): a cancel.
    if (!m_ended) {
        // After End or Dismiss m_ended is already set, so those closes report nothing more.
        m_ended = true;
        m_choice = m_options.initial;
        const bool designer = m_options.variant == ColorDropDownOptions::Variant::Designer;
        if (m_options.notify)
            SendMessage(m_options.notify, UM_PICK_CANCEL, m_choice, designer ? m_options.tag : 0);
    }
    event->accept();
}

bool CColorDropDown::event(QEvent* event)
{
    // Handled here so the tip follows the cell under the pointer; returning true keeps QWidget's
    // own tooltip handling out.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = ToolTipAt({ help->pos().x(), help->pos().y() });
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ui::ToQString(tip), this);
        return true;
    }
    return QWidget::event(event);
}

void CColorDropDown::DrawBox(
    QPainter& painter, const RECT& box, int index, const std::string& text, bool separator) const
{
    QRect area = ToQRect(box);
    // The separator is an etched line one margin above the box: dark, then light one pixel below.
    if (separator) {
        const int y = area.top() - m_margin;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(2 * m_margin, y, width() - 2 * m_margin - 1, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(2 * m_margin, y + 1, width() - 2 * m_margin - 1, y + 1);
    }
    const bool hovered = m_hovered == index;
    const bool chosen = m_chosen == index;
    // Chosen but not hovered gives a lighter fill and a sunken panel; hovered gives a raised
    // panel.
    painter.fillRect(area, palette().color(chosen && !hovered ? QPalette::Midlight : QPalette::Button));
    if (hovered || chosen)
        qDrawWinPanel(&painter, area, palette(), !hovered);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter, ui::ToQString(text));
}

void CColorDropDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    for (int i = 0; i < PaletteCellCount; ++i) {
        const QRect cell = ToQRect(CellRect(i));
        const bool hovered = m_hovered == i;
        const bool chosen = m_chosen == i;
        painter.fillRect(cell, palette().color(chosen && !hovered ? QPalette::Light : QPalette::Button));
        if (hovered || chosen)
            qDrawWinPanel(&painter, cell, palette(), !hovered);
        // The swatch is inset by margin + 1 on each side, so an 18-pixel cell with a margin of 2
        // gives a 12-pixel swatch.
        const QRect swatch = cell.adjusted(m_margin + 1, m_margin + 1, -(m_margin + 1), -(m_margin + 1));
        painter.fillRect(swatch, ToQColor(PaletteColours()[static_cast<size_t>(i)].colour));
        painter.setPen(palette().color(QPalette::Dark));
        // Shrunk by one pixel because an outlined rectangle covers one more pixel to the right and
        // below.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    if (HasDefaultBox())
        DrawBox(painter, m_defaultBox, DefaultBox, m_options.defaultText, false);
    if (HasCustomBox())
        DrawBox(painter, m_customBox, CustomBox, m_options.customText, true);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

} // namespace colour
