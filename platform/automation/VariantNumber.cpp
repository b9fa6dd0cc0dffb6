/*
 * Moves numeric values between variants and the intermediate Number. NumberOf reads any scalar
 * into one of four kinds, and StoreNumber writes a Number into a target type after checking its
 * range. Integer targets go through the IntegerRanges table and ToInteger, while VT_UI8, VT_CY,
 * floating, date, boolean and decimal targets have their own cases. Fractions become integers by
 * rounding half to even, both from currency and from doubles.
 */
#include "platform/automation/VariantNumber.h"

#include <cmath>
#include <limits>

namespace automation::conversion {

namespace {

// Divides by the scale, rounding half to even as all conversions to integers do.
LONGLONG RoundCurrency(LONGLONG scaled)
{
    // Division truncates toward zero, and then the size of the remainder decides. More than half
    // rounds away from zero; exactly half rounds away only when the quotient is odd. For example
    // 25000 gives 2, 35000 gives 4 and -15000 gives -2.
    LONGLONG quotient = scaled / CurrencyScale;
    const LONGLONG remainder = scaled % CurrencyScale;
    const LONGLONG twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > CurrencyScale || (twice == CurrencyScale && (quotient % 2) != 0))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

// Brings any kind to a signed 64-bit integer and then checks it against the inclusive range [low,
// high]. Reals round with nearbyint, which ties to even in the default rounding mode, so 2.5 gives
// 2.
HRESULT ToInteger(const Number& n, LONGLONG low, LONGLONG high, LONGLONG& out)
{
    switch (n.kind) {
    case Number::Integer:
        out = n.integer;
        break;
    case Number::Unsigned:
        if (n.unsignedValue > static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max()))
            return DISP_E_OVERFLOW;
        out = static_cast<LONGLONG>(n.unsignedValue);
        break;
    case Number::Currency:
        out = RoundCurrency(n.integer);
        break;
    case Number::Real: {
        const double rounded = std::nearbyint(n.real);
        // 2^63 is exact in a double, so this half-open test is exactly the LONGLONG range. NaN
        // fails the test and counts as overflow.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
            return DISP_E_OVERFLOW;
        out = static_cast<LONGLONG>(rounded);
        break;
    }
    }
    return out < low || out > high ? DISP_E_OVERFLOW : S_OK;
}

// Reals are bounded by 2^64. Negative integers or negative currency overflow through ToInteger's
// low bound of 0.
HRESULT ToUnsigned64(const Number& n, ULONGLONG& out)
{
    switch (n.kind) {
    case Number::Unsigned:
        out = n.unsignedValue;
        return S_OK;
    case Number::Real: {
        const double rounded = std::nearbyint(n.real);
        if (!(rounded >= 0 && rounded < 18446744073709551616.0))
            return DISP_E_OVERFLOW;
        out = static_cast<ULONGLONG>(rounded);
        return S_OK;
    }
    default: {
        LONGLONG value = 0;
        const HRESULT hr = ToInteger(n, 0, std::numeric_limits<LONGLONG>::max(), value);
        out = static_cast<ULONGLONG>(value);
        return hr;
    }
    }
}

// Currency is the value times CurrencyScale. Integers are multiplied exactly with an overflow
// check. Reals and unsigned values go through a double: for example 1.23456 becomes 12345.6 and
// rounds to 12346.
HRESULT ToCurrency(const Number& n, LONGLONG& out)
{
    switch (n.kind) {
    case Number::Currency:
        out = n.integer;
        return S_OK;
    case Number::Integer:
        if (__builtin_mul_overflow(n.integer, CurrencyScale, &out))
            return DISP_E_OVERFLOW;
        return S_OK;
    default: {
        const double scaled = std::nearbyint(n.AsDouble() * CurrencyScale);
        if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
            return DISP_E_OVERFLOW;
        out = static_cast<LONGLONG>(scaled);
        return S_OK;
    }
    }
}

struct IntegerRange {
    VARTYPE type;
    LONGLONG low;
    LONGLONG high;
};

// Integer targets with their inclusive ranges; StoreNumber finds the row by type. VT_UI8 has no
// row because its upper bound does not fit a LONGLONG.
constexpr IntegerRange IntegerRanges[] = {
    { VT_I1, -128, 127 },
    { VT_UI1, 0, 255 },
    { VT_I2, -32768, 32767 },
    { VT_UI2, 0, 65535 },
    { VT_I4, -2147483648LL, 2147483647LL },
    { VT_INT, -2147483648LL, 2147483647LL },
    { VT_UI4, 0, 4294967295LL },
    { VT_UINT, 0, 4294967295LL },
    { VT_I8, std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max() },
};

} // namespace

