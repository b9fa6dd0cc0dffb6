#pragma once

// Byte rules of the suite's code page 936 text. A byte from 0x81 to 0xFE
// leads a double-byte character, and the byte after it belongs to that
// character whatever it looks like: the second byte may be "\" (乗 is 81 5C)
// or a letter, and is never taken for a separator or folded.

#include <string>
#include <string_view>

namespace base {

// Whether the byte leads a double-byte character.
constexpr bool IsLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// The bytes of the character that starts at `at`: 2 for a lead byte with a
// byte after it, else 1.
constexpr std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

// ASCII letters upper-cased; double-byte characters are left as they are.
std::string UpperAscii(std::string_view text);

// ASCII letters lower-cased; double-byte characters are left as they are.
std::string LowerAscii(std::string_view text);

// Every "\" that is a character of its own becomes "/": suite paths separate
// folders with either.
std::string WithSlashes(std::string_view text);

} // namespace base
