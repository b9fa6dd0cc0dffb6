#pragma once

// The undo history: a list of steps, each a list of commands applied in
// order and reverted in reverse order. Commands recorded between BeginStep
// and the matching EndStep (steps nest; the outermost counts) form one step,
// so that a script or a designer command that makes many changes is undone
// at once. Recording a new step drops what could be redone. The history also
// remembers which step the report was last saved at, so that it can tell
// whether the report differs from its file.

#include "outside/tessel/history/Command.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace tessel {

class CHistory {
public:
    // Older steps are dropped beyond this many.
    static constexpr size_t MaxSteps = 1000;

    // Applies the command to the report and records it; false (nothing
    // recorded) when it could not be applied.
    bool Run(CReport& report, std::unique_ptr<CCommand> command);

    void BeginStep();
    void EndStep();
    bool InStep() const { return m_depth > 0; }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Undo(CReport& report);
    bool Redo(CReport& report);
    void Clear();

    // The report as it is now is the one in its file (opened or saved).
    void MarkSaved();
    // True when a step was recorded, undone or redone since MarkSaved (or,
    // before any, since the history began); undoing back to the saved step
    // makes it false again.
    bool IsModified() const;

private:
    struct Step {
        std::vector<std::unique_ptr<CCommand>> commands;
        unsigned long long serial = 0; // names the step for MarkSaved
    };

    void Push(Step step);
    // The step being recorded counts as the newest.
    unsigned long long CurrentSerial() const
    {
        if (!m_open.commands.empty())
            return m_open.serial;
        return m_undo.empty() ? 0 : m_undo.back().serial;
    }

    std::deque<Step> m_undo; // oldest first; the oldest go beyond MaxSteps
    std::vector<Step> m_redo;
    Step m_open; // the step being recorded while m_depth > 0
    int m_depth = 0;
    unsigned long long m_lastSerial = 0;
    unsigned long long m_savedSerial = 0;
};

} // namespace tessel
