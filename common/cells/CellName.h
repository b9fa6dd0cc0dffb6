#pragma once

// Cell names as users write them: column letters in the usual spreadsheet
// numbering (1 = A, 26 = Z, 27 = AA) followed by the row number, "C4". The
// grid and the binding editors read and write them here, alike.

#include <string>
#include <string_view>

namespace cells {

// "A" for 1, "AA" for 27; empty for a column below 1.
std::string ColumnName(int col);
// "C4"; empty when either part is below 1.
std::string CellName(int row, int col);

// Reads letters (either case) then decimal digits and nothing else: "b12" gives
// row 12, column 2. False for anything else ("B0", "B3x", "12", "AB"), and
// for a row or column past `limit`.
bool ParseCellName(std::string_view text, int& row, int& col, int limit = 1 << 30);

} // namespace cells
