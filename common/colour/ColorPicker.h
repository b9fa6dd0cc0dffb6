#pragma once

// The colour picker: a push button showing a colour swatch and a drop-down
// arrow. A click opens the palette (CColorDropDown) under it; the button
// stays drawn pressed while the palette is open. Its parent hears of it
// through UM_PICK_OPEN, UM_PICK_CHANGE, UM_PICK_CLOSE and then UM_PICK_OK or
// UM_PICK_CANCEL (wParam = colour, lParam = the button's control id).
//
// In background mode (2) the value is the swatch colour, in text mode (1) the
// colour of the button's text. DefaultColour means "the default colour" and
// is drawn as button face.

#include "platform/base/Types.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QPushButton>

namespace ui {
class CDialog;
}

namespace colour {

class CColorDropDown;

class CColorPicker : public QPushButton, public ui::CWindow {
public:
    static constexpr int TextMode = 1;
    static constexpr int BackgroundMode = 2;

    explicit CColorPicker(QWidget* parent = nullptr);
    ~CColorPicker() override;

    // Takes the place of the dialog's push button of that id (its position,
    // size and text); the button itself is hidden. Null when there is none.
    static CColorPicker* SubclassDlgItem(ui::CDialog& dialog, WORD id);

    COLORREF GetColor() const;
    void SetColor(COLORREF colour);
    COLORREF GetBackgroundColor() const { return m_background; }
    COLORREF GetTextColor() const { return m_text; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    bool GetLivePreview() const { return m_livePreview; }
    void SetLivePreview(bool on) { m_livePreview = on; }
    WORD GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(WORD id) { m_id = id; }

    bool IsPaletteOpen() const { return m_open; }
    // The open palette, or null.
    CColorDropDown* GetDropDown() const;
    // The arrow area in the button's client coordinates.
    RECT GetArrowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Open();
    void Closed(COLORREF choice, UINT message);
    void Notify(UINT message, COLORREF colour);
    int ArrowWidth() const;

    COLORREF m_background;
    COLORREF m_text;
    int m_mode = BackgroundMode;
    bool m_livePreview = false;
    bool m_open = false;
    WORD m_id = 0;
    QPointer<CColorDropDown> m_dropDown;
};

} // namespace colour
