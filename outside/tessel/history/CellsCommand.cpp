/*
 * Wraps a cell change in a command. The first Apply clips the range to the report and runs the
 * change; later Applies put back the recorded after-cells instead of running the change again.
 */
#include "outside/tessel/history/CellsCommand.h"

#include "outside/tessel/model/Report.h"

#include <algorithm>

namespace tessel {

CCellsCommand::CCellsCommand(const CellRange& range, std::function<void(Cell&)> change)
    : m_range(range)
    , m_change(std::move(change))
{
}

bool CCellsCommand::Apply(CReport& report)
{
    if (m_applied) {
        report.ReplaceCells(m_range, m_after);
        return true;
    }
    // Clipping example: rows 0..50 on a 20-row report become rows 1..20.
    m_range = { std::max(m_range.top, 1), std::max(m_range.left, 1), std::min(m_range.bottom, report.Rows()),
        std::min(m_range.right, report.Cols()) };
    if (m_range.IsEmpty())
        return false;
    m_before = report.CellsIn(m_range);
    if (!report.ChangeCells(m_range, m_change))
        return false;
    m_after = report.CellsIn(m_range);
    m_applied = true;
    // The change is not needed again once its result is kept.
    m_change = nullptr;
    return true;
}

void CCellsCommand::Revert(CReport& report)
{
    report.ReplaceCells(m_range, m_before);
}

} // namespace tessel
