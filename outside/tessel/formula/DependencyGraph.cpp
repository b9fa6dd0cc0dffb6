/*
 * Keeps each formula cell's precedent ranges together with two reverse indexes built from them. A
 * range of up to 256 cells adds one multimap entry per cell it covers, while a larger one lists
 * the formula once under each column it spans. SetPrecedents clears a formula's old entries
 * through Remove before it adds new ones, which keeps the indexes in step with m_precedents.
 * DirectDependants reads both indexes for one cell. Order walks them outward from the seeds and
 * then sorts the result with Kahn's algorithm, putting formulas that never become ready into the
 * cyclic list.
 */
#include "outside/tessel/formula/DependencyGraph.h"

#include <algorithm>

namespace tessel {

namespace {
// Ranges up to this many cells are indexed cell by cell; larger ones by the
// columns they cover, and checked against each change in those columns.
constexpr long long IndexedRangeCells = 256;

// The first factor is widened before the multiply, so a range of 100,000 rows by 100,000 columns
// gives 10,000,000,000 instead of overflowing int.
long long CellCount(const CellRange& r)
{
    return static_cast<long long>(r.RowCount()) * r.ColCount();
}
} // namespace

void CDependencyGraph::SetPrecedents(CellAddress formulaCell, const std::vector<CellRange>& precedents)
{
    // Old entries go first, so no stale reverse link survives. A formula given an empty list still
    // counts for HasFormula.
    Remove(formulaCell);
    uint64_t self = Key(formulaCell);
    m_precedents[self] = precedents;
    for (const CellRange& range : precedents) {
        // A1:A300 has 300 cells, so the formula is listed once under column A. A1:P16 has exactly
        // 256 cells, so it gets 256 cell entries.
        if (CellCount(range) > IndexedRangeCells) {
            for (int col = range.left; col <= range.right; ++col)
                m_rangeFormulas[col].push_back(self);
            continue;
        }
        for (int row = range.top; row <= range.bottom; ++row) {
            for (int col = range.left; col <= range.right; ++col)
                m_cellDependants.emplace(Key({ row, col }), self);
        }
    }
}

void CDependencyGraph::Remove(CellAddress formulaCell)
{
    uint64_t self = Key(formulaCell);
    auto found = m_precedents.find(self);
    if (found == m_precedents.end())
        return;
    for (const CellRange& range : found->second) {
        // This must use the same test as SetPrecedents, otherwise the wrong index gets cleaned.
        // std::remove drops every copy of self from the column at once, so the later large ranges
        // find nothing left there.
        if (CellCount(range) > IndexedRangeCells) {
            for (int col = range.left; col <= range.right; ++col) {
                auto column = m_rangeFormulas.find(col);
                if (column == m_rangeFormulas.end())
                    continue;
                std::vector<uint64_t>& formulas = column->second;
                formulas.erase(std::remove(formulas.begin(), formulas.end(), self), formulas.end());
                // Empty column lists are erased so that the find in DirectDependants misses them.
                if (formulas.empty())
                    m_rangeFormulas.erase(column);
            }
            continue;
        }
        for (int row = range.top; row <= range.bottom; ++row) {
            for (int col = range.left; col <= range.right; ++col) {
                auto [first, last] = m_cellDependants.equal_range(Key({ row, col }));
                // Only this formula's entries for the cell are erased. Other formulas that refer
                // to the same cell keep theirs.
                while (first != last) {
                    if (first->second == self)
                        first = m_cellDependants.erase(first);
                    else
                        ++first;
                }
            }
        }
    }
    // This is erased last because found->second is read by the loops above.
    m_precedents.erase(found);
}

void CDependencyGraph::Clear()
{
    m_precedents.clear();
    m_cellDependants.clear();
    m_rangeFormulas.clear();
}

bool CDependencyGraph::HasFormula(CellAddress cell) const
{
    return m_precedents.count(Key(cell)) != 0;
}

// Appends to out without clearing it. Callers clear it first. Column registration says nothing
// about rows, so each large range is tested with Contains.
void CDependencyGraph::DirectDependants(uint64_t cell, std::vector<uint64_t>& out) const
{
    auto [first, last] = m_cellDependants.equal_range(cell);
    for (; first != last; ++first) {
        // A formula that names the same cell twice is one dependant.
        if (out.empty() || out.back() != first->second)
            out.push_back(first->second);
    }
    CellAddress a = FromKey(cell);
    auto column = m_rangeFormulas.find(a.col);
    if (column == m_rangeFormulas.end())
        return;
    for (uint64_t formula : column->second) {
        // at() depends on every formula in the column index still having an entry in m_precedents,
        // which Remove maintains.
        for (const CellRange& range : m_precedents.at(formula)) {
            // The size test is repeated so that the formula's small ranges, which the multimap
            // already covers, are not matched here.
            if (CellCount(range) > IndexedRangeCells && range.Contains(a.row, a.col)) {
                out.push_back(formula);
                break;
            }
        }
    }
}

// A1 holds text, B1 is =A1 and C1 is =B1+A1. Seeding A1 makes B1 and C1 nodes with indegree 0.
// Walking from B1 then adds one edge into C1, so Kahn's order gives B1 before C1.
RecalcOrder CDependencyGraph::Order(const std::vector<uint64_t>& seeds) const
{
    // Every cell reachable from the seeds, with the number of edges into it
    // from reachable cells; then Kahn's order. What never reaches zero sits in
    // a cycle or after one.
    std::unordered_map<uint64_t, int> indegree;
    std::vector<uint64_t> nodes;
    std::vector<uint64_t> stack;
    std::vector<uint64_t> next;
    for (uint64_t s : seeds) {
        if (!m_precedents.count(s)) {
            // A changed cell without a formula depends on nothing, so it
            // would come first in any order: only the formulas it reaches
            // become nodes, without an edge from it. A block of a million
            // new texts then costs no node each.
            next.clear();
            DirectDependants(s, next);
            for (uint64_t v : next) {
                // The added flag keeps a formula that several changed cells reach to a single
                // node.
                if (indegree.emplace(v, 0).second) {
                    nodes.push_back(v);
                    stack.push_back(v);
                }
            }
            continue;
        }
        // A changed formula starts at indegree 0. Edges from other reachable formulas raise it
        // later.
        if (indegree.emplace(s, 0).second) {
            nodes.push_back(s);
            stack.push_back(s);
        }
    }
    std::unordered_map<uint64_t, std::vector<uint64_t>> edges;
    while (!stack.empty()) {
        uint64_t u = stack.back();
        stack.pop_back();
        next.clear();
        DirectDependants(u, next);
        // Sorting and removing duplicates counts each edge u→v once, which matches the single
        // decrement per entry of edges[u] below.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        for (uint64_t v : next) {
            auto [it, added] = indegree.emplace(v, 0);
            ++it->second;
            if (added) {
                nodes.push_back(v);
                stack.push_back(v);
            }
        }
        // Every popped node gets an entry, even one with no dependants, so the Kahn loop reads a
        // defined list.
        edges[u] = next;
    }
    RecalcOrder result;
    std::vector<uint64_t> ready;
    for (uint64_t n : nodes) {
        if (indegree[n] == 0)
            ready.push_back(n);
    }
    // Ready cells come out last in, first out. Any choice among ready cells keeps each formula
    // after its precedents.
    while (!ready.empty()) {
        uint64_t u = ready.back();
        ready.pop_back();
        if (m_precedents.count(u))
            result.order.push_back(FromKey(u));
        for (uint64_t v : edges[u]) {
            if (--indegree[v] == 0)
                ready.push_back(v);
        }
    }
    // With A1 = B1 and B1 = A1, each has one edge in from the other, so neither reaches zero. A
    // formula fed by them, such as C1 = A1, stays above zero as well.
    for (uint64_t n : nodes) {
        if (indegree[n] > 0 && m_precedents.count(n))
            result.cyclic.push_back(FromKey(n));
    }
    return result;
}

RecalcOrder CDependencyGraph::Dependants(const std::vector<CellAddress>& changed) const
{
    std::vector<uint64_t> seeds;
    seeds.reserve(changed.size());
    // Key puts the row in the upper 32 bits and the column in the lower 32.
    for (CellAddress c : changed)
        seeds.push_back(Key(c));
    return Order(seeds);
}

RecalcOrder CDependencyGraph::All() const
{
    std::vector<uint64_t> seeds;
    seeds.reserve(m_precedents.size());
    for (const auto& entry : m_precedents)
        seeds.push_back(entry.first);
    // Sorting orders the keys by row, then by column for non-negative addresses, instead of by
    // hash order.
    std::sort(seeds.begin(), seeds.end());
    return Order(seeds);
}

} // namespace tessel
