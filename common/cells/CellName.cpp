/*
 * Converts between 1-based row and column numbers and cell names like "C4", using column letters
 * in bijective base 26; parsing stops at a bound so the numbers cannot overflow.
 */
#include "common/cells/CellName.h"

#include <algorithm>

namespace cells {

std::string ColumnName(int col)
{
    std::string letters;
    while (col > 0) {
        // Decrementing first makes the letters 1-based: 28 gives 27 → 'B', then 0 → 'A', and the
        // reversal yields "AB".
        --col;
        letters.push_back(static_cast<char>('A' + col % 26));
        col /= 26;
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::string CellName(int row, int col)
{
    if (row < 1 || col < 1)
        return {};
    return ColumnName(col) + std::to_string(row);
}

bool ParseCellName(std::string_view text, int& row, int& col, int limit)
{
    size_t pos = 0;
    long long column = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        // Checked after each letter, so a long run of letters stops before the total can overflow.
        if (column > limit)
            return false;
        ++pos;
    }
    // Rejects text with no letters ("12") or with no digits ("AB").
    if (pos == 0 || pos == text.size())
        return false;
    long long number = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        if (number > limit)
            return false;
    }
    if (number < 1)
        return false;
    row = static_cast<int>(number);
    col = static_cast<int>(column);
    return true;
}

} // namespace cells
