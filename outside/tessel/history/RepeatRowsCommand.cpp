/*
 * Stores the band and the count; Apply hands them to the report's RepeatRows.
 */
#include "outside/tessel/history/RepeatRowsCommand.h"

#include "outside/tessel/model/Report.h"

namespace tessel {

CRepeatRowsCommand::CRepeatRowsCommand(int first, int last, int times)
    : m_first(first)
    , m_last(last)
    , m_times(times)
{
}

bool CRepeatRowsCommand::Apply(CReport& report)
{
    return report.RepeatRows(m_first, m_last, m_times);
}

void CRepeatRowsCommand::Revert(CReport& report)
{
    // Deletes the band height times the count, starting at the row after the band: rows 3..5
    // repeated twice deletes six rows from row 6.
    report.DeleteRows(m_last + 1, (m_last - m_first + 1) * m_times);
}

} // namespace tessel
