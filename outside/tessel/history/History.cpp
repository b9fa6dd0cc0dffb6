#include "outside/tessel/history/History.h"

namespace tessel {

bool CHistory::Run(CReport& report, std::unique_ptr<CCommand> command)
{
    if (!command || !command->Apply(report))
        return false;
    m_redo.clear();
    if (m_depth > 0) {
        m_open.push_back(std::move(command));
        return true;
    }
    Step step;
    step.push_back(std::move(command));
    m_undo.push_back(std::move(step));
    if (m_undo.size() > MaxSteps)
        m_undo.pop_front();
    return true;
}

void CHistory::BeginStep()
{
    ++m_depth;
}

void CHistory::EndStep()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0 || m_open.empty())
        return;
    m_undo.push_back(std::move(m_open));
    m_open.clear();
    if (m_undo.size() > MaxSteps)
        m_undo.pop_front();
}

bool CHistory::Undo(CReport& report)
{
    // An undo inside an open step first closes what was recorded so far.
    if (!m_open.empty()) {
        m_undo.push_back(std::move(m_open));
        m_open.clear();
    }
    if (m_undo.empty())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        (*it)->Revert(report);
    m_redo.push_back(std::move(step));
    return true;
}

bool CHistory::Redo(CReport& report)
{
    if (m_redo.empty())
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    for (auto& command : step)
        command->Apply(report);
    m_undo.push_back(std::move(step));
    return true;
}

void CHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_open.clear();
}

} // namespace tessel