double DecimalToDouble(const DECIMAL& d)
{
    // The 96-bit mantissa is Hi32 times 2^64 plus Lo64, divided by 10 to the power of the scale.
    // Bit 0x80 of sign makes it negative. A double keeps only about 15 to 17 digits, so large
    // mantissas are rounded.
    double value = static_cast<double>(d.Hi32) * 18446744073709551616.0 + static_cast<double>(d.Lo64);
    value /= std::pow(10.0, d.scale);
    return (d.sign & 0x80) ? -value : value;
}

std::optional<Number> NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY:
        // An empty variant reads as zero.
        return MakeInteger(0);
    case VT_I1:
        return MakeInteger(static_cast<signed char>(v.cVal));
    case VT_UI1:
        return MakeInteger(v.bVal);
    case VT_I2:
        return MakeInteger(v.iVal);
    case VT_UI2:
        return MakeInteger(v.uiVal);
    case VT_I4:
    case VT_INT:
        return MakeInteger(v.lVal);
    case VT_UI4:
    case VT_UINT:
        return MakeInteger(v.ulVal);
    case VT_I8:
        return MakeInteger(v.llVal);
    case VT_UI8:
        return Number { Number::Unsigned, 0, v.ullVal, 0 };
    case VT_BOOL:
        // VARIANT_TRUE is -1, so true reads as the integer -1.
        return MakeInteger(v.boolVal);
    case VT_R4:
        return MakeReal(v.fltVal);
    case VT_R8:
    case VT_DATE:
        // A date reads as its serial day count, with the time as the fraction.
        return MakeReal(v.dblVal);
    case VT_CY:
        return Number { Number::Currency, v.cyVal.int64, 0, 0 };
    case VT_DECIMAL:
        // Decimals are read as doubles, so they reach StoreNumber as Real.
        return MakeReal(DecimalToDouble(v.decVal));
    default:
        return std::nullopt;
    }
}

HRESULT StoreNumber(const Number& n, VARTYPE type, VARIANT& out)
{
    VariantInit(&out);
    for (const IntegerRange& range : IntegerRanges) {
        if (range.type != type)
            continue;
        LONGLONG value = 0;
        // The integer is range-checked for the target before any byte is written. For example 300
        // to VT_UI1 fails with DISP_E_OVERFLOW.
        const HRESULT hr = ToInteger(n, range.low, range.high, value);
        if (FAILED(hr))
            return hr;
        // llVal is zeroed first so the bytes beyond the target's width stay zero. The member
        // written is picked by the size ValueSize gives; any other size is written as a 16-bit
        // value.
        out.llVal = 0;
        switch (automation::ValueSize(type)) {
        case 1:
            out.bVal = static_cast<BYTE>(value);
            break;
        case 4:
            out.lVal = static_cast<LONG>(value);
            break;
        case 8:
            out.llVal = value;
            break;
        default:
            out.iVal = static_cast<SHORT>(value);
            break;
        }
        out.vt = type;
        return S_OK;
    }
    switch (type) {
    case VT_UI8: {
        const HRESULT hr = ToUnsigned64(n, out.ullVal);
        if (FAILED(hr))
            return hr;
        break;
    }
    case VT_BOOL:
        // Any nonzero value is true.
        out.boolVal
            = n.AsDouble() != 0 || (n.kind == Number::Unsigned && n.unsignedValue != 0) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_R4: {
        const double value = n.AsDouble();
        // Only finite values beyond float's range overflow. Values that are not finite pass
        // through.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(value);
        break;
    }
    case VT_R8:
        out.dblVal = n.AsDouble();
        break;
    case VT_DATE: {
        const double value = n.AsDouble();
        // Accepts serials from MinDate up to the end of MaxDate's day, time fraction included. NaN
        // fails the test.
        if (!(value >= MinDate && value < MaxDate + 1))
            return DISP_E_OVERFLOW;
        out.date = value;
        break;
    }
    case VT_CY: {
        const HRESULT hr = ToCurrency(n, out.cyVal.int64);
        if (FAILED(hr))
            return hr;
        break;
    }
    case VT_DECIMAL: {
        // Only whole numbers are stored as decimals, with scale 0. Reals and currency are a type
        // mismatch.
        if (n.kind != Number::Integer && n.kind != Number::Unsigned)
            return DISP_E_TYPEMISMATCH;
        DECIMAL d {};
        const bool negative = n.kind == Number::Integer && n.integer < 0;
        d.sign = negative ? 0x80 : 0;
        // The magnitude is negated in unsigned arithmetic, so the most negative LONGLONG works
        // too.
        d.Lo64 = n.kind == Number::Unsigned ? n.unsignedValue
            : negative                      ? 0 - static_cast<ULONGLONG>(n.integer)
                                            : static_cast<ULONGLONG>(n.integer);
        // The DECIMAL overlays the whole VARIANT, vt included, so vt is written after it.
        out.decVal = d;
        out.vt = VT_DECIMAL;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
    // Every case that breaks out of the switch stored its value in the member for its type, so
    // only the tag is left.
    out.vt = type;
    return S_OK;
}

} // namespace automation::conversion
