#pragma once

// The sample cell of the cell-format dialog, drawn as the grid draws it with
// the choice so far.

#include "outside/tessel/setup/CellFormatDialog.h"

#include <QWidget>

#include <functional>

namespace tessel {

class CFormatSample : public QWidget {
public:
    CFormatSample(std::function<FormatChoice()> choice, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<FormatChoice()> m_choice;
};

} // namespace tessel
