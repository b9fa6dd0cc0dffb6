#include "outside/tessel/model/Cell.h"

namespace tessel {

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
