#pragma once

// Numbers inside variants, for the conversions between variant types: the
// scalar a variant holds, and a variant of a numeric type made from it.

#include "platform/automation/Variant.h"

#include <optional>

namespace automation::conversion {

// Dates count days from 1899-12-30; the fraction is the time of day, and for
// dates before that day the fraction still counts forward from midnight.
constexpr double MinDate = -657434.0; // 100-01-01
constexpr double MaxDate = 2958465.0; // 9999-12-31
constexpr LONGLONG CurrencyScale = 10000;

// A scalar read out of a variant, in the widest form that holds it exactly.
struct Number {
    enum Kind { Integer, Unsigned, Real, Currency } kind = Integer;
    LONGLONG integer = 0;
    ULONGLONG unsignedValue = 0;
    double real = 0;

    double AsDouble() const
    {
        switch (kind) {
        case Integer:
            return static_cast<double>(integer);
        case Unsigned:
            return static_cast<double>(unsignedValue);
        case Currency:
            return static_cast<double>(integer) / CurrencyScale;
        case Real:
            break;
        }
        return real;
    }
};

inline Number MakeInteger(LONGLONG value)
{
    return Number { Number::Integer, value, 0, 0 };
}
inline Number MakeReal(double value)
{
    return Number { Number::Real, 0, 0, value };
}

double DecimalToDouble(const DECIMAL& d);

// Reads a number from a variant holding a scalar; nothing for other types.
std::optional<Number> NumberOf(const VARIANT& v);

// A variant of the numeric type (an integer type, VT_BOOL, VT_R4, VT_R8,
// VT_DATE, VT_CY or VT_DECIMAL) holding the number; DISP_E_OVERFLOW when the
// number is out of the type's range, DISP_E_TYPEMISMATCH for other types.
HRESULT StoreNumber(const Number& n, VARTYPE type, VARIANT& out);

} // namespace automation::conversion
