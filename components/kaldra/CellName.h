#pragma once

// Cells as the editors show them: column letters (1 = A, 26 = Z, 27 = AA)
// followed by the row number.

#include <string>
#include <string_view>

namespace kaldra {

// "" unless both row and column are at least 1.
std::string CellName(int row, int column);

// A cell name is one or more ASCII letters (either case) and at least one
// more character; the letters give the column, the rest read as a decimal
// number (up to the first non-digit) the row. Numbers too large for the
// grid stop growing instead of overflowing.
bool ParseCellName(std::string_view text, int& row, int& column);

} // namespace kaldra
