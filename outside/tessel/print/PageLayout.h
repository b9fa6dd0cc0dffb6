#pragma once

// How a report falls onto pages. Only the used part of the report is printed
// (from A1 to the last row and column holding content or a merge). Rows and
// columns are gathered into bands that fit the page; a band ends only between
// two rows (columns) that no merge joins, unless a run of joined rows is
// taller than a page by itself: that run fills pages and is cut at row edges. Pages run
// down the row bands of the first column band, then down those of the next.

#include "outside/tessel/base/CellRange.h"

#include <vector>

namespace tessel {

class CReport;

class CPageLayout {
public:
    // `pageWidth` and `pageHeight` are the printable area in report pixels.
    // With `fitWidth` the used columns are scaled (up or down) to the page's
    // width and never split across pages.
    CPageLayout(const CReport& report, double pageWidth, double pageHeight, bool fitWidth);

    // Report pixels are multiplied by this on the page.
    double Scale() const { return m_scale; }
    // The printed part of the report; empty for a report without content.
    const CellRange& Extent() const { return m_extent; }
    // The cells of each page, in printing order; one page for an empty report.
    const std::vector<CellRange>& Pages() const { return m_pages; }

private:
    struct Band {
        int first;
        int last;
    };
    // `sizes[i]` belongs to index i + 1; `joined[i]` says index i + 1 and i + 2 must share a band.
    static std::vector<Band> Bands(const std::vector<int>& sizes, const std::vector<bool>& joined, double limit);

    double m_scale = 1.0;
    CellRange m_extent { 1, 1, 0, 0 };
    std::vector<CellRange> m_pages;
};

} // namespace tessel
