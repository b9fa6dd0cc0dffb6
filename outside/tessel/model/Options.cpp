/*
 * Keeps a fixed table of eight named options with their initial values, and stores the current
 * values in a map keyed by the upper-cased, trimmed name. Both write paths, Set and SetOptions,
 * look the name up in the table through Find and check the value against the flag or count limits,
 * so the map holds only the table's keys. ToText walks the table rather than the map, so its
 * output follows the table's order and original letter case.
 */
#include "outside/tessel/model/Options.h"

#include "outside/tessel/base/AsciiText.h"

#include <array>

namespace tessel {

namespace {

struct Known {
    const char* name;
    int initial;
    // A count option accepts 0 to MaxNumber; a flag accepts only 0 or 1.
    bool isCount;
};

constexpr std::array<Known, 8> KnownOptions { {
    { "FixedCellSelect", 0, false },
    { "EnableMultiSelection", 1, false },
    { "Print-BkColor", 0, false },
    { "Print-Cell-BkColor", 1, false },
    { "PrintFullPage", 0, false },
    { "PrintDirectH", 0, false },
    { "NotScrollRows", 0, true },
    { "NotScrollCols", 0, true },
} };

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Expects a key already upper-cased and trimmed by Key; a raw mixed-case name finds nothing.
const Known* Find(const std::string& key)
{
    for (const Known& known : KnownOptions) {
        if (AsciiUpper(known.name) == key)
            return &known;
    }
    return nullptr;
}

// yes/true/1 -> 1, no/false/0 -> 0, other digits -> that count (counts only).
bool ReadValue(std::string_view text, bool isCount, int& value)
{
    std::string v = AsciiUpper(Trim(text));
    if (v == "YES" || v == "TRUE") {
        value = 1;
        return true;
    }
    if (v == "NO" || v == "FALSE") {
        value = 0;
        return true;
    }
    // Nine digits keep number * 10 within int before the MaxNumber check: "999999999" still fits,
    // and a tenth digit is refused before the loop.
    if (v.empty() || v.size() > 9)
        return false;
    int number = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    // "PrintFullPage:2" is refused here, while "NotScrollRows:2" gives 2.
    if (!isCount && number > 1)
        return false;
    if (number > COptions::MaxNumber)
        return false;
    value = number;
    return true;
}

} // namespace

COptions::COptions()
{
    // Seeds every table name, so lookups and the at() in ToText find each known option from the
    // start.
    for (const Known& known : KnownOptions)
        m_values[AsciiUpper(known.name)] = known.initial;
}

std::string COptions::Key(std::string_view name)
{
    return AsciiUpper(Trim(name));
}

bool COptions::IsKnown(std::string_view name) const
{
    return m_values.count(Key(name)) != 0;
}

int COptions::Number(std::string_view name) const
{
    auto found = m_values.find(Key(name));
    return found == m_values.end() ? 0 : found->second;
}

bool COptions::Set(std::string_view name, int value)
{
    std::string key = Key(name);
    const Known* known = Find(key);
    // Applies the same limits as ReadValue.
    if (!known || value < 0 || value > MaxNumber || (!known->isCount && value > 1))
        return false;
    m_values[key] = value;
    return true;
}

bool COptions::SetOptions(std::string_view text)
{
    bool changed = false;
    while (!text.empty()) {
        size_t end = text.find(';');
        std::string_view pair = text.substr(0, end);
        // A trailing ";" leaves the text empty and ends the loop; an empty piece between ";;" has
        // no colon and is skipped.
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        size_t colon = pair.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string key = Key(pair.substr(0, colon));
        const Known* known = Find(key);
        int value = 0;
        if (!known || !ReadValue(pair.substr(colon + 1), known->isCount, value))
            continue;
        // Rewriting an unchanged value does not count as a change, so callers only notify when
        // something really differs.
        if (m_values[key] != value) {
            m_values[key] = value;
            changed = true;
        }
    }
    return changed;
}

std::string COptions::GetOption(std::string_view name) const
{
    auto found = m_values.find(Key(name));
    if (found == m_values.end())
        return {};
    return found->second != 0 ? "TRUE" : "FALSE";
}

std::string COptions::ToText() const
{
    std::string text;
    for (const Known& known : KnownOptions) {
        // Cannot throw, since the constructor stored every table name and nothing here removes a
        // key.
        int value = m_values.at(AsciiUpper(known.name));
        text += known.name;
        text += ':';
        text += known.isCount ? std::to_string(value) : (value ? "yes" : "no");
        text += ';';
    }
    return text;
}

} // namespace tessel
