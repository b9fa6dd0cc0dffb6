#include "outside/tessel/files/LeftOut.h"

#include "common/cells/CellName.h"

#include <algorithm>

namespace tessel {

void CLeftOut::Add(const std::string& kind, int row, int col)
{
    auto found = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name == kind; });
    if (found == m_kinds.end()) {
        m_kinds.push_back({ kind, {}, 0 });
        found = m_kinds.end() - 1;
    }
    if (row <= 0)
        return;
    ++found->count;
    if (found->cells.size() < CellsNamed)
        found->cells.push_back(cells::CellName(row, col));
}

bool CLeftOut::Has(const std::string& kind) const
{
    return std::any_of(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name == kind; });
}

std::string CLeftOut::Summary(const std::string& fileName, bool reading) const
{
    if (m_kinds.empty())
        return {};
    std::string text
        = reading ? "Not read from " + fileName + ": " : "Left out of " + fileName + ", which cannot hold them: ";
    bool first = true;
    for (const Kind& kind : m_kinds) {
        text += first ? "" : ", ";
        first = false;
        text += kind.name;
        if (kind.cells.empty())
            continue;
        text += " (";
        for (size_t i = 0; i < kind.cells.size(); ++i)
            text += (i ? ", " : "") + kind.cells[i];
        if (kind.count > kind.cells.size())
            text += " and " + std::to_string(kind.count - kind.cells.size()) + " more";
        text += ")";
    }
    return text + ".";
}

} // namespace tessel
