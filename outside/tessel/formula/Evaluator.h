#pragma once

// Computes the value of a parsed formula over the values of the cells it
// refers to. Text that reads as a number counts as that number; an empty cell
// counts as 0; other text in arithmetic gives "#ERROR", and is skipped by the
// functions over ranges (COUNT counts numbers only). An error in any operand
// is the result; dividing by zero gives "#ERROR".

#include "outside/tessel/formula/Expression.h"
#include "outside/tessel/formula/Value.h"

#include <functional>
#include <string_view>

namespace tessel {

// The value of the cell at (row, col) as formulas see it.
using CellValueSource = std::function<Value(int row, int col)>;

class CEvaluator {
public:
    // A range of more cells than this is refused with "#ERROR" rather than walked.
    static constexpr long long MaxRangeCells = 10'000'000;

    static Value Evaluate(const Expression& expression, const CellValueSource& cells);
    // Parses and evaluates; a text that does not parse gives "#ERROR".
    static Value Evaluate(std::string_view formula, const CellValueSource& cells);
};

} // namespace tessel
