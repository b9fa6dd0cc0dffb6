/*
 * Turns each editing call into a command for the history while recording is on; otherwise it makes
 * the change straight in the report and clears the history, whose steps would no longer match it.
 * Cell edits go through ChangeCells and CCellsCommand, and insertions and deletions go through
 * CStructureCommand. Settings go through CPropertyCommand, with the old value read at call time.
 * Splits and whole replacements go through CSnapshotCommand. BeginStep and EndStep group commands
 * in the history and, when not recording, hold recalculation from the outermost BeginStep to its
 * EndStep.
 */
#include "outside/tessel/history/ReportEditor.h"

#include "outside/tessel/history/CellsCommand.h"
#include "outside/tessel/history/PropertyCommand.h"
#include "outside/tessel/history/RepeatRowsCommand.h"
#include "outside/tessel/history/SnapshotCommand.h"
#include "outside/tessel/history/StructureCommand.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>

namespace tessel {

CReportEditor::CReportEditor(CReport& report)
    : m_report(report)
{
}

bool CReportEditor::Run(std::unique_ptr<CCommand> command)
{
    // A null or refused command changes nothing and leaves the history as it was, in both
    // branches.
    if (m_recording)
        return m_history.Run(m_report, std::move(command));
    if (!command || !command->Apply(m_report))
        return false;
    m_history.Clear();
    return true;
}

void CReportEditor::SetRecording(bool recording)
{
    m_recording = recording;
    // Stopping recording drops every recorded step, since unrecorded changes will follow them.
    if (!recording)
        m_history.Clear();
    // Recorded changes recalculate at once; unrecorded ones wait for the
    // open step's end.
    if (recording)
        m_report.ReleaseRecalculation();
    else if (m_history.InStep())
        m_report.HoldRecalculation();
}

void CReportEditor::BeginStep()
{
    // Read before BeginStep, after which InStep is always true.
    const bool outermost = !m_history.InStep();
    m_history.BeginStep();
    if (outermost && !m_recording)
        m_report.HoldRecalculation();
}

void CReportEditor::EndStep()
{
    m_history.EndStep();
    // Released only when the outermost step closes.
    if (!m_history.InStep())
        m_report.ReleaseRecalculation();
}

// --- cells ---------------------------------------------------------------

bool CReportEditor::ChangeCells(const CellRange& range, const std::function<void(Cell&)>& change)
{
    if (!m_recording) {
        // Without a command: it would copy the cells before and after.
        if (!m_report.ChangeCells(range, change))
            return false;
        // The report changed outside any command, so the recorded steps must not be undone or
        // redone.
        m_history.Clear();
        return true;
    }
    return Run(std::make_unique<CCellsCommand>(range, change));
}

bool CReportEditor::SetTexts(int row, int col, int step, const std::vector<std::vector<std::string>>& lines)
{
    if (!m_recording) {
        if (!m_report.SetTexts(row, col, step, lines))
            return false;
        m_history.Clear();
        return true;
    }
    // The block is as wide as the longest line; a shorter line leaves the cells past its end
    // unchanged.
    size_t width = 0;
    for (const std::vector<std::string>& line : lines)
        width = std::max(width, line.size());
    // The row of the last line, computed in long long so that a large count or step cannot
    // overflow. For example, row 3 with four lines and step 2 gives rows 3, 5, 7 and 9.
    const long long last = static_cast<long long>(row) + static_cast<long long>(lines.size()) * step - step;
    // An empty list does nothing and counts as success; any other block that does not fit is
    // refused.
    if (lines.empty() || width == 0 || row < 1 || col < 1 || step < 1 || last > m_report.Rows()
        || static_cast<long long>(col) + static_cast<long long>(width) - 1 > m_report.Cols())
        return lines.empty();
    // The command keeps the cells before and after: it visits the block's
    // cells row by row, left to right.
    const CellRange range { row, col, static_cast<int>(last), col + static_cast<int>(width) - 1 };
    long long visited = 0;
    return ChangeCells(range, [&](Cell& cell) {
        // With width 3 and step 2, the cell visited when visited is 7 has offset 2 and index 1, so
        // it gets lines[1][1]. Odd offsets are the skipped rows.
        const long long offset = visited / static_cast<long long>(width);
        const size_t index = static_cast<size_t>(visited % static_cast<long long>(width));
        ++visited;
        if (offset % step != 0)
            return;
        const std::vector<std::string>& cells = lines[static_cast<size_t>(offset / step)];
        if (index < cells.size())
            cell.text = cells[index];
    });
}

bool CReportEditor::SetCell(int row, int col, const Cell& cell)
{
    // Cells outside the report are refused before any command is built.
    if (!m_report.IsInside(row, col))
        return false;
    return ChangeCells(CellRange::Single(row, col), [cell](Cell& c) { c = cell; });
}

bool CReportEditor::SetText(int row, int col, std::string_view text)
{
    if (!m_report.IsInside(row, col))
        return false;
    return ChangeCells(CellRange::Single(row, col), [t = std::string(text)](Cell& c) { c.WriteText(t); });
}

bool CReportEditor::SetFormula(int row, int col, std::string_view formula)
{
    if (!m_report.IsInside(row, col))
        return false;
    // Only one leading "=" is dropped.
    if (!formula.empty() && formula.front() == '=')
        formula.remove_prefix(1);
    return ChangeCells(CellRange::Single(row, col), [f = std::string(formula)](Cell& c) {
        c.formula = f;
        c.showsText = false;
    });
}

bool CReportEditor::SetInput(int row, int col, std::string_view input)
{
    if (!m_report.IsInside(row, col))
        return false;
    return ChangeCells(CellRange::Single(row, col), [in = std::string(input)](Cell& c) {
        // A leading "=" makes the rest the formula and leaves the cell's text alone; other input
        // clears the formula and is stored as the text, as written.
        if (!in.empty() && in.front() == '=') {
            c.formula = in.substr(1);
        } else {
            c.formula.clear();
            c.text = in;
        }
    });
}

// --- structure -----------------------------------------------------------

bool CReportEditor::InsertRows(int at, int count)
{
    // A count below 1 becomes 0; the deletions below pass the count negated, which is how
    // StructureShift counts a deletion.
    return Run(std::make_unique<CStructureCommand>(Axis::Rows, at, count < 1 ? 0 : count));
}

bool CReportEditor::RepeatRows(int first, int last, int times)
{
    return Run(std::make_unique<CRepeatRowsCommand>(first, last, times));
}

bool CReportEditor::InsertCols(int at, int count)
{
    return Run(std::make_unique<CStructureCommand>(Axis::Columns, at, count < 1 ? 0 : count));
}

bool CReportEditor::DeleteRows(int at, int count)
{
    return Run(std::make_unique<CStructureCommand>(Axis::Rows, at, count < 1 ? 0 : -count));
}

bool CReportEditor::DeleteCols(int at, int count)
{
    return Run(std::make_unique<CStructureCommand>(Axis::Columns, at, count < 1 ? 0 : -count));
}

int CReportEditor::AppendRow()
{
    // Returns the new row's number, which is the new row count, or 0 when the insertion is
    // refused.
    return InsertRows(m_report.Rows() + 1) ? m_report.Rows() : 0;
}

int CReportEditor::AppendCol()
{
    return InsertCols(m_report.Cols() + 1) ? m_report.Cols() : 0;
}

bool CReportEditor::SetRowCount(int rows)
{
    int now = m_report.Rows();
    if (rows == now)
        return rows >= 1;
    // Shrinking deletes from row rows+1 to the end, so going from 10 rows to 7 deletes 3 rows at
    // row 8. A count below one row is refused.
    return rows > now ? InsertRows(now + 1, rows - now) : (rows >= 1 && DeleteRows(rows + 1, now - rows));
}

bool CReportEditor::SetColCount(int cols)
{
    int now = m_report.Cols();
    if (cols == now)
        return cols >= 1;
    return cols > now ? InsertCols(now + 1, cols - now) : (cols >= 1 && DeleteCols(cols + 1, now - cols));
}

bool CReportEditor::Merge(const CellRange& range)
{
    // Revert dissolves the merge by its top-left cell.
    return Run(std::make_unique<CPropertyCommand>([range](CReport& r) { return r.Merge(range); },
        [range](CReport& r) { return r.Unmerge(range.top, range.left); }));
}

bool CReportEditor::Unmerge(int row, int col)
{
    CellRange merge = m_report.MergeAt(row, col);
    // Only the top-left cell of a merge names it. The whole range is kept so that revert can merge
    // it again.
    if (merge.IsEmpty() || merge.top != row || merge.left != col)
        return false;
    return Run(std::make_unique<CPropertyCommand>([merge](CReport& r) { return r.Unmerge(merge.top, merge.left); },
        [merge](CReport& r) { return r.Merge(merge); }));
}

bool CReportEditor::SplitCell(int row, int col)
{
    return Run(std::make_unique<CSnapshotCommand>([row, col](CReport& r) { return r.SplitCell(row, col); }));
}

bool CReportEditor::SetRowHeight(int row, int height)
{
    // The old height is read now, before the command runs, and is restored on revert.
    int old = m_report.RowHeight(row);
    return Run(std::make_unique<CPropertyCommand>(
        [=](CReport& r) { return r.SetRowHeight(row, height); }, [=](CReport& r) { return r.SetRowHeight(row, old); }));
}

bool CReportEditor::SetColWidth(int col, int width)
{
    int old = m_report.ColWidth(col);
    return Run(std::make_unique<CPropertyCommand>(
        [=](CReport& r) { return r.SetColWidth(col, width); }, [=](CReport& r) { return r.SetColWidth(col, old); }));
}

// --- report properties ---------------------------------------------------

bool CReportEditor::SetBackColour(COLORREF colour)
{
    COLORREF old = m_report.BackColour();
    return Run(std::make_unique<CPropertyCommand>(
        [=](CReport& r) {
            // The setter returns no result, so this change is never refused.
            r.SetBackColour(colour);
            return true;
        },
        [=](CReport& r) {
            r.SetBackColour(old);
            return true;
        }));
}

bool CReportEditor::SetOptions(std::string_view text)
{
    COptions before = m_report.Options();
    COptions after = before;
    // The text is read into a copy first, so text it refuses records nothing; both whole option
    // sets are kept.
    if (!after.SetOptions(text))
        return false;
    return Run(std::make_unique<CPropertyCommand>(
        [after](CReport& r) {
            r.ReplaceOptions(after);
            return true;
        },
        [before](CReport& r) {
            r.ReplaceOptions(before);
            return true;
        }));
}

bool CReportEditor::SetBindings(std::string xml)
{
    std::string old = m_report.Bindings();
    return Run(std::make_unique<CPropertyCommand>(
        [xml](CReport& r) {
            r.SetBindings(xml);
            return true;
        },
        [old](CReport& r) {
            r.SetBindings(old);
            return true;
        }));
}

bool CReportEditor::ReplaceReport(const CReport& report)
{
    // The copy is shared so that the command's function copies cheaply and does not depend on the
    // caller's report staying alive.
    auto copy = std::make_shared<CReport>(report);
    return Run(std::make_unique<CSnapshotCommand>([copy](CReport& r) {
        r.Replace(*copy);
        return true;
    }));
}

} // namespace tessel
