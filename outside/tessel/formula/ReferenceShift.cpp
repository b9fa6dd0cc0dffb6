/*
 * Moves the rows or columns of each reference that CReferenceRewriter finds through an insertion
 * or a deletion. A moved reference is written back from its cell names, and one whose lines are
 * all deleted becomes "#REF".
 */
#include "outside/tessel/formula/ReferenceShift.h"

#include "common/cells/CellName.h"
#include "outside/tessel/formula/ReferenceRewriter.h"

namespace tessel {

namespace {

// One side (rows or columns) of a range under the shift; false when all of it goes.
bool ShiftSpan(int& first, int& last, int at, int count)
{
    if (count > 0) {
        if (first >= at)
            first += count;
        if (last >= at)
            last += count;
        return true;
    }
    // For a deletion, a side that starts inside the deleted lines snaps to at, and one that ends
    // inside them snaps to at-1. Deleting 2 at 5 turns 4..6 into 4..4, and turns 5..6 into 5..4,
    // which is refused.
    int gone = -count;
    int end = at + gone; // first line after the deleted ones
    int newFirst = first < at ? first : (first >= end ? first - gone : at);
    int newLast = last < at ? last : (last >= end ? last - gone : at - 1);
    if (newLast < newFirst)
        return false;
    first = newFirst;
    last = newLast;
    return true;
}

} // namespace

bool CReferenceShift::ShiftRange(CellRange& range, const StructureShift& shift)
{
    if (shift.count == 0)
        return true;
    if (shift.axis == Axis::Rows)
        return ShiftSpan(range.top, range.bottom, shift.at, shift.count);
    return ShiftSpan(range.left, range.right, shift.at, shift.count);
}

std::string CReferenceShift::Apply(std::string_view formula, const StructureShift& shift, bool* changed)
{
    bool any = false;
    std::string out = CReferenceRewriter::Rewrite(
        formula, [&](const CellRange& range, bool isRange, std::string_view written) -> std::string {
            CellRange moved = range;
            if (!ShiftRange(moved, shift)) {
                any = true;
                return "#REF";
            }
            if (isRange && shift.growFrom > 0 && shift.count > 0) {
                int& end = shift.axis == Axis::Rows ? moved.bottom : moved.right;
                if ((shift.axis == Axis::Rows ? range.bottom : range.right) == shift.at - 1)
                    end += shift.count;
            }
            // An unmoved reference keeps its written text, blanks and letter case included; a
            // moved one is rebuilt from cell names.
            if (moved == range)
                return std::string(written);
            any = true;
            std::string text = cells::CellName(moved.top, moved.left);
            if (isRange)
                text += ":" + cells::CellName(moved.bottom, moved.right);
            return text;
        });
    if (changed)
        *changed = any;
    return out;
}

} // namespace tessel
