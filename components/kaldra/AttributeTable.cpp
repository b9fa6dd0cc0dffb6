/*
 * Keeps the pairs in a vector in insertion order and an index from each upper-cased name to its
 * position, so lookups ignore ASCII case. Every change must keep the two in step.
 */
#include "components/kaldra/AttributeTable.h"

#include "platform/base/AnsiText.h"

namespace kaldra {

std::string AttributeTable::Get(std::string_view name) const
{
    const auto found = m_index.find(base::UpperAscii(name));
    return found == m_index.end() ? std::string() : m_pairs[found->second].second;
}

void AttributeTable::Put(std::string_view name, std::string_view value)
{
    std::string key = base::UpperAscii(name);
    // An existing pair is overwritten even with an empty value, and it keeps its first-written
    // name.
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_pairs[found->second].second = value;
        return;
    }
    // A new pair needs both a name and a value, so Put("Row", "") on a missing pair adds nothing.
    if (name.empty() || value.empty())
        return;
    m_index.emplace(std::move(key), m_pairs.size());
    m_pairs.emplace_back(std::string(name), std::string(value));
}

void AttributeTable::Remove(std::string_view name)
{
    const auto found = m_index.find(base::UpperAscii(name));
    if (found == m_index.end())
        return;
    const size_t position = found->second;
    m_index.erase(found);
    m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing from the vector shifts later pairs down by one, so their indices must drop too:
    // removing position 1 of 3 moves index 2 to 1.
    for (auto& [key, index] : m_index) {
        if (index > position)
            --index;
    }
}

} // namespace kaldra
