#pragma once

// Where the user is in the grid: the focus cell and the selected rectangle
// (from an anchor to the focus, so Shift+arrows grow it from the anchor). It
// holds no widget, so the automation surface keeps it without a window too.
// Positions are not checked against the report here; the grid clamps them.

#include "outside/tessel/base/CellRange.h"

namespace tessel {

class CGridSelection {
public:
    bool HasFocus() const { return m_focus.IsValid(); }
    CellAddress Focus() const { return m_focus; }
    CellAddress Anchor() const { return m_anchor; }
    // Empty when nothing is selected.
    CellRange Range() const;

    // Moves the focus; without extend the anchor follows and the selection is
    // the one cell.
    void SetFocus(CellAddress cell, bool extend = false);
    // Selects the rectangle with the focus on its top-left cell.
    void SelectRange(const CellRange& range);
    void Clear();

    // Pulls every position back inside a report of that size.
    void ClampTo(int rows, int cols);

private:
    CellAddress m_focus;
    CellAddress m_anchor;
};

} // namespace tessel
