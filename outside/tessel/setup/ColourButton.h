#pragma once

// A button of the cell-format dialog that shows a colour and lets the user
// choose another with the colour dialog; DefaultColour shows as "Automatic".

#include "platform/base/Types.h"

#include <QPushButton>

#include <functional>

namespace tessel {

class CColourButton : public QPushButton {
public:
    CColourButton(COLORREF colour, QWidget* parent);

    COLORREF Colour() const { return m_colour; }
    void SetColour(COLORREF colour);
    // Called after the user chose a colour in the colour dialog.
    void OnChosen(std::function<void()> chosen) { m_chosen = std::move(chosen); }

private:
    void Show();

    COLORREF m_colour;
    std::function<void()> m_chosen;
};

} // namespace tessel
