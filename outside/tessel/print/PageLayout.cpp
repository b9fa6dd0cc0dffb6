/*
 * Splits the used part of a report into pages. It measures the extent, copies the row heights and
 * column widths within it, and marks each line that a merge joins to the next. It then chooses a
 * scale, cuts each axis into bands with Bands, and pairs every column band with every row band.
 */
#include "outside/tessel/print/PageLayout.h"

#include "outside/tessel/model/Report.h"

#include <algorithm>

namespace tessel {
namespace {

// The last row and column with something to print.
CellRange UsedExtent(const CReport& report)
{
    int lastRow = 0;
    int lastCol = 0;
    for (int row = 1; row <= report.Rows(); ++row) {
        for (int col = 1; col <= report.Cols(); ++col) {
            if (!report.CellAt(row, col).IsBlank()) {
                lastRow = std::max(lastRow, row);
                lastCol = std::max(lastCol, col);
            }
        }
    }
    for (const CellRange& merge : report.Merges()) {
        lastRow = std::max(lastRow, merge.bottom);
        lastCol = std::max(lastCol, merge.right);
    }
    for (const AnchoredItem& item : report.Items()) {
        lastRow = std::max(lastRow, item.row);
        lastCol = std::max(lastCol, item.col);
    }
    // When nothing is found both values stay 0, giving the empty range that the constructor turns
    // into a single page.
    return { 1, 1, std::min(lastRow, report.Rows()), std::min(lastCol, report.Cols()) };
}

// Whether the rows (columns) joined to `first` fit on one page together.
bool RunFits(const std::vector<int>& sizes, const std::vector<bool>& joined, int first, double limit)
{
    double used = 0;
    // Adds sizes from first up to and including the first line not joined to the next, failing as
    // soon as the sum passes limit.
    for (int index = first; index <= static_cast<int>(sizes.size()); ++index) {
        used += sizes[index - 1];
        if (used > limit)
            return false;
        if (!joined[index - 1])
            break;
    }
    return true;
}

} // namespace

CPageLayout::CPageLayout(const CReport& report, double pageWidth, double pageHeight, bool fitWidth)
{
    m_extent = UsedExtent(report);
    if (m_extent.IsEmpty()) {
        m_pages.push_back(m_extent);
        return;
    }
    const int rows = m_extent.bottom;
    const int cols = m_extent.right;
    std::vector<int> heights(rows);
    std::vector<int> widths(cols);
    for (int row = 1; row <= rows; ++row)
        heights[row - 1] = std::max(0, report.RowHeight(row));
    for (int col = 1; col <= cols; ++col)
        widths[col - 1] = std::max(0, report.ColWidth(col));
    std::vector<bool> rowJoined(rows, false);
    std::vector<bool> colJoined(cols, false);
    for (const CellRange& merge : report.Merges()) {
        // Every line of a merge except its last is joined to the next one.
        for (int row = merge.top; row < merge.bottom && row <= rows; ++row)
            rowJoined[row - 1] = true;
        for (int col = merge.left; col < merge.right && col <= cols; ++col)
            colJoined[col - 1] = true;
    }

    double width = 0;
    for (int w : widths)
        width += w;
    // Example: a used width of 1000 on a page 800 wide gives scale 0.8, so a page 1000 high holds
    // a heightLimit of 1250 report pixels.
    if (fitWidth && width > 0 && pageWidth > 0)
        m_scale = pageWidth / width;
    // A little slack so that a report scaled to the page's width stays on it.
    const double widthLimit = fitWidth ? width + 0.5 : pageWidth / m_scale;
    const double heightLimit = pageHeight / m_scale;

    const std::vector<Band> rowBands = Bands(heights, rowJoined, heightLimit);
    const std::vector<Band> colBands = Bands(widths, colJoined, widthLimit);
    for (const Band& across : colBands) {
        for (const Band& down : rowBands)
            m_pages.push_back({ down.first, across.first, down.last, across.last });
    }
}

// Each band takes lines greedily until the next one would pass the limit. It then backs up to the
// last line not joined to the next, provided the joined run that follows fits on a page; otherwise
// it cuts where it overflowed. Example: four sizes of 30, limit 70, rows 2 and 3 joined, gives
// bands 1, 2 to 3, and 4.
std::vector<CPageLayout::Band> CPageLayout::Bands(
    const std::vector<int>& sizes, const std::vector<bool>& joined, double limit)
{
    std::vector<Band> bands;
    const int count = static_cast<int>(sizes.size());
    int first = 1;
    while (first <= count) {
        double used = 0;
        int lastBreak = 0;
        int index = first;
        for (; index <= count; ++index) {
            // The index > first test puts at least one line in every band, even a line larger than
            // the limit, so the loop always advances.
            if (index > first && used + sizes[index - 1] > limit)
                break;
            used += sizes[index - 1];
            if (!joined[index - 1])
                lastBreak = index;
        }
        int last = count;
        if (index <= count) {
            last = index - 1;
            if (lastBreak >= first && RunFits(sizes, joined, lastBreak + 1, limit))
                last = lastBreak;
        }
        bands.push_back({ first, last });
        first = last + 1;
    }
    return bands;
}

} // namespace tessel
