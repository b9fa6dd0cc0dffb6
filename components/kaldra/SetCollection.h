#pragma once

// All sets an editor works on, unique by name without regard to letter case,
// and the one the editor shows (the current set).

#include "components/kaldra/KeyedTable.h"
#include "components/kaldra/NamedSet.h"

#include <string_view>
#include <vector>

namespace kaldra {

class CSetCollection {
public:
    CNamedSet* Find(std::string_view name) const { return m_sets.Find(name); }
    CNamedSet& FindOrAdd(std::string_view name);
    // Makes an existing set current; false (and nothing changes) when absent.
    bool Select(std::string_view name);
    // Clears the current set when it is the one removed.
    void Remove(CNamedSet* set);
    void Clear();

    CNamedSet* GetCurrentSet() const { return m_current; }
    void SetCurrentSet(CNamedSet* set) { m_current = set; }
    // In the order they were first read or added.
    std::vector<CNamedSet*> Sets() const { return m_sets.Entries(); }
    size_t SetCount() const { return m_sets.Count(); }

private:
    KeyedTable<CNamedSet> m_sets;
    CNamedSet* m_current = nullptr;
};

} // namespace kaldra
