#pragma once

// What a view listens to. The report calls these after each change, on the
// thread that made it; a change that touches many cells calls once for the
// rectangle around them.

#include "outside/tessel/base/CellRange.h"

namespace tessel {

class IReportObserver {
public:
    virtual ~IReportObserver() = default;
    // Contents, formats or computed values of these cells changed.
    virtual void CellsChanged(const CellRange& range) = 0;
    // Rows or columns were inserted, deleted or appended, merges changed, or
    // the whole report was replaced: everything may have moved.
    virtual void StructureChanged() = 0;
    // Row heights or column widths changed.
    virtual void SizesChanged() = 0;
    // The background colour, the options, the marks or the binding definitions changed.
    virtual void PropertiesChanged() = 0;
};

} // namespace tessel
