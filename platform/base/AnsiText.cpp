/*
 * Rewrites the single-byte characters of code page 936 text, either changing the case of ASCII
 * letters or turning backslashes into slashes. Each double-byte character is stepped over whole.
 */
#include "platform/base/AnsiText.h"

namespace base {

namespace {

// Applies `change` to every single-byte character.
template <typename Change> std::string MapSingleBytes(std::string_view text, Change change)
{
    std::string result(text);
    // Steps two bytes over a lead byte and its partner, so the partner is never changed. A lead
    // byte at the very end counts as one byte, but none of the changes touches bytes above 0x7F.
    for (std::size_t at = 0; at < result.size(); at += CharacterLength(result, at))
        if (CharacterLength(result, at) == 1)
            result[at] = change(result[at]);
    return result;
}

} // namespace

std::string UpperAscii(std::string_view text)
{
    return MapSingleBytes(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

std::string LowerAscii(std::string_view text)
{
    return MapSingleBytes(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

std::string WithSlashes(std::string_view text)
{
    return MapSingleBytes(text, [](char c) { return c == '\\' ? '/' : c; });
}

} // namespace base
