#pragma once

// The report a grid shows: its size, cells, merges, row heights and column
// widths, background colour, options, binding definitions and anchored items
// (pictures, charts). No widgets: the view and the automation surface read
// it and change it, and observers hear about every change.
//
// The report keeps formula values current: changing a cell recalculates the
// formula cells that depend on it, and only those. Changes made here are not
// recorded for undo; CReportEditor (history/) makes the same changes as
// commands that can be undone.
//
// Rows and columns are 1-based. Calls with positions outside the report are
// refused (false, nothing changed) rather than growing it silently.

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/formula/DependencyGraph.h"
#include "outside/tessel/formula/ReferenceShift.h"
#include "outside/tessel/model/AnchoredItem.h"
#include "outside/tessel/model/Cell.h"
#include "outside/tessel/model/CellStore.h"
#include "outside/tessel/model/Options.h"
#include "outside/tessel/model/RangeMark.h"
#include "outside/tessel/model/StructureLoss.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class IReportObserver;

class CReport {
public:
    // Sizes a report may have; files and calls asking for more are refused.
    static constexpr int MaxRows = 1'000'000;
    static constexpr int MaxCols = 16'384;
    static constexpr long long MaxCells = 20'000'000; // rows * cols
    static constexpr int MaxSize = 4096; // pixels, for one row or column
    static constexpr long long MaxCellsPerChange = 2'000'000;
    static constexpr int DefaultRowHeight = 22;
    static constexpr int DefaultColWidth = 80;
    static constexpr int DefaultRows = 30;
    static constexpr int DefaultCols = 12;

    CReport(int rows = DefaultRows, int cols = DefaultCols);
    // Copies carry everything but the observers.
    CReport(const CReport& other);
    CReport& operator=(const CReport& other);
    // Moves carry everything but the observers; each side keeps its own.
    CReport(CReport&& other) noexcept;
    CReport& operator=(CReport&& other) noexcept;

    // --- size -----------------------------------------------------------
    int Rows() const { return static_cast<int>(m_rowHeights.size()); }
    int Cols() const { return static_cast<int>(m_colWidths.size()); }
    bool IsInside(int row, int col) const { return row >= 1 && col >= 1 && row <= Rows() && col <= Cols(); }
    static bool IsAllowedSize(long long rows, long long cols);

    // --- cells ----------------------------------------------------------
    // A copy of the cell at a position (a default cell when nothing is stored
    // there or the position is outside). The cells are kept compactly, not
    // as Cell objects: hold the copy, not a reference into it, across changes.
    Cell CellAt(int row, int col) const;
    // Replaces the whole cell; its computed value is recalculated.
    bool SetCell(int row, int col, const Cell& cell);
    // Edits the cell in place through `change`, then recalculates.
    bool ChangeCell(int row, int col, const std::function<void(Cell&)>& change);
    // Edits every cell of the range (clipped to the report) in place. A range
    // of more than MaxCellsPerChange cells is refused: formatting a whole
    // huge report cell by cell would exhaust memory.
    bool ChangeCells(const CellRange& range, const std::function<void(Cell&)>& change);
    bool SetText(int row, int col, std::string_view text);
    // Sets the texts of a block of cells, keeping all else of them (a
    // formula stays): line i goes to row `row` + i * `step` from column `col`
    // on. One recalculation for the block, as ChangeCells; false, changing
    // nothing, when the block leaves the report or is larger than
    // MaxCellsPerChange.
    bool SetTexts(int row, int col, int step, const std::vector<std::vector<std::string>>& lines);
    // Sets the formula (without "="; a leading "=" is dropped); empty removes it.
    bool SetFormula(int row, int col, std::string_view formula);
    // What a user typed: text starting with "=" becomes the formula, anything
    // else the text (and the formula goes).
    bool SetInput(int row, int col, std::string_view input);
    // What the cell shows: the formula's value when it has one, else its text.
    std::string DisplayText(int row, int col) const;
    // The value formulas see for a cell.
    Value ValueAt(int row, int col) const;
    // The stored (non-blank) cells of a range, row-major.
    std::vector<std::pair<CellAddress, Cell>> CellsIn(const CellRange& range) const;
    // Clears the range and stores the given cells in it (what undo puts back).
    void ReplaceCells(const CellRange& range, const std::vector<std::pair<CellAddress, Cell>>& cells);
    // For readers of files: stores a cell without recalculating or telling
    // observers; call RecalculateAll when every cell is in. False outside.
    bool LoadCell(int row, int col, const Cell& cell);
    // Visits every stored (non-blank) cell in row-major order; the cell
    // passed lasts for the call only.
    void ForEachCell(const std::function<void(int row, int col, const Cell& cell)>& visit) const;
    size_t StoredCellCount() const { return m_cells.Count(); }

    // --- formulas -------------------------------------------------------
    // The value of a formula text over the current cells; 0 for text that is
    // not a formula or gives an error value.
    double Evaluate(std::string_view formula) const;
    // Recomputes every formula (after loading, say).
    void RecalculateAll();
    // Held, changes leave the formulas that depend on them as they were and
    // only note what changed; releasing the hold recalculates once for all of
    // them (every formula after a structure change or a great many cells) and
    // tells the observers which formula cells changed. A program writing a
    // large block piece by piece so pays for a sum under it once, not once
    // per piece. Formula values read while held are those from before it.
    void HoldRecalculation();
    void ReleaseRecalculation();
    bool RecalculationHeld() const { return m_recalcHeld; }

