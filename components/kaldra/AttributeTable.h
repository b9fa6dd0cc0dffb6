#pragma once

// Name/value pairs of one element, looked up without regard to the letter
// case of names. A pair keeps its name as first written. Putting an empty
// value never adds a pair, but empties one that exists.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kaldra {

class AttributeTable {
public:
    // The value, or "" when there is no such pair.
    std::string Get(std::string_view name) const;
    void Put(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

    size_t Count() const { return m_pairs.size(); }
    // Pairs in the order they were first added.
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return m_pairs; }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::unordered_map<std::string, size_t> m_index;
};

} // namespace kaldra
