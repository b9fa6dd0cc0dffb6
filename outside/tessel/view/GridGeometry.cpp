/*
 * Keeps running sums of row heights and column widths so positions and hit tests need no walk over
 * the report; Rebuild must run again after sizes change.
 */
#include "outside/tessel/view/GridGeometry.h"

#include "outside/tessel/model/Report.h"

#include <algorithm>

namespace tessel {

void CGridGeometry::Rebuild(const CReport& report)
{
    m_rowEdges.assign(static_cast<size_t>(report.Rows()) + 1, 0);
    for (int row = 1; row <= report.Rows(); ++row)
        m_rowEdges[static_cast<size_t>(row)] = m_rowEdges[static_cast<size_t>(row) - 1] + report.RowHeight(row);
    m_colEdges.assign(static_cast<size_t>(report.Cols()) + 1, 0);
    for (int col = 1; col <= report.Cols(); ++col)
        m_colEdges[static_cast<size_t>(col)] = m_colEdges[static_cast<size_t>(col) - 1] + report.ColWidth(col);
}

int CGridGeometry::Clamp(int index, int count)
{
    return std::clamp(index, 1, count + 1) - 1;
}

int CGridGeometry::IndexAt(const std::vector<int>& edges, int position)
{
    const int count = static_cast<int>(edges.size()) - 1;
    if (count < 1)
        return 0;
    // The first edge past the position closes the line that holds it; hidden
    // lines (equal edges) are passed over.
    const auto next = std::upper_bound(edges.begin(), edges.end(), position);
    // Heights 20, 0, 15 give edges 0, 20, 20, 35. For y = 20 the first greater edge is 35 at index
    // 3, so the result is row 3, passing hidden row 2.
    const int index = static_cast<int>(next - edges.begin());
    return std::clamp(index, 1, count);
}

} // namespace tessel
