#pragma once

// What deleting rows or columns took away, so that the undo history can put
// it back exactly: the cells, sizes and items of the deleted lines, the merges
// and marks as they were, and the formula texts that the deletion rewrote.

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/model/AnchoredItem.h"
#include "outside/tessel/model/Cell.h"
#include "outside/tessel/model/RangeMark.h"

#include <string>
#include <utility>
#include <vector>

namespace tessel {

struct StructureLoss {
    std::vector<std::pair<CellAddress, Cell>> cells; // at their positions before the deletion
    std::vector<int> sizes; // heights or widths of the deleted lines
    std::vector<CellRange> mergesBefore;
    std::vector<RangeMark> marksBefore;
    std::vector<AnchoredItem> itemsBefore;
    std::vector<std::pair<CellAddress, std::string>> formulasBefore; // at their positions before
};

} // namespace tessel
