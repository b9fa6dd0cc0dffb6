/*
 * Keeps the sets in a case-blind KeyedTable that owns them. m_current is a plain pointer into that
 * table, so Remove and Clear reset it whenever the set it points to goes.
 */
#include "components/kaldra/SetCollection.h"

#include <memory>

namespace kaldra {

CNamedSet& CSetCollection::FindOrAdd(std::string_view name)
{
    return m_sets.FindOrAdd(name, [name] { return std::make_unique<CNamedSet>(std::string(name)); });
}

bool CSetCollection::Select(std::string_view name)
{
    CNamedSet* set = m_sets.Find(name);
    if (!set)
        return false;
    m_current = set;
    return true;
}

void CSetCollection::Remove(CNamedSet* set)
{
    if (!set)
        return;
    // Reset before RemoveEntry frees the set, so m_current never points to a freed set.
    if (m_current == set)
        m_current = nullptr;
    m_sets.RemoveEntry(set);
}

void CSetCollection::Clear()
{
    m_sets.Clear();
    m_current = nullptr;
}

} // namespace kaldra
