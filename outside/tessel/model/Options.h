#pragma once

// The grid's named switches. SetOptions takes "name:value;name:value;" with
// values yes/no/true/false/1/0 in any letter case (NotScrollRows and
// NotScrollCols take a count of rows or columns); unknown names and values
// that do not fit are skipped. Names are matched in any letter case.

#include <map>
#include <string>
#include <string_view>

namespace tessel {

class COptions {
public:
    COptions();

    // Applies every well-formed pair; true when any option changed.
    bool SetOptions(std::string_view text);
    // "TRUE" or "FALSE"; NotScrollRows and NotScrollCols are "TRUE" when not 0.
    // An unknown name gives "" (callers then leave their state as it is).
    std::string GetOption(std::string_view name) const;

    bool Flag(std::string_view name) const { return Number(name) != 0; }
    // The value of a known option (flags are 0 or 1); 0 for unknown names.
    int Number(std::string_view name) const;
    bool IsKnown(std::string_view name) const;
    // Sets a known option directly; false for unknown names or negative values.
    bool Set(std::string_view name, int value);

    // The options in a fixed order with their values, for files.
    const std::map<std::string, int>& Values() const { return m_values; }
    // Options as SetOptions text, every known option written: "FixedCellSelect:no;...".
    std::string ToText() const;

    friend bool operator==(const COptions&, const COptions&) = default;

    // Counts above this are refused.
    static constexpr int MaxNumber = 1 << 20;

private:
    static std::string Key(std::string_view name);
    std::map<std::string, int> m_values; // upper-cased name -> value
};

} // namespace tessel
