#pragma once

// Which formula cells depend on which cells. Each formula cell has its list of
// precedents (cells and ranges); the graph answers, for a set of changed
// cells, every formula cell that must be recalculated, in an order where each
// comes after the formula cells it depends on, and the cells caught in a
// reference cycle. The work is linear in the dependants found (plus the
// number of formulas whose large ranges cover the changed cell's column,
// which are checked one by one).

#include "outside/tessel/base/CellRange.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessel {

struct RecalcOrder {
    std::vector<CellAddress> order; // recalculate in this order
    std::vector<CellAddress> cyclic; // these give "#CYCLE"
};

class CDependencyGraph {
public:
    void SetPrecedents(CellAddress formulaCell, const std::vector<CellRange>& precedents);
    void Remove(CellAddress formulaCell);
    void Clear();
    bool HasFormula(CellAddress cell) const;
    size_t FormulaCount() const { return m_precedents.size(); }

    // Formula cells that depend, directly or not, on any of `changed`
    // (changed formula cells themselves included).
    RecalcOrder Dependants(const std::vector<CellAddress>& changed) const;
    // Every formula cell, in recalculation order.
    RecalcOrder All() const;

private:
    static uint64_t Key(CellAddress a) { return (static_cast<uint64_t>(a.row) << 32) | static_cast<uint32_t>(a.col); }
    static CellAddress FromKey(uint64_t k) { return { static_cast<int>(k >> 32), static_cast<int>(k & 0xFFFFFFFF) }; }
    void DirectDependants(uint64_t cell, std::vector<uint64_t>& out) const;
    RecalcOrder Order(const std::vector<uint64_t>& seeds) const;

    std::unordered_map<uint64_t, std::vector<CellRange>> m_precedents;
    // single-cell precedent -> formula cells referring to it, one entry per
    // reference: a report with one formula per row has hundreds of thousands
    // of them, and a list per cell would cost three times the memory.
    std::unordered_multimap<uint64_t, uint64_t> m_cellDependants;
    // column -> formula cells with a range larger than the cell index takes
    // that covers the column (a formula once per such range)
    std::unordered_map<int, std::vector<uint64_t>> m_rangeFormulas;
};

} // namespace tessel
