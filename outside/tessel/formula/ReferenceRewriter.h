#pragma once

// Finds the cell references and ranges in a formula text and lets a caller
// replace each one, leaving everything else as it stands. Used to move
// references when rows or columns change and to write formulas in the
// notations of other programs.

#include "outside/tessel/base/CellRange.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessel {

class CReferenceRewriter {
public:
    // Called for each reference: the cells it names (one cell for "C4"),
    // whether it was written as a range, and its text as written. Returns
    // the text to put in its place.
    using Replace = std::function<std::string(const CellRange& range, bool isRange, std::string_view written)>;

    static std::string Rewrite(std::string_view formula, const Replace& replace);
};

} // namespace tessel
