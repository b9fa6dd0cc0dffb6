#pragma once

// Reads the first table of an OpenDocument spreadsheet (".ods") into a
// report: values (numbers as their value, other types as shown), formulas
// (in the grid's formula language when it can express them, otherwise
// their last value, listed as not read), merges, fonts, colours, borders,
// alignments, row heights, column widths and pictures anchored on cells.
// Other tables and charts are listed as not read.
//
// Hostile files are refused with the reason, the report left as it was:
// parts are unpacked within the zip archive's limits, repeated rows and
// cells may not reach past the report's limits nor hold more than
// MaxStoredCells cells, and elements may not nest deeper than MaxDepth.

#include "outside/tessel/files/FileResult.h"

#include <string_view>

namespace tessel {

class CReport;

class COdsReader {
public:
    static constexpr int MaxDepth = 64;
    static constexpr long long MaxStoredCells = 2'000'000;

    static FileResult Read(std::string_view bytes, CReport& report);
};

} // namespace tessel
