#include "outside/tessel/formula/Value.h"

#include <cerrno>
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

bool ReadNumber(const std::string& text, double& number)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    size_t end = text.find_last_not_of(" \t") + 1;
    std::string trimmed = text.substr(begin, end - begin);
    // Only plain decimal notation: strtod would also take "inf", "nan" and hex.
    for (char c : trimmed) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed)
            return false;
    }
    errno = 0;
    char* stop = nullptr;
    double value = std::strtod(trimmed.c_str(), &stop);
    if (stop != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value))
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
