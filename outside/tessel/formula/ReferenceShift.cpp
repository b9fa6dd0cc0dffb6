#include "outside/tessel/formula/ReferenceShift.h"

#include "outside/tessel/base/CellName.h"

namespace tessel {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where a cell name starts at `pos`: its end, or `pos` when there is none.
size_t CellNameEnd(std::string_view text, size_t pos, CellAddress& cell)
{
    if (pos > 0 && (IsLetter(text[pos - 1]) || IsDigit(text[pos - 1]) || text[pos - 1] == '_'))
        return pos;
    size_t end = pos;
    while (end < text.size() && IsLetter(text[end]))
        ++end;
    size_t letters = end;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (letters == pos || end == letters)
        return pos;
    if (end < text.size() && (IsLetter(text[end]) || text[end] == '_' || text[end] == '('))
        return pos;
    if (!ParseCellName(text.substr(pos, end - pos), cell.row, cell.col))
        return pos;
    return end;
}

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
    std::string out;
    out.reserve(formula.size() + 8);
    bool any = false;
    size_t pos = 0;
    while (pos < formula.size()) {
        CellAddress first;
        size_t end = IsLetter(formula[pos]) ? CellNameEnd(formula, pos, first) : pos;
        if (end == pos) {
            out.push_back(formula[pos++]);
            continue;
        }
        // A range "A1:B3" (blanks allowed around the colon) moves as one.
        size_t colon = end;
        while (colon < formula.size() && formula[colon] == ' ')
            ++colon;
        CellAddress second = first;
        size_t rangeEnd = end;
        bool isRange = false;
        if (colon < formula.size() && formula[colon] == ':') {
            size_t next = colon + 1;
            while (next < formula.size() && formula[next] == ' ')
                ++next;
            size_t secondEnd = next < formula.size() ? CellNameEnd(formula, next, second) : next;
            if (secondEnd != next) {
                rangeEnd = secondEnd;
                isRange = true;
            }
        }
        CellRange range = CellRange::Spanning(first, second);
        CellRange moved = range;
        if (!ShiftRange(moved, shift)) {
            out += "#REF";
            any = true;
        } else if (moved == range) {
            out.append(formula.substr(pos, rangeEnd - pos));
        } else {
            any = true;
            out += CellName(moved.top, moved.left);
            if (isRange)
                out += ":" + CellName(moved.bottom, moved.right);
        }
        pos = rangeEnd;
    }
    if (changed)
        *changed = any;
    return out;
}

} // namespace tessel