    // --- structure ------------------------------------------------------
    // Inserting moves the rows at and below `at` down (columns: right);
    // `at` may be Rows() + 1 to add at the end. Merges, sizes, formula
    // references, marks and items move with the cells; a merge that spans the
    // insertion point grows.
    bool InsertRows(int at, int count = 1);
    bool InsertCols(int at, int count = 1);
    // Inserts `times` copies of rows first..last right below them: cells
    // (formula references into the rows and below follow each copy), merges
    // inside the rows and heights. Everything below moves down as with
    // InsertRows, and formulas outside the rows whose ranges end on row
    // `last` grow over the copies. Deleting the copies undoes it.
    bool RepeatRows(int first, int last, int times);
    // Deleting refuses to remove every row (column). Merges shrink or go;
    // references to deleted cells become "#REF" in the formula text. `loss`
    // (optional) receives what went, for undo.
    bool DeleteRows(int at, int count = 1, StructureLoss* loss = nullptr);
    bool DeleteCols(int at, int count = 1, StructureLoss* loss = nullptr);
    // Grows or shrinks the report at its end.
    bool SetRowCount(int rows, StructureLoss* loss = nullptr);
    bool SetColCount(int cols, StructureLoss* loss = nullptr);
    // Puts back what a deletion of `loss.sizes.size()` lines at `at` removed
    // (after the lines were inserted again).
    void RestoreLoss(Axis axis, int at, const StructureLoss& loss);

    // --- merges ---------------------------------------------------------
    // A merge covers a rectangle of at least two cells; the top-left cell is
    // the one shown. Refused (false) when the range leaves the report, is a
    // single cell, or overlaps another merge. The covered cells keep their
    // contents (hidden) so that unmerging shows them again.
    bool Merge(const CellRange& range);
    // Dissolves the merge whose top-left cell is (row, col).
    bool Unmerge(int row, int col);
    // The merge covering a cell, or an empty range.
    CellRange MergeAt(int row, int col) const;
    // The cell's own area: its merge, or the cell itself.
    CellRange AreaAt(int row, int col) const;
    const std::vector<CellRange>& Merges() const { return m_merges; }
    // Splits a cell into two columns: a column is inserted after the cell's
    // area, and in every other row the cells there are merged across the
    // old and the new column, so the rest of the report looks as before while
    // this row has one more cell. The new cell takes the split cell's format.
    // A merged cell splits its merge's rows alike. False outside the report or
    // at the column limit.
    bool SplitCell(int row, int col);

    // --- sizes (pixels; 0 hides the row or column) ------------------------
    int RowHeight(int row) const;
    int ColWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColWidth(int col, int width);

    // --- report properties ----------------------------------------------
    COLORREF BackColour() const { return m_backColour; }
    void SetBackColour(COLORREF colour);
    const COptions& Options() const { return m_options; }
    bool SetOptions(std::string_view text);
    void ReplaceOptions(const COptions& options);
    // The binding definitions (alias sets, datasets, post forms) as the XML
    // text the setup component reads and writes (code page 936); "" when none.
    const std::string& Bindings() const { return m_bindings; }
    void SetBindings(std::string xml);

    // --- anchored items (pictures, charts) --------------------------------
    const std::vector<AnchoredItem>& Items() const { return m_items; }
    bool AddItem(const AnchoredItem& item);
    void ReplaceItems(std::vector<AnchoredItem> items);

    // --- marks (not saved, not undone) ----------------------------------
    const std::vector<RangeMark>& Marks() const { return m_marks; }
    void AddMark(const RangeMark& mark);
    void ClearMarks();

    // --- whole report ---------------------------------------------------
    // Takes over another report's contents (a file just read, say); the
    // observers stay and hear StructureChanged.
    void Replace(const CReport& other);
    void Replace(CReport&& other);
    // True when everything the user set is the same (computed values aside).
    bool SameContent(const CReport& other) const;

    // --- observers ------------------------------------------------------
    void AddObserver(IReportObserver* observer);
    void RemoveObserver(IReportObserver* observer);

private:
    void StoreCell(int row, int col, const Cell& cell) { m_cells.Set(row, col, cell); }
    void UpdateFormula(int row, int col);
    void Recalculate(const std::vector<CellAddress>& changed, CellRange& touched);
    void EvaluateInOrder(const RecalcOrder& order, CellRange* touched);
    // After taking over another report's cells: formulas it held back are
    // recalculated now, or at the release when this report holds them too.
    void TakeHeldRecalculation(bool otherPending);
    Value EvaluateCell(int row, int col) const;
    void ShiftStructure(const StructureShift& shift, StructureLoss* loss);
    void RebuildGraph();

    void NotifyCells(const CellRange& range);
    void NotifyStructure();
    void NotifySizes();
    void NotifyProperties();

    CCellStore m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    std::vector<CellRange> m_merges;
    std::vector<RangeMark> m_marks;
    std::vector<AnchoredItem> m_items;
    COLORREF m_backColour = DefaultColour;
    COptions m_options;
    std::string m_bindings;
    CDependencyGraph m_graph;
    // Set while a file is loaded cell by cell: the graph is built once, from
    // all formulas, when it is next needed.
    bool m_graphStale = false;
    // While recalculation is held: the cells changed since, or "all" once a
    // structure change moved them or they became too many to list.
    bool m_recalcHeld = false;
    bool m_recalcPendingAll = false;
    std::vector<CellAddress> m_recalcPending;
    std::vector<IReportObserver*> m_observers;
};

} // namespace tessel
