/*
 * Keeps the focus and anchor cells and derives the selected rectangle from them. SetFocus and
 * SelectRange set both, Clear unsets both, and ClampTo pulls set positions back inside a report of
 * a given size.
 */
#include "outside/tessel/view/GridSelection.h"

#include <algorithm>

namespace tessel {

CellRange CGridSelection::Range() const
{
    if (!m_focus.IsValid() || !m_anchor.IsValid())
        return { 0, 0, -1, -1 };
    return CellRange::Spanning(m_anchor, m_focus);
}

void CGridSelection::SetFocus(CellAddress cell, bool extend)
{
    m_focus = cell;
    // With extend the old anchor stays, so the range spans from it to the new cell. An unset
    // anchor is taken from the cell, so a focus never exists without an anchor.
    if (!extend || !m_anchor.IsValid())
        m_anchor = cell;
}

void CGridSelection::SelectRange(const CellRange& range)
{
    if (range.IsEmpty()) {
        Clear();
        return;
    }
    // The anchor goes to the bottom-right and the focus to the top-left, so a later extending move
    // works from the far corner.
    m_anchor = { range.bottom, range.right };
    m_focus = { range.top, range.left };
}

void CGridSelection::Clear()
{
    m_focus = {};
    m_anchor = {};
}

void CGridSelection::ClampTo(int rows, int cols)
{
    const auto clamp = [rows, cols](CellAddress& cell) {
        // Unset positions stay unset, so clamping never creates a selection.
        if (!cell.IsValid())
            return;
        // std::max(1, rows) keeps the upper bound at least 1, because std::clamp needs lo <= hi.
        // With rows 0, a set cell ends up on row 1.
        cell.row = std::clamp(cell.row, 1, std::max(1, rows));
        cell.col = std::clamp(cell.col, 1, std::max(1, cols));
    };
    clamp(m_focus);
    clamp(m_anchor);
}

} // namespace tessel
