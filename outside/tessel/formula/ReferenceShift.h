#pragma once

// Rewrites the references of a formula text when rows or columns are inserted
// or deleted, so that they keep pointing at the same cells. A reference to a
// deleted cell becomes "#REF" (the formula then gives "#ERROR"); a range loses
// the deleted rows or columns it spans and disappears only when all of them go.
// Text that does not parse is returned unchanged.

#include "outside/tessel/base/CellRange.h"

#include <string>
#include <string_view>

namespace tessel {

enum class Axis { Rows, Columns };

struct StructureShift {
    Axis axis = Axis::Rows;
    int at = 1; // first row or column inserted or deleted
    int count = 1; // positive: inserted; negative: deleted
    // Lines growFrom..at-1 are being repeated by this insertion (0: none).
    // Ranges written as ranges that end on line at-1 then grow over the
    // inserted lines too, so a sum below a repeated band takes in every
    // copy; the formulas of the repeated lines themselves keep plain rules.
    int growFrom = 0;
};

class CReferenceShift {
public:
    // The text after the shift; `changed` tells whether any reference moved.
    static std::string Apply(std::string_view formula, const StructureShift& shift, bool* changed = nullptr);
    // Moves a range as the shift moves its cells: it grows when lines are
    // inserted inside it and shrinks when some of its lines are deleted.
    // False when every line of it is deleted.
    static bool ShiftRange(CellRange& range, const StructureShift& shift);
};

} // namespace tessel
