#pragma once

// The palette window: 40 colour cells in 8 columns, with an optional
// default-colour box above them and an optional custom-colour box below (that
// one opens the colour dialog). It is a borderless pop-up placed under an
// anchor rectangle and kept on the screen; it exists only while open and
// removes itself when it ends.
//
// Two callers open it. The picker button gets every hover as UM_PICK_CHANGE
// and the end as UM_PICK_OK or UM_PICK_CANCEL (lParam 0), after which the
// palette is destroyed at once. The designer opens it with a window to notify
// and a tag: hovers arrive as UM_PICK_CHANGE with lParam 0, the end as
// UM_PICK_OK or UM_PICK_CANCEL with the tag as lParam (only when there is a
// window to notify); the palette then closes itself through a posted close
// request, and it also closes, telling nobody, when the keyboard focus passes
// to a window that is not one of its own.

#include "platform/base/Types.h"
#include "platform/ui/Window.h"

#include <QWidget>

#include <string>

namespace colour {

struct ColorDropDownOptions {
    enum class Variant { PickerButton, Designer };

    // Screen rectangle of what opened the palette: it appears below its
    // bottom-left corner, or above it when there is no room below.
    RECT anchor;
    COLORREF initial = 0;
    // An empty text leaves the box out.
    std::string defaultText;
    std::string customText;
    HWND notify = 0;
    LPARAM tag = 0;
    Variant variant = Variant::PickerButton;
};

class CColorDropDown : public QWidget, public ui::CWindow {
public:
    // Positions of the hovered and chosen marks besides the cells 0-39.
    static constexpr int NoBox = -1;
    static constexpr int CustomBox = -2;
    static constexpr int DefaultBox = -3;

    // Makes and shows the palette; it deletes itself when it ends.
    static CColorDropDown* Open(const ColorDropDownOptions& options, QWidget* owner = nullptr);
    ~CColorDropDown() override;

    int HoveredIndex() const { return m_hovered; }
    int ChosenIndex() const { return m_chosen; }
    COLORREF Choice() const { return m_choice; }
    bool HasDefaultBox() const { return !m_options.defaultText.empty(); }
    bool HasCustomBox() const { return !m_options.customText.empty(); }

    // Places in the palette's client coordinates.
    RECT CellRect(int index) const;
    RECT DefaultBoxRect() const { return m_defaultBox; }
    RECT CustomBoxRect() const { return m_customBox; }
    int CellSize() const { return m_cellSize; }
    // The cell or box under a client point (NoBox for none).
    int IndexAt(POINT point) const;
    // The colour's name shown over a cell; empty over anything else.
    std::string ToolTipAt(POINT point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    CColorDropDown(const ColorDropDownOptions& options, QWidget* owner);

    void Layout();
    void PlaceOnScreen();
    void Hover(int index);
    void MoveHover(int key);
    void End(bool chosen);
    // Ends without telling anyone (the designer's focus rule).
    void Dismiss();
    void FocusChanged(QWidget* now);
    void DrawBox(QPainter& painter, const RECT& box, int index, const std::string& text, bool separator) const;

    ColorDropDownOptions m_options;
    int m_cellSize = 18;
    int m_margin = 2;
    RECT m_defaultBox {};
    RECT m_customBox {};
    int m_gridTop = 0;
    int m_hovered = NoBox;
    int m_chosen = NoBox;
    COLORREF m_choice = 0;
    bool m_ended = false;
    // A release counts only after a press inside: the release of the click
    // that opened the palette may still arrive here.
    bool m_pressedInside = false;
};

} // namespace colour
