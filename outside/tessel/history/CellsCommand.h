#pragma once

// Changes the cells of a range. The first Apply runs the change and keeps the
// range's stored cells before and after it; later Applies and Reverts put
// one or the other back.

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/history/Command.h"
#include "outside/tessel/model/Cell.h"

#include <functional>
#include <utility>
#include <vector>

namespace tessel {

class CCellsCommand : public CCommand {
public:
    CCellsCommand(const CellRange& range, std::function<void(Cell&)> change);
    bool Apply(CReport& report) override;
    void Revert(CReport& report) override;

private:
    CellRange m_range;
    std::function<void(Cell&)> m_change;
    bool m_applied = false;
    std::vector<std::pair<CellAddress, Cell>> m_before;
    std::vector<std::pair<CellAddress, Cell>> m_after;
};

} // namespace tessel
