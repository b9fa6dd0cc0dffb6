#pragma once

// Character tests and case folding for the ASCII parts of the grid's texts
// (cell names, function and option names). Bytes of code page 936 double-byte
// characters are never letters or digits here.

#include "platform/base/AnsiText.h"

#include <string>
#include <string_view>

namespace tessel {

inline bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text with a-z made upper case; double-byte characters are kept whole,
// so a second byte that looks like a letter is never folded.
inline std::string AsciiUpper(std::string_view text)
{
    return base::UpperAscii(text);
}

} // namespace tessel
