/*
 * Keeps a set's items in a case-blind KeyedTable. Adding makes an item with the requested name.
 * Renaming moves the table key first and only then the item's own name, so the two always agree.
 */
#include "components/kaldra/NamedSet.h"

#include <memory>

namespace kaldra {

CNamedSet::CNamedSet(std::string name)
    : m_name(std::move(name))
{
}

CSetItem& CNamedSet::FindOrAdd(std::string_view name)
{
    return m_items.FindOrAdd(name, [name] { return std::make_unique<CSetItem>(std::string(name)); });
}

bool CNamedSet::Rename(std::string_view oldName, std::string_view newName)
{
    CSetItem* item = m_items.Find(oldName);
    // Rekey refuses a new name that another item already holds; the item then keeps its old name.
    if (!item || !m_items.Rekey(oldName, newName))
        return false;
    item->SetName(std::string(newName));
    return true;
}

} // namespace kaldra
