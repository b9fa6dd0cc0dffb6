#pragma once

// Reads formula text (without a leading "="): numbers, + - * / and
// parentheses, unary minus, cell references ("C4", "c4"), ranges ("A1:B3")
// as function arguments, and the functions SUM, COUNT, AVERAGE, MIN and MAX
// (names in any case). Blanks between tokens are allowed.

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/formula/Expression.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

struct ParseResult {
    std::unique_ptr<Expression> expression; // null when the text is not a formula
    std::string error; // why, when it is not
    size_t errorOffset = 0;
};

class CFormulaParser {
public:
    // Formulas nest no deeper than this; deeper text is refused, not recursed into.
    static constexpr int MaxDepth = 200;
    // References beyond these are refused as not a cell of any report.
    static constexpr int MaxRow = 1 << 24;
    static constexpr int MaxCol = 1 << 16;

    static ParseResult Parse(std::string_view text);

    // Every cell and range the text refers to, in order of appearance (empty
    // when the text does not parse). The dependency graph keeps these.
    static std::vector<CellRange> References(std::string_view text);
};

} // namespace tessel
