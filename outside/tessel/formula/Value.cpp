#include "outside/tessel/formula/Value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessel {

std::string FormatNumber(double number)
{
    if (std::isnan(number) || std::isinf(number))
        return FormulaError;
    if (number == 0)
        return "0"; // also for -0
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

bool ReadNumber(std::string_view text, double& number)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return false;
    const size_t end = text.find_last_not_of(" \t") + 1;
    const std::string_view trimmed = text.substr(begin, end - begin);
    // Only plain decimal notation: strtod would also take "inf", "nan" and hex.
    for (char c : trimmed) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed)
            return false;
    }
    // from_chars reads what strtod reads but a leading '+', without the
    // locale and many times faster; strtod settles the rest (a sign it would
    // refuse after the '+', zeros, numbers too small to be normal).
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-' && first[1] != '+')
        ++first;
    double value = 0;
    const auto [stopped, error] = std::from_chars(first, last, value);
    if (error == std::errc() && stopped == last && std::isnormal(value)) {
        number = value;
        return true;
    }
    const std::string copy(trimmed);
    errno = 0;
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

std::string Value::Display() const
{
    switch (kind) {
    case ValueKind::Empty:
        return {};
    case ValueKind::Number:
        return FormatNumber(number);
    case ValueKind::Text:
    case ValueKind::Error:
        return text;
    }
    return {};
}

} // namespace tessel
