/*
 * Copies a formula text character by character and, at each letter that starts a cell name, hands
 * that reference (or the range it opens) to the caller's Replace and writes back whatever it
 * returns. All other text is copied unchanged, including a name that does not parse.
 */
#include "outside/tessel/formula/ReferenceRewriter.h"

#include "common/cells/CellName.h"
#include "outside/tessel/base/AsciiText.h"

namespace tessel {

namespace {

// Where a cell name starting at `pos` ends, or `pos` when none starts there.
size_t CellNameEnd(std::string_view text, size_t pos, CellAddress& cell)
{
    // A name cannot start inside a word: in "X_A1" the scan at "A" is refused because "_" comes
    // before it.
    if (pos > 0 && (IsAsciiLetter(text[pos - 1]) || IsAsciiDigit(text[pos - 1]) || text[pos - 1] == '_'))
        return pos;
    size_t end = pos;
    while (end < text.size() && IsAsciiLetter(text[end]))
        ++end;
    size_t letters = end;
    while (end < text.size() && IsAsciiDigit(text[end]))
        ++end;
    if (letters == pos || end == letters)
        return pos;
    // A following letter, "_" or "(" makes this part of a longer word or a function call, as in
    // "A1B" or "LOG10(".
    if (end < text.size() && (IsAsciiLetter(text[end]) || text[end] == '_' || text[end] == '('))
        return pos;
    if (!cells::ParseCellName(text.substr(pos, end - pos), cell.row, cell.col))
        return pos;
    return end;
}

} // namespace

std::string CReferenceRewriter::Rewrite(std::string_view formula, const Replace& replace)
{
    std::string out;
    out.reserve(formula.size() + 8);
    size_t pos = 0;
    while (pos < formula.size()) {
        CellAddress first;
        size_t end = IsAsciiLetter(formula[pos]) ? CellNameEnd(formula, pos, first) : pos;
        if (end == pos) {
            out.push_back(formula[pos++]);
            continue;
        }
        // A range "A1:B3" (blanks allowed around the colon) is one reference.
        size_t colon = end;
        while (colon < formula.size() && formula[colon] == ' ')
            ++colon;
        CellAddress second = first;
        size_t referenceEnd = end;
        bool isRange = false;
        if (colon < formula.size() && formula[colon] == ':') {
            size_t next = colon + 1;
            while (next < formula.size() && formula[next] == ' ')
                ++next;
            size_t secondEnd = next < formula.size() ? CellNameEnd(formula, next, second) : next;
            // When no cell name follows the colon, only the first cell is a reference, and the
            // blanks and the colon are copied as plain text.
            if (secondEnd != next) {
                referenceEnd = secondEnd;
                isRange = true;
            }
        }
        out += replace(CellRange::Spanning(first, second), isRange, formula.substr(pos, referenceEnd - pos));
        pos = referenceEnd;
    }
    return out;
}

} // namespace tessel
