#pragma once

// A change kept as the whole report before and after it: for changes that
// rework much of the report at once (a file opened, a cell split), where
// recording the pieces would be longer than the copy.

#include "outside/tessel/history/Command.h"
#include "outside/tessel/model/Report.h"

#include <functional>
#include <memory>

namespace tessel {

class CSnapshotCommand : public CCommand {
public:
    // `change` returns false when it could not be made (and then changed nothing).
    explicit CSnapshotCommand(std::function<bool(CReport&)> change);
    bool Apply(CReport& report) override;
    void Revert(CReport& report) override;

private:
    std::function<bool(CReport&)> m_change;
    std::unique_ptr<CReport> m_before;
    std::unique_ptr<CReport> m_after;
};

} // namespace tessel
