#pragma once

// A parsed formula: a small tree of numbers, cell and range references,
// operators and function calls.

#include "outside/tessel/base/CellRange.h"

#include <memory>
#include <string>
#include <vector>

namespace tessel {

struct Expression {
    enum class Kind { Number, Reference, Range, Negate, Add, Subtract, Multiply, Divide, Call };

    Kind kind = Kind::Number;
    double number = 0;
    CellRange range; // a Reference is a one-cell range
    std::string function; // upper case: SUM, COUNT, AVERAGE, MIN, MAX
    std::vector<std::unique_ptr<Expression>> operands;
};

} // namespace tessel
