#pragma once

// The walk over the grid's selection that the cell commands share: every
// position from the selection's start cell to its end cell, row by row. The
// end cell's row and column are asked again at every comparison, so a grid
// whose end cell moves while the walk runs is followed. Merged areas are not
// treated specially: every covered position is visited.

#include "designer/grid/Tessel.h"

#include <functional>

class CSelectionWalk {
public:
    // Takes the selection's start and end cells from the grid.
    explicit CSelectionWalk(const CTessel& grid);

    // False when the grid has no start or no end cell: the walk then visits
    // nothing.
    bool HasSelection() const { return !m_start.IsEmpty() && !m_end.IsEmpty(); }
    const CTesselCell& Start() const { return m_start; }
    const CTesselCell& End() const { return m_end; }

    // Calls action with every cell the grid gives for a position of the
    // selection; positions without a cell are skipped. Whatever the actions
    // change is one undo step of the grid.
    void ForEach(const std::function<void(const CTesselCell&)>& action) const;

private:
    const CTessel& m_grid;
    CTesselCell m_start;
    CTesselCell m_end;
};
