/*
 * Converts an amount to Chinese capital figures: it rounds to whole fen, writes the yuan through
 * WholePart, then adds the jiao and fen digits. AmountOf turns a cell's text into the number to
 * convert.
 */
#include "outside/tessel/view/CapitalAmount.h"

#include <cmath>
#include <cstdlib>

namespace tessel {
namespace {

constexpr const char* Digits[] = { "零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖" };
constexpr const char* Places[] = { "", "拾", "佰", "仟" };
constexpr const char* Sections[] = { "", "万", "亿" };

// The whole yuan in capitals, zeros collapsed as they are read aloud:
// 1001 "壹仟零壹", 100000 "壹拾万", 10010000 "壹仟零壹万".
std::string WholePart(long long yuan)
{
    if (yuan == 0)
        return Digits[0];
    int groups[3] = {};
    int count = 0;
    // Splits the yuan into at most three groups of four digits, lowest first; 10010000 gives
    // groups 0 and 1001.
    while (yuan > 0 && count < 3) {
        groups[count++] = static_cast<int>(yuan % 10000);
        yuan /= 10000;
    }
    std::string text;
    bool pendingZero = false;
    for (int g = count - 1; g >= 0; --g) {
        const int group = groups[g];
        // A zero group writes nothing, but once text exists it owes a zero to the next nonzero
        // group: 100000001 gives "壹亿零壹".
        if (group == 0) {
            pendingZero = !text.empty();
            continue;
        }
        // A group under 1000 that follows a higher group starts with a zero, so 10005 gives
        // "壹万零伍".
        if (!text.empty() && group < 1000)
            pendingZero = true;
        int digits[4] = { group % 10, group / 10 % 10, group / 100 % 10, group / 1000 };
        bool started = false;
        for (int p = 3; p >= 0; --p) {
            if (digits[p] == 0) {
                if (started)
                    pendingZero = true;
                continue;
            }
            if (pendingZero && (started || !text.empty()))
                text += Digits[0];
            pendingZero = false;
            text += Digits[digits[p]];
            text += Places[p];
            started = true;
        }
        // Zeros at the end of a group owe nothing, so 100000 stays "壹拾万".
        pendingZero = false;
        text += Sections[g];
    }
    return text;
}

} // namespace

std::string CapitalAmount(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const bool negative = amount < 0;
    const double fen = std::round(std::fabs(amount) * 100.0);
    if (fen >= 1e14)
        return {};
    const auto total = static_cast<long long>(fen);
    const long long yuan = total / 100;
    const int jiao = static_cast<int>(total / 10 % 10);
    const int fenDigit = static_cast<int>(total % 10);
    // The sign needs a nonzero rounded total, so -0.001 gives "零元整" without "负".
    std::string text = negative && total != 0 ? "负" : "";
    // The yuan are written when there are some or when the whole amount is zero; 0.05 gives just
    // "伍分".
    if (yuan > 0 || (jiao == 0 && fenDigit == 0)) {
        text += WholePart(yuan);
        text += "元";
    }
    if (jiao == 0 && fenDigit == 0)
        return text + "整";
    if (jiao > 0) {
        text += Digits[jiao];
        text += "角";
    } else if (yuan > 0) {
        text += Digits[0];
    }
    if (fenDigit > 0) {
        text += Digits[fenDigit];
        text += "分";
    } else {
        // Jiao without fen ends in "整": 1.5 gives "壹元伍角整".
        text += "整";
    }
    return text;
}

std::optional<double> AmountOf(std::string_view text)
{
    std::string plain;
    // Thousands commas and spaces are dropped, so "1,234.5" parses as 1234.5.
    for (char c : text) {
        if (c == ',' || c == ' ')
            continue;
        plain += c;
    }
    if (plain.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    // The whole remaining text must parse, and infinities and NaN are refused.
    if (end != plain.c_str() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace tessel
