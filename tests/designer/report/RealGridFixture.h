#pragma once

// A designer started in the test's process with the real grid, Tessel.dll,
// registered in the test's suite root: report windows hold working grids,
// driven through their own windows as a user drives them.

#include "designer/grid/TesselCell.h"
#include "tests/designer/app/AppFixture.h"

#include <QString>

#include <string>

class CPlinthView;
class QMenu;
class QWidget;

namespace reporttest {

class RealGridFixture : public apptest::AppFixture {
protected:
    void SetUp() override;
    // The language the designer starts in.
    virtual const char* Locale() const { return "en_US.UTF-8"; }

    // The view of the active report window; null when there is none.
    CPlinthView* ActiveView() const;
    // The grid's own window in the view.
    static QWidget* GridWindow(const CPlinthView* view);
    // Types the 8-bit text into the focused cell as a user does: the first
    // key opens the cell's editor, the rest go to the editor, then the end
    // key (Enter, Tab; 0 for none).
    static void Type(const CPlinthView* view, const std::string& text, int endKey = 0);
    // A key pressed in the grid (or in its open editor).
    static void Press(
        const CPlinthView* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    // The cell's text as the grid shows it (a formula's value).
    static std::string CellText(const CPlinthView* view, int row, int col);
    // Runs the command through the main frame, as its menus and buttons do.
    bool Command(WORD id);
};

} // namespace reporttest
