#pragma once

// The formats of a report's cells, each kept once: a cell holds the index of
// its format here. Index 0 is the default format. Formats are only added;
// a report uses a handful of them however many cells it has.

#include "outside/tessel/model/Cell.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessel {

class CStyleTable {
public:
    CStyleTable();

    // The index of `format`, added when it is new.
    uint32_t Intern(const CellFormat& format);
    const CellFormat& At(uint32_t index) const { return m_formats[index]; }
    size_t Count() const { return m_formats.size(); }

private:
    struct Hash {
        size_t operator()(const CellFormat& format) const;
    };

    std::vector<CellFormat> m_formats;
    std::unordered_map<CellFormat, uint32_t, Hash> m_indexes;
};

} // namespace tessel
