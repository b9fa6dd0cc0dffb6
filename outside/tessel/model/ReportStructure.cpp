// CReport: inserting, deleting and repeating rows and columns, and putting
// back what a deletion removed.

#include "outside/tessel/model/Report.h"

#include "outside/tessel/formula/ReferenceShift.h"

namespace tessel {

// Inserts lines when shift.count is positive and deletes -count lines from shift.at when it is
// negative. Losses are recorded and formulas rewritten while cells still sit at their old
// addresses. Cells then move, followed by sizes, merges, marks and items. The graph and every
// value are rebuilt before a single structure notification.
void CReport::ShiftStructure(const StructureShift& shift, StructureLoss* loss)
{
    bool rows = shift.axis == Axis::Rows;
    if (loss) {
        *loss = {};
        loss->mergesBefore = m_merges;
        loss->marksBefore = m_marks;
        loss->itemsBefore = m_items;
        if (shift.count < 0) {
            const std::vector<int>& sizes = rows ? m_rowHeights : m_colWidths;
            loss->sizes.assign(sizes.begin() + (shift.at - 1), sizes.begin() + (shift.at - 1 - shift.count));
        }
    }
    // Where a cell goes; false when it is deleted. A single cell never
    // grows, so one that does not stay single is a deleted one.
    auto place = [&shift](int& row, int& col) {
        CellRange position = CellRange::Single(row, col);
        if (!CReferenceShift::ShiftRange(position, shift) || !position.IsSingleCell())
            return false;
        row = position.top;
        col = position.left;
        return true;
    };
    if (loss) {
        m_cells.ForEach([&](int row, int col, const Cell& cell) {
            int r = row;
            int c = col;
            // Cells that place rejects are saved with their old addresses before the move.
            if (!place(r, c))
                loss->cells.push_back({ { row, col }, cell });
        });
    }
    m_cells.RewriteFormulas([&](int row, int col, std::string& formula) {
        int r = row;
        int c = col;
        // Formulas of deleted cells are left untouched, so the saved copies keep their original
        // text.
        if (!place(r, c))
            return;
        bool changed = false;
        StructureShift cellShift = shift;
        const int line = rows ? row : col;
        // A cell whose own line lies from growFrom up to but not including at, that is inside the
        // band being repeated, gets the shift without growFrom.
        if (line >= shift.growFrom && line < shift.at)
            cellShift.growFrom = 0;
        std::string text = CReferenceShift::Apply(formula, cellShift, &changed);
        if (changed) {
            // Only rewritten formulas are recorded, with their old text and address, for
            // RestoreLoss.
            if (loss)
                loss->formulasBefore.push_back({ { row, col }, formula });
            formula = std::move(text);
        }
    });
    m_cells.Move(place);

    std::vector<int>& sizes = rows ? m_rowHeights : m_colWidths;
    if (shift.count > 0)
        sizes.insert(sizes.begin() + (shift.at - 1), shift.count, rows ? DefaultRowHeight : DefaultColWidth);
    else
        sizes.erase(sizes.begin() + (shift.at - 1), sizes.begin() + (shift.at - 1 - shift.count));

    std::vector<CellRange> merges;
    for (CellRange merge : m_merges) {
        // A merge that ShiftRange rejects or shrinks to one cell is dropped; marks below may keep
        // single-cell ranges, but items must stay single cells.
        if (CReferenceShift::ShiftRange(merge, shift) && !merge.IsSingleCell())
            merges.push_back(merge);
    }
    m_merges = std::move(merges);
    std::vector<RangeMark> marks;
    for (RangeMark mark : m_marks) {
        if (CReferenceShift::ShiftRange(mark.range, shift))
            marks.push_back(mark);
    }
    m_marks = std::move(marks);
    std::vector<AnchoredItem> items;
    for (AnchoredItem item : m_items) {
        CellRange at = CellRange::Single(item.row, item.col);
        if (CReferenceShift::ShiftRange(at, shift) && at.IsSingleCell()) {
            item.row = at.top;
            item.col = at.left;
            items.push_back(std::move(item));
        }
    }
    m_items = std::move(items);

    RebuildGraph();
    RecalculateAll();
    NotifyStructure();
}

bool CReport::InsertRows(int at, int count)
{
    // at may be Rows() + 1 to append. The new size is computed in long long so that a huge count
    // cannot overflow int.
    if (at < 1 || at > Rows() + 1 || count < 1 || !IsAllowedSize(static_cast<long long>(Rows()) + count, Cols()))
        return false;
    ShiftStructure({ Axis::Rows, at, count }, nullptr);
    return true;
}

bool CReport::RepeatRows(int first, int last, int times)
{
    const int height = last - first + 1;
    if (first < 1 || last > Rows() || height < 1 || times < 1
        || !IsAllowedSize(static_cast<long long>(Rows()) + static_cast<long long>(height) * times, Cols()))
        return false;
    // Example: first 2, last 3, times 2 gives height 2 and count 4. Rows 4 to 7 are filled by copy
    // 1 at offset 2 (rows 4, 5) and copy 2 at offset 4 (rows 6, 7).
    const int count = height * times;
    ShiftStructure({ Axis::Rows, last + 1, count, first }, nullptr);
    // The band itself does not move: it lies above the insertion.
    const std::vector<std::pair<CellAddress, Cell>> cells = CellsIn({ first, 1, last, Cols() });
    std::vector<CellRange> merges;
    // Only merges lying wholly inside the band are copied; a merge crossing its edge is not
    // repeated.
    for (const CellRange& merge : m_merges) {
        if (merge.top >= first && merge.bottom <= last)
            merges.push_back(merge);
    }
    for (int copy = 1; copy <= times; ++copy) {
        const int offset = copy * height;
        for (const auto& [address, cell] : cells) {
            Cell moved = cell;
            // References into the band and below follow the copy; those above stay.
            if (moved.HasFormula())
                moved.formula = CReferenceShift::Apply(moved.formula, { Axis::Rows, first, offset });
            StoreCell(address.row + offset, address.col, moved);
        }
        for (CellRange merge : merges) {
            merge.top += offset;
            merge.bottom += offset;
            m_merges.push_back(merge);
        }
        for (int row = first; row <= last; ++row)
            m_rowHeights[static_cast<size_t>(row + offset - 1)] = m_rowHeights[static_cast<size_t>(row - 1)];
    }
    // Rebuilt again because the copies were stored after the shift's own rebuild.
    RebuildGraph();
    RecalculateAll();
    NotifyStructure();
    return true;
}

bool CReport::InsertCols(int at, int count)
{
    if (at < 1 || at > Cols() + 1 || count < 1 || !IsAllowedSize(Rows(), static_cast<long long>(Cols()) + count))
        return false;
    ShiftStructure({ Axis::Columns, at, count }, nullptr);
    return true;
}

bool CReport::DeleteRows(int at, int count, StructureLoss* loss)
{
    // count >= Rows() is refused so that at least one row remains, and a count running past the
    // last row is refused too.
    if (at < 1 || count < 1 || at > Rows() || count > Rows() - at + 1 || count >= Rows())
        return false;
    ShiftStructure({ Axis::Rows, at, -count }, loss);
    return true;
}

bool CReport::DeleteCols(int at, int count, StructureLoss* loss)
{
    if (at < 1 || count < 1 || at > Cols() || count > Cols() - at + 1 || count >= Cols())
        return false;
    ShiftStructure({ Axis::Columns, at, -count }, loss);
    return true;
}

bool CReport::SetRowCount(int rows, StructureLoss* loss)
{
    // An unchanged count returns true without notifying. Growing appends at the end; shrinking
    // deletes the tail and fills loss; fewer than one row fails.
    if (rows == Rows())
        return true;
    if (rows > Rows())
        return InsertRows(Rows() + 1, rows - Rows());
    return rows >= 1 && DeleteRows(rows + 1, Rows() - rows, loss);
}

bool CReport::SetColCount(int cols, StructureLoss* loss)
{
    if (cols == Cols())
        return true;
    if (cols > Cols())
        return InsertCols(Cols() + 1, cols - Cols());
    return cols >= 1 && DeleteCols(cols + 1, Cols() - cols, loss);
}

// Writes the saved sizes from line at onwards and the saved cells at their old addresses, skipping
// any outside the report. The deleted lines must therefore already be back at at for the result to
// match.
void CReport::RestoreLoss(Axis axis, int at, const StructureLoss& loss)
{
    std::vector<int>& sizes = axis == Axis::Rows ? m_rowHeights : m_colWidths;
    for (size_t i = 0; i < loss.sizes.size(); ++i) {
        size_t index = static_cast<size_t>(at - 1) + i;
        if (index < sizes.size())
            sizes[index] = loss.sizes[i];
    }
    for (const auto& [address, cell] : loss.cells) {
        if (IsInside(address.row, address.col))
            StoreCell(address.row, address.col, cell);
    }
    for (const auto& [address, formula] : loss.formulasBefore) {
        Cell cell = m_cells.Get(address.row, address.col);
        // A formula goes back only into a cell that is not blank at its recorded address.
        if (cell.IsBlank())
            continue;
        cell.formula = formula;
        StoreCell(address.row, address.col, cell);
    }
    // Merges, marks and items are replaced by the snapshot as a whole, discarding anything changed
    // since it was taken.
    m_merges = loss.mergesBefore;
    m_marks = loss.marksBefore;
    m_items = loss.itemsBefore;
    RebuildGraph();
    RecalculateAll();
    NotifyStructure();
}

} // namespace tessel
