#pragma once

// Reads the first worksheet of an Office Open XML workbook into a report:
// values (shared, inline and formula strings, numbers, booleans), formulas
// (in the grid's formula language when it can express them, otherwise
// their last value as text, listed as not read), merges, fonts, colours,
// borders, alignments, row heights, column widths and pictures. What it
// does not take (other sheets, charts, formulas the grid cannot express) is
// listed in the result.
//
// A damaged or hostile file is refused with the reason and the report is
// left as it was: parts are unpacked within the zip archive's limits, the
// size may not pass the report's limits, elements may not nest deeper than
// MaxDepth.

#include "outside/tessel/files/FileResult.h"

#include <string_view>

namespace tessel {

class CReport;

class CXlsxReader {
public:
    static constexpr int MaxDepth = 64;

    static FileResult Read(std::string_view bytes, CReport& report);
};

} // namespace tessel
