/*
 * Converts between row and column numbers and cell names such as "AB12", writing the column in
 * bijective base-26 letters.
 */
#include "components/kaldra/CellName.h"

#include <algorithm>

namespace kaldra {

namespace {

// Far beyond any grid, yet safe from overflow while a number is read.
constexpr int LargestNumber = 100000000;

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string CellName(int row, int column)
{
    if (row < 1 || column < 1)
        return {};
    std::string letters;
    // Example for 28: (28-1)%26 = 1 gives 'B', then rest = 27/26 = 1 gives 'A', so the name starts
    // "AB".
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters + std::to_string(row);
}

bool ParseCellName(std::string_view text, int& row, int& column)
{
    size_t at = 0;
    int letters = 0;
    while (at < text.size() && IsAsciiLetter(text[at])) {
        // Clearing bit 0x20 upper-cases an ASCII letter, so 'a' and 'A' both give 1.
        const int digit = (text[at] & ~0x20) - 'A' + 1;
        letters = static_cast<int>(std::min<long long>(letters * 26LL + digit, LargestNumber));
        ++at;
    }
    // At least one letter, and at least one character after the letters, are required.
    if (at == 0 || at == text.size())
        return false;
    int number = 0;
    // Digits are read up to the first non-digit, and whatever follows is ignored; with no digits
    // the row is 0.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = static_cast<int>(std::min<long long>(number * 10LL + (text[at] - '0'), LargestNumber));
    row = number;
    column = letters;
    return true;
}

} // namespace kaldra
