#pragma once

// A range marked by the setup editors (the mark-range window message): a frame
// or a tint in a colour. Marks move with structure changes; they are not saved
// and not part of the undo history.

#include "outside/tessel/base/CellRange.h"
#include "platform/base/Types.h"

namespace tessel {

enum class MarkStyle { Frame = 1, Tint = 2 };

struct RangeMark {
    CellRange range;
    COLORREF colour = 0;
    MarkStyle style = MarkStyle::Frame;

    friend bool operator==(const RangeMark&, const RangeMark&) = default;
};

} // namespace tessel
