#pragma once

// The way the view and the automation surface change a report: the same
// changes as CReport offers, each made as a command recorded in the undo
// history. A change that is refused (outside the report, overlapping merge,
// last row) returns false and records nothing.
//
//     tessel::CReport report;
//     tessel::CReportEditor editor(report);
//     {
//         tessel::CEditStep step(editor); // one undo step for a whole call
//         editor.SetText(1, 1, "Total");
//         editor.SetFormula(1, 2, "SUM(B2:B9)");
//     }
//     editor.Undo();

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/history/History.h"
#include "outside/tessel/model/Cell.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessel {

class CReport;

class CReportEditor {
public:
    explicit CReportEditor(CReport& report);

    CReport& Report() { return m_report; }
    const CReport& Report() const { return m_report; }

    // --- cells ----------------------------------------------------------
    bool SetCell(int row, int col, const Cell& cell);
    bool SetText(int row, int col, std::string_view text);
    bool SetFormula(int row, int col, std::string_view formula);
    bool SetInput(int row, int col, std::string_view input);
    // Edits every cell of the range (clipped to the report) as one command:
    // formats, types, read-only flags, clearing.
    bool ChangeCells(const CellRange& range, const std::function<void(Cell&)>& change);
    // CReport::SetTexts as one command.
    bool SetTexts(int row, int col, int step, const std::vector<std::vector<std::string>>& lines);

    // --- structure ------------------------------------------------------
    bool InsertRows(int at, int count = 1);
    bool InsertCols(int at, int count = 1);
    bool RepeatRows(int first, int last, int times);
    bool DeleteRows(int at, int count = 1);
    bool DeleteCols(int at, int count = 1);
    // Add one row (column) at the end; the new count, or 0 when refused.
    int AppendRow();
    int AppendCol();
    bool SetRowCount(int rows);
    bool SetColCount(int cols);
    bool Merge(const CellRange& range);
    bool Unmerge(int row, int col);
    bool SplitCell(int row, int col);
    bool SetRowHeight(int row, int height);
    bool SetColWidth(int col, int width);

    // --- report properties ----------------------------------------------
    bool SetBackColour(COLORREF colour);
    bool SetOptions(std::string_view text);
    bool SetBindings(std::string xml);
    // Replaces the whole report (a file opened, an import); one undo step.
    bool ReplaceReport(const CReport& report);

    // --- history --------------------------------------------------------
    // Runs any command (for changes the list above does not name).
    bool Run(std::unique_ptr<CCommand> command);
    // While changes are not recorded (SetRecording(false)), a step also holds
    // the report's recalculation: formulas are recalculated once when the
    // outermost step ends (CReport::HoldRecalculation).
    void BeginStep();
    void EndStep();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    bool Undo() { return m_history.Undo(m_report); }
    bool Redo() { return m_history.Redo(m_report); }
    // Forgets every step (after a file is opened that the user may not undo, say).
    void ClearHistory() { m_history.Clear(); }
    // Whether changes are recorded as undo steps (they are unless told
    // otherwise). Off, the history is forgotten and every change is made at
    // once with nothing kept to undo it: a report a program builds cell by
    // cell (a fill) holds no second copy of its cells. The report then counts
    // as modified until saved.
    void SetRecording(bool recording);
    bool Recording() const { return m_recording; }
    // The report now matches its file; IsModified tells whether it still does.
    void MarkSaved() { m_history.MarkSaved(); }
    bool IsModified() const { return m_history.IsModified(); }

private:
    CReport& m_report;
    CHistory m_history;
    bool m_recording = true;
};

// Groups every change made while it lives into one undo step.
class CEditStep {
public:
    explicit CEditStep(CReportEditor& editor)
        : m_editor(editor)
    {
        m_editor.BeginStep();
    }
    ~CEditStep() { m_editor.EndStep(); }
    CEditStep(const CEditStep&) = delete;
    CEditStep& operator=(const CEditStep&) = delete;

private:
    CReportEditor& m_editor;
};

} // namespace tessel
