#pragma once

// Entries by key: the key is a name upper-cased (ASCII letters), so lookups
// ignore letter case. Entries are listed in the order in which they were
// first added; re-keying an entry keeps its place.

#include "platform/base/AnsiText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kaldra {

template <typename T> class KeyedTable {
public:
    static std::string KeyOf(std::string_view name) { return base::UpperAscii(name); }

    T* Find(std::string_view name) const
    {
        const auto found = m_index.find(KeyOf(name));
        return found == m_index.end() ? nullptr : found->second;
    }

    // The entry of that key, made by `make` when there is none.
    template <typename Make> T& FindOrAdd(std::string_view name, Make make)
    {
        std::string key = KeyOf(name);
        if (const auto found = m_index.find(key); found != m_index.end())
            return *found->second;
        m_entries.push_back(make());
        T* entry = m_entries.back().get();
        m_index.emplace(std::move(key), entry);
        return *entry;
    }

    bool Remove(std::string_view name)
    {
        const auto found = m_index.find(KeyOf(name));
        if (found == m_index.end())
            return false;
        T* entry = found->second;
        m_index.erase(found);
        std::erase_if(m_entries, [entry](const std::unique_ptr<T>& held) { return held.get() == entry; });
        return true;
    }

    // Removes that very entry, whatever its name has become.
    bool RemoveEntry(const T* entry)
    {
        for (auto found = m_index.begin(); found != m_index.end(); ++found) {
            if (found->second == entry) {
                m_index.erase(found);
                std::erase_if(m_entries, [entry](const std::unique_ptr<T>& held) { return held.get() == entry; });
                return true;
            }
        }
        return false;
    }

    // Moves the entry of the old key to the new key. False when the old key
    // is absent or the new key belongs to another entry.
    bool Rekey(std::string_view oldName, std::string_view newName)
    {
        const auto found = m_index.find(KeyOf(oldName));
        if (found == m_index.end())
            return false;
        std::string newKey = KeyOf(newName);
        if (newKey == found->first)
            return true;
        if (m_index.contains(newKey))
            return false;
        T* entry = found->second;
        m_index.erase(found);
        m_index.emplace(std::move(newKey), entry);
        return true;
    }

    void Clear()
    {
        m_index.clear();
        m_entries.clear();
    }

    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    // In the order of first addition.
    std::vector<T*> Entries() const
    {
        std::vector<T*> entries;
        entries.reserve(m_entries.size());
        for (const auto& entry : m_entries)
            entries.push_back(entry.get());
        return entries;
    }

private:
    std::vector<std::unique_ptr<T>> m_entries;
    std::unordered_map<std::string, T*> m_index;
};

} // namespace kaldra
