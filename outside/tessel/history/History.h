#pragma once

// The undo history: a list of steps, each a list of commands applied in
// order and reverted in reverse order. Commands recorded between BeginStep
// and the matching EndStep (steps nest; the outermost counts) form one step,
// so that a script or a designer command that makes many changes is undone
// at once. Recording a new step drops what could be redone.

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

private:
    using Step = std::vector<std::unique_ptr<CCommand>>;

    std::deque<Step> m_undo; // oldest first; the oldest go beyond MaxSteps
    std::vector<Step> m_redo;
    Step m_open; // the step being recorded while m_depth > 0
    int m_depth = 0;
};

} // namespace tessel
