/*
 * Records a change as whole copies of the report: the first Apply runs the change and keeps the
 * before and after copies, later Applies (redo) restore the after copy, and Revert restores the
 * before copy.
 */
#include "outside/tessel/history/SnapshotCommand.h"

namespace tessel {

CSnapshotCommand::CSnapshotCommand(std::function<bool(CReport&)> change)
    : m_change(std::move(change))
{
}

bool CSnapshotCommand::Apply(CReport& report)
{
    if (m_after) {
        report.Replace(*m_after);
        return true;
    }
    // The before copy is kept only if the change succeeds, so after a refused change m_before
    // stays empty and Revert does nothing.
    auto before = std::make_unique<CReport>(report);
    if (!m_change(report))
        return false;
    m_before = std::move(before);
    m_after = std::make_unique<CReport>(report);
    m_change = nullptr;
    return true;
}

void CSnapshotCommand::Revert(CReport& report)
{
    if (m_before)
        report.Replace(*m_before);
}

} // namespace tessel
