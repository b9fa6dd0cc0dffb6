#include "outside/tessel/history/History.h"

namespace tessel {

bool CHistory::Run(CReport& report, std::unique_ptr<CCommand> command)
{
    if (!command || !command->Apply(report))
        return false;
    m_redo.clear();
    if (m_depth > 0) {
        if (m_open.commands.empty())
            m_open.serial = ++m_lastSerial;
        m_open.commands.push_back(std::move(command));
        return true;
    }
    Step step;
    step.commands.push_back(std::move(command));
    Push(std::move(step));
    return true;
}

void CHistory::Push(Step step)
{
    if (step.serial == 0)
        step.serial = ++m_lastSerial;
    m_undo.push_back(std::move(step));
    if (m_undo.size() > MaxSteps)
        m_undo.pop_front();
}

void CHistory::BeginStep()
{
    ++m_depth;
}

void CHistory::EndStep()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0 || m_open.commands.empty())
        return;
    Push(std::move(m_open));
    m_open = Step {};
}

bool CHistory::Undo(CReport& report)
{
    // An undo inside an open step first closes what was recorded so far.
    if (!m_open.commands.empty()) {
        Push(std::move(m_open));
        m_open = Step {};
    }
    if (m_undo.empty())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    for (auto it = step.commands.rbegin(); it != step.commands.rend(); ++it)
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
    for (auto& command : step.commands)
        command->Apply(report);
    // A redone step keeps its name: redoing back to the saved step is unchanged.
    m_undo.push_back(std::move(step));
    return true;
}

void CHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_open = Step {};
    // The report no longer matches any step: it counts as changed until saved.
    m_savedSerial = ~0ULL;
}

void CHistory::MarkSaved()
{
    m_savedSerial = CurrentSerial();
}

bool CHistory::IsModified() const
{
    return CurrentSerial() != m_savedSerial;
}

} // namespace tessel
