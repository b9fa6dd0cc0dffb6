/*
 * Reads the window feature strings of command URLs into a key-to-value map, and turns single
 * values into flags or clamped numbers. ParseWindowFeatures does the splitting; Flag and Number
 * each interpret one value taken from that map.
 */
#include "designer/web/WindowFeatures.h"

#include "platform/base/AnsiText.h"

#include <climits>

namespace {

// Trims only the space character, not tabs: "  ab " gives "ab", and text made only of spaces gives
// an empty string.
std::string TrimSpaces(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool CWindowFeatures::ParseWindowFeatures(const std::string& text, FeatureMap& map)
{
    // Empty text returns at once and leaves `map` as it was; any other text clears it first.
    if (text.empty())
        return false;
    map.clear();
    const std::string work = " " + text;
    std::size_t keyStart = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const char c = work[i];
        // A separator starts a new key, so a segment with no '=' or ':' is dropped: "abc;w=1"
        // yields only w.
        if (c == ',' || c == ';') {
            keyStart = i + 1;
            continue;
        }
        if (c != '=' && c != ':')
            continue;
        // The value runs to the next separator and the scan resumes there, so an '=' or ':' inside
        // a value stays in it: "caption='a:b'" gives "a:b". For " width=300;height=200" the '=' is
        // at 6 and the ';' at 10, giving width 300, then keyStart 11.
        const std::size_t valueEnd = work.find_first_of(",;", i + 1);
        const std::string key = TrimSpaces(base::LowerAscii(work.substr(keyStart, i - keyStart)));
        std::string value = work.substr(i + 1, valueEnd == std::string::npos ? std::string::npos : valueEnd - i - 1);
        if (!key.empty() && !value.empty()) {
            if (value.front() == '\'')
                value.erase(0, 1);
            if (!value.empty() && value.back() == '\'')
                value.pop_back();
            map[key] = value;
        }
        if (valueEnd == std::string::npos)
            break;
        i = valueEnd;
        keyStart = valueEnd + 1;
    }
    return !map.empty();
}

std::optional<bool> CWindowFeatures::Flag(const std::string& value)
{
    const std::string word = TrimSpaces(base::LowerAscii(value));
    if (word == "true" || word == "yes" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

int CWindowFeatures::Number(const std::string& value)
{
    std::size_t at = value.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos)
        return 0;
    bool negative = false;
    if (value[at] == '+' || value[at] == '-')
        negative = value[at++] == '-';
    // Digits accumulate in a long long capped at INT_MAX + 1, so a minus sign can still reach
    // INT_MIN: "-99999999999" gives INT_MIN, "99999999999" gives INT_MAX, and "+12abc" gives 12.
    long long number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        number = number * 10 + (value[at] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        number = -number;
    return static_cast<int>(number > INT_MAX ? INT_MAX : number);
}
