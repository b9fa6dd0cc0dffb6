#pragma once

// What a cell holds for formulas: nothing, a number, a text, or an error such
// as "#CYCLE" or "#ERROR".

#include <string>
#include <string_view>

namespace tessel {

enum class ValueKind { Empty, Number, Text, Error };

struct Value {
    ValueKind kind = ValueKind::Empty;
    double number = 0;
    std::string text; // the text, or the error's name

    static Value Empty() { return {}; }
    static Value Number(double n) { return { ValueKind::Number, n, {} }; }
    static Value Text(std::string t) { return { ValueKind::Text, 0, std::move(t) }; }
    static Value Error(std::string name) { return { ValueKind::Error, 0, std::move(name) }; }

    bool IsError() const { return kind == ValueKind::Error; }
    // How the value shows in a cell: numbers with up to 15 significant digits
    // and no trailing zeros ("3", "0.5", "1e+20"), errors by name.
    std::string Display() const;

    friend bool operator==(const Value&, const Value&) = default;
};

// The error values a formula can give.
inline constexpr const char* CycleError = "#CYCLE";
inline constexpr const char* FormulaError = "#ERROR";

// Formats a number as Value::Display does.
std::string FormatNumber(double number);
// Reads a whole text as a decimal number (leading and trailing blanks allowed);
// false for anything else, including an empty text.
bool ReadNumber(std::string_view text, double& number);

} // namespace tessel
