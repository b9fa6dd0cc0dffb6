/*
 * Visits every cell of the grid's selection inside one undo step of the grid.
 */
#include "designer/report/SelectionWalk.h"

CSelectionWalk::CSelectionWalk(const CTessel& grid)
    : m_grid(grid)
    , m_start(grid.GetSelectStartCell())
    , m_end(grid.GetSelectEndCell())
{
}

void CSelectionWalk::ForEach(const std::function<void(const CTesselCell&)>& action) const
{
    if (!HasSelection())
        return;
    m_grid.BeginStep();
    // The bounds are inclusive: start (2,1) and end (3,2) visit (2,1), (2,2), (3,1) and (3,2).
    for (LONG row = m_start.GetRow(); row <= m_end.GetRow(); ++row) {
        for (LONG col = m_start.GetCol(); col <= m_end.GetCol(); ++col) {
            CTesselCell cell = m_grid.GetCell(row, col);
            if (!cell.IsEmpty())
                action(cell);
        }
    }
    m_grid.EndStep();
}
