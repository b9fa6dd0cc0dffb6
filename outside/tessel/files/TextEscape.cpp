/*
 * Escapes report texts into single-quoted attribute values and reads them back, and parses colours
 * and integers from attribute text. AppendAttribute first turns backslashes, line breaks and tabs
 * into backslash escapes, then hands the result to markup::EncodeValue. UnescapeText undoes only
 * the backslash step, because the markup reader has already decoded the entities. ColourText and
 * ReadColour convert between a colour with red in the low byte and "#RRGGBB" text.
 */
#include "outside/tessel/files/TextEscape.h"

#include "common/markup/AttributeValue.h"

#include <cstdio>

namespace tessel {

void AppendAttribute(std::string& out, std::string_view name, std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        switch (c) {
        // The backslash must itself be escaped; otherwise a literal backslash followed by n in the
        // text would read back as a line break.
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped.push_back(c);
        }
    }
    out.push_back(' ');
    out.append(name);
    out += "='";
    out += markup::EncodeValue(escaped);
    out.push_back('\'');
}

void AppendAttribute(std::string& out, std::string_view name, long long number)
{
    out.push_back(' ');
    out.append(name);
    out += "='";
    out += std::to_string(number);
    out.push_back('\'');
}

std::string UnescapeText(std::string_view value)
{
    // Most texts (a fill's values) have nothing to unescape.
    if (value.find('\\') == std::string_view::npos)
        return std::string(value);
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash at the very end is kept as it is. An unknown escape keeps only the character
        // after the backslash, which is how "\\" yields one backslash.
        if (c != '\\' || i + 1 == value.size()) {
            text.push_back(c);
            continue;
        }
        char next = value[++i];
        switch (next) {
        case 'n':
            text.push_back('\n');
            break;
        case 'r':
            text.push_back('\r');
            break;
        case 't':
            text.push_back('\t');
            break;
        default:
            text.push_back(next);
        }
    }
    return text;
}

std::string ColourText(unsigned colour)
{
    char buffer[8];
    // Red comes from the low byte, so colour 0x0000FF gives "#FF0000". The 8-byte buffer holds the
    // seven characters plus the terminator.
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return buffer;
}

bool ReadColour(std::string_view text, unsigned& colour)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    unsigned rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        rgb = rgb * 16 + digit;
    }
    // This is the inverse of ColourText: "#FF0000" gives rgb 0xFF0000, which is stored as
    // 0x0000FF.
    colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

bool ReadInteger(std::string_view text, long long low, long long high, long long& value)
{
    // At most 18 characters, so even 18 nines stay below the long long limit and number * 10
    // cannot overflow. A lone "-" is rejected below.
    if (text.empty() || text.size() > 18)
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
        if (text.size() == 1)
            return false;
    }
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    if (negative)
        number = -number;
    // The range check applies after the sign, so "-5" with low 0 fails and leaves value unchanged.
    if (number < low || number > high)
        return false;
    value = number;
    return true;
}

} // namespace tessel
