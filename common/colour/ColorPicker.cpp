/*
 * Makes a push button that shows a colour swatch and a drop-down arrow, and opens a CColorDropDown
 * palette when clicked. Open fills the palette's options from the button's screen position and
 * current colour and keeps the palette in a guarded pointer. The palette reports back through
 * window messages to the picker's own handle, which the constructor maps: a change is passed on to
 * the parent, while OK and cancel go through Closed. Closed clears the open state, stores the
 * chosen colour and tells the parent UM_PICK_CLOSE, then the final message. GetColor and SetColor
 * work on the text or background colour by mode, but painting always fills the swatch with the
 * background colour and draws the label in the text colour.
 */
#include "common/colour/ColorPicker.h"

#include "common/colour/ColorDropDown.h"
#include "common/colour/ColorMessages.h"
#include "common/colour/PaletteColours.h"
#include "platform/base/Language.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace colour {

namespace {

// Border width in pixels; it sets the arrow's inset, the smallest arrow and button widths and the
// focus frame's inset.
constexpr int EdgeWidth = 2;

// Only red, green and blue are kept; the alpha of the palette colour is dropped.
COLORREF FromQColor(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}

QColor ToQColor(COLORREF value)
{
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

} // namespace

CColorPicker::CColorPicker(QWidget* parent)
    : QPushButton(parent)
    , CWindow(this)
    , m_background(FromQColor(palette().color(QPalette::Button)))
    , m_text(FromQColor(palette().color(QPalette::ButtonText)))
{
    // Room for the arrow and the borders twice over; with a scroll-bar extent of 16, ArrowWidth is
    // max(10, 16) = 16 and the minimum width is 2 * (16 + 2) = 36.
    setMinimumWidth(2 * (ArrowWidth() + EdgeWidth));
    connect(this, &QPushButton::clicked, this, [this] { Open(); });
    // With live preview the swatch follows the hovered colour before anything is chosen; the
    // parent hears of every change either way.
    MapMessage(UM_PICK_CHANGE, [this](WPARAM wParam, LPARAM) {
        const auto colour = static_cast<COLORREF>(wParam);
        if (m_livePreview)
            SetColor(colour);
        Notify(UM_PICK_CHANGE, colour);
        return 0;
    });
    // OK and cancel both carry a colour, and Closed stores it in both cases, so after a cancel the
    // button shows whatever colour the cancel message carried.
    MapMessage(UM_PICK_OK, [this](WPARAM wParam, LPARAM) {
        Closed(static_cast<COLORREF>(wParam), UM_PICK_OK);
        return 0;
    });
    MapMessage(UM_PICK_CANCEL, [this](WPARAM wParam, LPARAM) {
        Closed(static_cast<COLORREF>(wParam), UM_PICK_CANCEL);
        return 0;
    });
}

CColorPicker::~CColorPicker()
{
    // The QPointer turns null when the palette is destroyed elsewhere, so only a palette that
    // still exists is deleted here.
    if (m_dropDown)
        delete m_dropDown.data();
}

CColorPicker* CColorPicker::SubclassDlgItem(ui::CDialog& dialog, WORD id)
{
    QWidget* placeholder = dialog.GetDlgItem(id);
    if (!placeholder)
        return nullptr;
    // The picker is made a sibling of the placeholder and copies its id, place, size, enabled
    // state and, for a push button, its text.
    auto* picker = new CColorPicker(placeholder->parentWidget());
    picker->SetDlgCtrlID(id);
    picker->setGeometry(placeholder->geometry());
    picker->setEnabled(placeholder->isEnabled());
    if (auto* button = dynamic_cast<QPushButton*>(placeholder))
        picker->setText(button->text());
    // The picker takes the placeholder's place in stacking and comes right after it in tab order;
    // hiding the placeholder leaves only the picker visible and focusable.
    picker->stackUnder(placeholder);
    QWidget::setTabOrder(placeholder, picker);
    placeholder->hide();
    picker->show();
    return picker;
}

CColorDropDown* CColorPicker::GetDropDown() const
{
    return m_dropDown.data();
}

COLORREF CColorPicker::GetColor() const
{
    return m_mode == TextMode ? m_text : m_background;
}

void CColorPicker::SetColor(COLORREF colour)
{
    if (m_mode == TextMode)
        m_text = colour;
    else
        m_background = colour;
    update();
}

void CColorPicker::SetMode(int mode)
{
    // Any value other than TextMode falls back to background mode, so m_mode only ever holds 1 or
    // 2.
    m_mode = mode == TextMode ? TextMode : BackgroundMode;
    update();
}

int CColorPicker::ArrowWidth() const
{
    // At least five border widths (10 pixels), otherwise the style's scroll-bar width.
    return std::max(5 * EdgeWidth, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

RECT CColorPicker::GetArrowRect() const
{
    const int arrow = ArrowWidth();
    // For a 100 by 24 button with a 16-pixel arrow this gives {82, 2, 98, 22}.
    return { width() - EdgeWidth - arrow, EdgeWidth, width() - EdgeWidth, height() - EdgeWidth };
}

void CColorPicker::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The arrow and swatch are laid out from the current size, so a resize must repaint.
    update();
}

void CColorPicker::Open()
{
    // A click while the palette is already open does nothing.
    if (m_open)
        return;
    // Set before the repaint so the button is drawn pressed from now on.
    m_open = true;
    update();
    const bool chinese = base::IsChineseUserInterface();
    ColorDropDownOptions options;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    options.anchor = { topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height() };
    options.initial = GetColor();
    options.defaultText = chinese ? "缺省颜色" : "Default Color";
    options.customText = chinese ? "自定制颜色" : "Custom Color";
    // The palette reports to the picker itself, which reaches the handlers mapped in the
    // constructor.
    options.notify = GetSafeHwnd();
    options.variant = ColorDropDownOptions::Variant::PickerButton;
    m_dropDown = CColorDropDown::Open(options, this);
    // Sent once the palette exists, with the colour it opened with.
    Notify(UM_PICK_OPEN, GetColor());
}

void CColorPicker::Closed(COLORREF choice, UINT message)
{
    m_open = false;
    // Only the pointer is cleared here, so a later Open can make a new palette; the palette object
    // itself is not deleted.
    m_dropDown = nullptr;
    SetColor(choice);
    // The parent always hears UM_PICK_CLOSE first, then UM_PICK_OK or UM_PICK_CANCEL with the same
    // colour.
    Notify(UM_PICK_CLOSE, choice);
    Notify(message, choice);
}

void CColorPicker::Notify(UINT message, COLORREF colour)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // lParam is the control id, which stays 0 unless SetDlgCtrlID set it.
    SendMessage(ui::CWindowRegistry::Instance().HandleOf(parent), message, colour, m_id);
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    // The button also looks pressed for as long as the palette is open.
    const bool pressed = isDown() || m_open;
    const bool enabled = isEnabled();
    // Drawing order matters: face, arrow and its separator lines, the frame over the whole button,
    // then swatch, label and focus frame.
    painter.fillRect(rect(), colours.color(QPalette::Button));

    // The arrow button, with a shadow and a highlight line to its left.
    const RECT arrowRect = GetArrowRect();
    QRect arrow(arrowRect.left, arrowRect.top, arrowRect.right - arrowRect.left, arrowRect.bottom - arrowRect.top);
    QStyleOption option;
    option.initFrom(this);
    option.rect = arrow.adjusted(1, 1, -1, -1);
    // A pressed button draws its content one pixel lower and to the right, as the swatch does
    // through shift below.
    if (pressed)
        option.rect.translate(1, 1);
    if (!enabled)
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    painter.setPen(colours.color(QPalette::Dark));
    // A dark line two pixels left of the arrow and a light one beside it form the separator.
    painter.drawLine(arrow.left() - 2, arrow.top() + 1, arrow.left() - 2, arrow.bottom() - 1);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(arrow.left() - 1, arrow.top() + 1, arrow.left() - 1, arrow.bottom() - 1);

    qDrawWinButton(&painter, rect(), colours, pressed);
    // The swatch starts at 4 + shift on both axes; with the arrow's left edge at 82 and a height
    // of 24 it is 82 - 4 - 4 - 2 = 72 wide and 24 - 8 = 16 high.
    const int shift = pressed ? 1 : 0;

    // The swatch fills what lies left of the arrow.
    QRect swatch(EdgeWidth + 2 + shift, EdgeWidth + 2 + shift, arrow.left() - 4 - (EdgeWidth + 2) - 2,
        height() - 2 * (EdgeWidth + 2));
    const bool isDefault = m_background == DefaultColour;
    // DefaultColour and a disabled button both show the button face instead of a colour.
    const QColor fill = (!enabled || isDefault) ? colours.color(QPalette::Button) : ToQColor(m_background);
    painter.fillRect(swatch, fill);
    // The outline is black, or white when the button is disabled.
    painter.setPen(enabled ? Qt::black : Qt::white);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    if (!text().isEmpty()) {
        // Disabled text is embossed: a light copy one pixel down and right, then a dark copy in
        // place.
        if (!enabled) {
            painter.setPen(colours.color(QPalette::Light));
            painter.drawText(swatch.translated(1, 1), Qt::AlignCenter, text());
            painter.setPen(colours.color(QPalette::Dark));
        } else {
            // A DefaultColour text colour is drawn as black.
            painter.setPen(m_text == DefaultColour ? QColor(Qt::black) : ToQColor(m_text));
        }
        painter.drawText(swatch, Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits one pixel inside the border.
        focus.rect = rect().adjusted(EdgeWidth + 1, EdgeWidth + 1, -(EdgeWidth + 1), -(EdgeWidth + 1));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace colour
