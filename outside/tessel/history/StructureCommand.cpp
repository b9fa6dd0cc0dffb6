/*
 * Inserts or deletes lines along one axis, with the sign of m_count choosing which, and Revert
 * does the opposite; a deletion fills m_loss on Apply and puts it back after re-inserting the
 * lines.
 */
#include "outside/tessel/history/StructureCommand.h"

#include "outside/tessel/model/Report.h"

namespace tessel {

CStructureCommand::CStructureCommand(Axis axis, int at, int count)
    : m_axis(axis)
    , m_at(at)
    , m_count(count)
{
}

bool CStructureCommand::Insert(CReport& report, int at, int count)
{
    return m_axis == Axis::Rows ? report.InsertRows(at, count) : report.InsertCols(at, count);
}

bool CStructureCommand::Delete(CReport& report, int at, int count, StructureLoss* loss)
{
    return m_axis == Axis::Rows ? report.DeleteRows(at, count, loss) : report.DeleteCols(at, count, loss);
}

bool CStructureCommand::Apply(CReport& report)
{
    if (m_count > 0)
        return Insert(report, m_at, m_count);
    return m_count < 0 && Delete(report, m_at, -m_count, &m_loss);
}

void CStructureCommand::Revert(CReport& report)
{
    if (m_count > 0) {
        Delete(report, m_at, m_count, nullptr);
        return;
    }
    // Re-inserting first gives blank lines at m_at again, into which the kept loss is then
    // restored.
    Insert(report, m_at, -m_count);
    report.RestoreLoss(m_axis, m_at, m_loss);
}

} // namespace tessel
