/*
 * Converts between variants and text. TextOf renders a scalar as a UTF-8 string, and FromText
 * parses a BSTR into a target scalar type. For VT_BOOL, FromText first tries the words true and
 * false, and for VT_DATE a date or time. After that it reads the text as a number with ParseNumber
 * and stores it through StoreNumber, so numeric text converts to every scalar target.
 */
#include "platform/automation/VariantText.h"

#include "platform/automation/VariantDate.h"
#include "platform/automation/VariantNumber.h"
#include "platform/base/CodePage.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace automation::conversion {

namespace {

// An all-blank string gives an empty one.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// b must be lower case, since only a is folded, and only its ASCII letters. Both strings must end
// together, so a prefix does not match.
bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return i == a.size() && !b[i];
}

std::optional<Number> ParseNumber(const std::string& raw)
{
    const std::string text = Trimmed(raw);
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const bool negative = *begin == '-';
    const char* digits = (*begin == '+' || *begin == '-') ? begin + 1 : begin;
    // Only digits or a point may follow the sign: no words such as "inf" or "nan".
    if (digits == end || !((*digits >= '0' && *digits <= '9') || *digits == '.'))
        return std::nullopt;
    // Whole numbers keep all their digits; anything else is read as a double.
    LONGLONG integer = 0;
    // from_chars reads a leading minus but not a plus, so negatives are read from the sign and
    // others from the first digit. The integer form wins only when it takes the whole text, as in
    // -42.
    auto [intEnd, intError] = std::from_chars(negative ? begin : digits, end, integer);
    if (intError == std::errc() && intEnd == end)
        return MakeInteger(integer);
    ULONGLONG unsignedValue = 0;
    // Positive whole numbers above the LONGLONG range, up to 18446744073709551615, stay exact as
    // Unsigned.
    auto [uEnd, uError] = std::from_chars(digits, end, unsignedValue);
    if (!negative && uError == std::errc() && uEnd == end)
        return Number { Number::Unsigned, 0, unsignedValue, 0 };
    double real = 0;
    // Anything else is read as a double, exponents included, so 1.5, .5 and 1e3 become reals. Text
    // with a stray character fails.
    auto [realEnd, realError] = std::from_chars(digits, end, real);
    if (realEnd != end || (realError != std::errc() && realError != std::errc::result_out_of_range))
        return std::nullopt;
    if (realError == std::errc::result_out_of_range)
        real = std::numeric_limits<double>::infinity();
    return MakeReal(negative ? -real : real);
}

// %G with the given number of significant digits picks plain or exponent form and drops trailing
// zeros. For example 0.5 gives 0.5, and 1e20 with 15 digits gives 1E+20.
std::string FormatReal(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", digits, value);
    return text;
}

// Writes the whole part and up to four fraction digits without trailing zeros: 12345 gives 1.2345,
// 15000 gives 1.5 and 20000 gives 2. The magnitude is taken in unsigned arithmetic so the most
// negative value works.
std::string FormatCurrency(LONGLONG scaled)
{
    const bool negative = scaled < 0;
    const ULONGLONG magnitude = negative ? 0 - static_cast<ULONGLONG>(scaled) : static_cast<ULONGLONG>(scaled);
    std::string text = std::to_string(magnitude / CurrencyScale);
    ULONGLONG fraction = magnitude % CurrencyScale;
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
        std::string tail = digits;
        tail.erase(tail.find_last_not_of('0') + 1);
        text += "." + tail;
    }
    return negative ? "-" + text : text;
}

} // namespace

std::optional<std::string> TextOf(const VARIANT& v, USHORT flags)
{
    switch (v.vt) {
    case VT_EMPTY:
        return std::string();
    case VT_BOOL:
        // Any nonzero boolVal counts as true.
        if (flags & VARIANT_ALPHABOOL)
            return std::string(v.boolVal ? "True" : "False");
        return std::string(v.boolVal ? "-1" : "0");
    case VT_R4:
        return FormatReal(v.fltVal, 7);
    case VT_R8:
        return FormatReal(v.dblVal, 15);
    case VT_DECIMAL:
        return FormatReal(DecimalToDouble(v.decVal), 15);
    case VT_DATE:
        return FormatDate(v.date);
    case VT_CY:
        return FormatCurrency(v.cyVal.int64);
    case VT_UI8:
        return std::to_string(v.ullVal);
    // The remaining integer types come back as Integer from NumberOf. Types that NumberOf cannot
    // read have no text.
    default: {
        const auto n = NumberOf(v);
        if (!n)
            return std::nullopt;
        return std::to_string(n->integer);
    }
    }
}

HRESULT FromText(BSTR text, VARTYPE type, VARIANT& out)
{
    const std::string ascii = base::Utf16ToUtf8(automation::BstrView(text));
    // The words true and false, in any case and with blanks around them, are tried first. Other
    // text, such as 1 or 0, falls through to the number rules.
    if (type == VT_BOOL) {
        const std::string word = Trimmed(ascii);
        if (EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false")) {
            VariantInit(&out);
            out.vt = VT_BOOL;
            out.boolVal = EqualsIgnoringCase(word, "true") ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
    }
    // A date or time wins for VT_DATE. Otherwise a plain number is read as a serial.
    if (type == VT_DATE) {
        if (const auto date = ParseDate(Trimmed(ascii))) {
            VariantInit(&out);
            out.vt = VT_DATE;
            out.date = *date;
            return S_OK;
        }
    }
    // ParseNumber trims the text itself.
    const auto number = ParseNumber(ascii);
    if (!number)
        return DISP_E_TYPEMISMATCH;
    return StoreNumber(*number, type, out);
}

} // namespace automation::conversion
