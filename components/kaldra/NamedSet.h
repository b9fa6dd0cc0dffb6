#pragma once

// One alias set, dataset or post form: its display name, its own attributes
// and its items, whose names are unique without regard to letter case.

#include "components/kaldra/AttributeTable.h"
#include "components/kaldra/KeyedTable.h"
#include "components/kaldra/SetItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace kaldra {

class CNamedSet {
public:
    explicit CNamedSet(std::string name);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    AttributeTable& Attributes() { return m_attributes; }
    const AttributeTable& Attributes() const { return m_attributes; }

    CSetItem* Find(std::string_view name) const { return m_items.Find(name); }
    // A new item starts with the name and no attributes.
    CSetItem& FindOrAdd(std::string_view name);
    bool Remove(std::string_view name) { return m_items.Remove(name); }
    // Moves the item to the new name and names it so. False when the old
    // name is absent or the new one belongs to another item.
    bool Rename(std::string_view oldName, std::string_view newName);
    // In the order they were first read or added.
    std::vector<CSetItem*> Items() const { return m_items.Entries(); }
    size_t ItemCount() const { return m_items.Count(); }

private:
    std::string m_name;
    AttributeTable m_attributes;
    KeyedTable<CSetItem> m_items;
};

} // namespace kaldra
