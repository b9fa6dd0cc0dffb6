/*
 * Keeps a cell's showsText flag consistent with its writes: written text shows on a formula cell
 * until a different value is computed, and blankness compares only user-set fields against a
 * default cell.
 */
#include "outside/tessel/model/Cell.h"

#include <utility>

namespace tessel {

void Cell::WriteText(std::string_view written)
{
    text = std::string(written);
    // A cell without a formula leaves the flag false, because its text is what it shows anyway.
    showsText = HasFormula();
}

void Cell::SetValue(Value computed)
{
    if (computed != value)
        showsText = false;
    value = std::move(computed);
}

bool Cell::IsBlank() const
{
    return SameContent(Cell {});
}

bool Cell::SameContent(const Cell& other) const
{
    return text == other.text && formula == other.formula && type == other.type && alias == other.alias
        && url == other.url && script == other.script && readOnly == other.readOnly && format == other.format;
}

} // namespace tessel
