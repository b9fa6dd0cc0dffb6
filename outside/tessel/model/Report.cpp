/*
 * Holds a report's cells, sizes, merges, properties and anchored items, keeps formula values
 * current and tells the registered observers about each change. Cell edits go through ChangeCells,
 * SetTexts or ReplaceCells: each stores the cells, updates the dependency graph for every cell
 * whose value may change, recalculates that cell's dependants through Recalculate, and then
 * notifies once with a range grown to cover every formula cell whose value changed. While
 * recalculation is held, Recalculate only collects the changed addresses and ReleaseRecalculation
 * evaluates them in one pass. LoadCell marks the graph stale so that it is rebuilt from all
 * formulas the next time it is needed. Copies and moves carry everything except the observers and
 * the hold.
 */
#include "outside/tessel/model/Report.h"

#include "outside/tessel/formula/Evaluator.h"
#include "outside/tessel/formula/FormulaParser.h"
#include "outside/tessel/model/ReportObserver.h"

#include <algorithm>

namespace tessel {

namespace {

std::string_view WithoutEquals(std::string_view formula)
{
    // Strips only one "=": "==A1" keeps "=A1".
    if (!formula.empty() && formula.front() == '=')
        formula.remove_prefix(1);
    return formula;
}

// Grows `area` to hold a cell.
void Include(CellRange& area, int row, int col)
{
    // A range whose top is 0 counts as unset. For example, starting from {0,0,-1,-1}, the cell
    // (5,3) gives the single cell, and then (2,7) widens the range to top 2, left 3, bottom 5,
    // right 7.
    if (area.IsEmpty() || area.top == 0) {
        area = CellRange::Single(row, col);
        return;
    }
    area.top = std::min(area.top, row);
    area.left = std::min(area.left, col);
    area.bottom = std::max(area.bottom, row);
    area.right = std::max(area.right, col);
}

} // namespace

CReport::CReport(int rows, int cols)
{
    // A size that is not allowed falls back to 30 by 12 instead of failing.
    if (!IsAllowedSize(rows, cols)) {
        rows = DefaultRows;
        cols = DefaultCols;
    }
    m_rowHeights.assign(rows, DefaultRowHeight);
    m_colWidths.assign(cols, DefaultColWidth);
}

CReport::CReport(const CReport& other)
    : m_cells(other.m_cells)
    , m_rowHeights(other.m_rowHeights)
    , m_colWidths(other.m_colWidths)
    , m_merges(other.m_merges)
    , m_marks(other.m_marks)
    , m_items(other.m_items)
    , m_backColour(other.m_backColour)
    , m_options(other.m_options)
    , m_bindings(other.m_bindings)
    , m_graph(other.m_graph)
    , m_graphStale(other.m_graphStale)
{
    // A new copy is never held, so formulas the other report had held back are recalculated here
    // right away; since the copy has no observers yet, nobody is told.
    TakeHeldRecalculation(other.m_recalcPendingAll || !other.m_recalcPending.empty());
}

CReport& CReport::operator=(const CReport& other)
{
    if (this != &other) {
        m_cells = other.m_cells;
        m_rowHeights = other.m_rowHeights;
        m_colWidths = other.m_colWidths;
        m_merges = other.m_merges;
        m_marks = other.m_marks;
        m_items = other.m_items;
        m_backColour = other.m_backColour;
        m_options = other.m_options;
        m_bindings = other.m_bindings;
        m_graph = other.m_graph;
        m_graphStale = other.m_graphStale;
        // This report keeps its own hold state; only the pending lists are reset from it.
        TakeHeldRecalculation(other.m_recalcPendingAll || !other.m_recalcPending.empty());
    }
    return *this;
}

CReport::CReport(CReport&& other) noexcept
    : m_cells(std::move(other.m_cells))
    , m_rowHeights(std::move(other.m_rowHeights))
    , m_colWidths(std::move(other.m_colWidths))
    , m_merges(std::move(other.m_merges))
    , m_marks(std::move(other.m_marks))
    , m_items(std::move(other.m_items))
    , m_backColour(other.m_backColour)
    , m_options(std::move(other.m_options))
    , m_bindings(std::move(other.m_bindings))
    , m_graph(std::move(other.m_graph))
    , m_graphStale(other.m_graphStale)
{
    // The source's pending fields are not moved, so they can still be read here.
    TakeHeldRecalculation(other.m_recalcPendingAll || !other.m_recalcPending.empty());
}

CReport& CReport::operator=(CReport&& other) noexcept
{
    if (this != &other) {
        m_cells = std::move(other.m_cells);
        m_rowHeights = std::move(other.m_rowHeights);
        m_colWidths = std::move(other.m_colWidths);
        m_merges = std::move(other.m_merges);
        m_marks = std::move(other.m_marks);
        m_items = std::move(other.m_items);
        m_backColour = other.m_backColour;
        m_options = std::move(other.m_options);
        m_bindings = std::move(other.m_bindings);
        m_graph = std::move(other.m_graph);
        m_graphStale = other.m_graphStale;
        TakeHeldRecalculation(other.m_recalcPendingAll || !other.m_recalcPending.empty());
    }
    return *this;
}

bool CReport::IsAllowedSize(long long rows, long long cols)
{
    // The product is computed in long long because 1,000,000 * 16,384 would overflow int; allowed
    // sizes are further limited to 20,000,000 cells.
    return rows >= 1 && cols >= 1 && rows <= MaxRows && cols <= MaxCols && rows * cols <= MaxCells;
}

// --- cells -------------------------------------------------------------

Cell CReport::CellAt(int row, int col) const
{
    return IsInside(row, col) ? m_cells.Get(row, col) : Cell {};
}

void CReport::UpdateFormula(int row, int col)
{
    // Updating a single cell is skipped because RebuildGraph will read every formula anyway.
    if (m_graphStale)
        return; // rebuilt whole before it is next used
    if (const std::string* formula = m_cells.FormulaAt(row, col))
        m_graph.SetPrecedents({ row, col }, CFormulaParser::References(*formula));
    else
        m_graph.Remove({ row, col });
}

bool CReport::SetCell(int row, int col, const Cell& cell)
{
    return ChangeCell(row, col, [&](Cell& c) { c = cell; });
}

bool CReport::ChangeCell(int row, int col, const std::function<void(Cell&)>& change)
{
    return ChangeCells(CellRange::Single(row, col), change);
}

bool CReport::ChangeCells(const CellRange& range, const std::function<void(Cell&)>& change)
{
    // Clipped to the report on every side. After clipping, a range of 1000 rows by 2001 columns
    // (2,001,000 cells) is refused.
    CellRange clipped { std::max(range.top, 1), std::max(range.left, 1), std::min(range.bottom, Rows()),
        std::min(range.right, Cols()) };
    if (clipped.IsEmpty() || static_cast<long long>(clipped.RowCount()) * clipped.ColCount() > MaxCellsPerChange)
        return false;
    std::vector<CellAddress> changed;
    for (int row = clipped.top; row <= clipped.bottom; ++row) {
        for (int col = clipped.left; col <= clipped.right; ++col) {
            // Works on a copy, then stores it, because the store does not hold Cell objects that
            // could be edited in place.
            Cell cell = CellAt(row, col);
            std::string oldFormula = cell.formula;
            std::string oldText = cell.text;
            change(cell);
            std::string_view formula = WithoutEquals(cell.formula);
            if (formula.size() != cell.formula.size())
                cell.formula = std::string(formula);
            // A formula cell's value does not depend on its own text.
            if (!cell.HasFormula() || cell.formula != oldFormula)
                cell.showsText = false;
            // Editing the text of a formula cell leaves its value alone, so no recalculation is
            // needed for it.
            bool valueMayChange = cell.formula != oldFormula || (cell.text != oldText && !cell.HasFormula());
            StoreCell(row, col, cell);
            if (valueMayChange) {
                UpdateFormula(row, col);
                changed.push_back({ row, col });
            }
        }
    }
    // Starts with the edited cells and grows to include any recalculated formula cell outside
    // them. Observers are notified even when no value changed.
    CellRange touched = clipped;
    if (!changed.empty())
        Recalculate(changed, touched);
    NotifyCells(touched);
    return true;
}

bool CReport::SetTexts(int row, int col, int step, const std::vector<std::vector<std::string>>& lines)
{
    if (lines.empty())
        return true;
    size_t width = 0;
    for (const std::vector<std::string>& line : lines)
        width = std::max(width, line.size());
    // Computed in long long so that row + (n-1) * step cannot overflow. For example, row 2 with 3
    // lines and step 4 writes rows 2, 6 and 10, so last is 10.
    const long long last = static_cast<long long>(row) + static_cast<long long>(lines.size() - 1) * step;
    const CellRange range { row, col, static_cast<int>(std::min<long long>(last, Rows())),
        static_cast<int>(
            std::min<long long>(static_cast<long long>(col) + static_cast<long long>(width) - 1, Cols())) };
    // The widest line sets the block's width; cells beyond the end of a shorter line are left as
    // they are.
    if (row < 1 || col < 1 || step < 1 || width == 0 || last > Rows()
        || static_cast<long long>(col) + static_cast<long long>(width) - 1 > Cols()
        || static_cast<long long>(range.RowCount()) * range.ColCount() > MaxCellsPerChange)
        return false;
    // Only the texts change: a formula cell keeps its formula, its value and
    // what it shows, so only plain cells whose text changed are recalculated
    // from (ChangeCells would find the same).
    std::vector<CellAddress> changed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = row + static_cast<int>(i) * step;
        for (size_t j = 0; j < lines[i].size(); ++j) {
            bool recalculate = false;
            // The store reports through `recalculate` whether the cell's value may have changed.
            m_cells.SetText(r, col + static_cast<int>(j), lines[i][j], recalculate);
            if (recalculate)
                changed.push_back({ r, col + static_cast<int>(j) });
        }
    }
    CellRange touched = range;
    if (!changed.empty())
        Recalculate(changed, touched);
    NotifyCells(touched);
    return true;
}

void CReport::ReplaceCells(const CellRange& range, const std::vector<std::pair<CellAddress, Cell>>& cells)
{
    std::vector<CellAddress> changed;
    // Fills `changed` with the addresses it erased, so the dependants of removed cells are
    // recalculated along with those of the stored ones.
    m_cells.EraseIn(range, changed);
    for (const auto& [address, cell] : cells) {
        if (IsInside(address.row, address.col))
            StoreCell(address.row, address.col, cell);
    }
    for (const auto& [address, cell] : cells)
        changed.push_back(address);
    // Each erased or stored address gets its graph entry refreshed before the recalculation that
    // uses it.
    for (CellAddress a : changed)
        UpdateFormula(a.row, a.col);
    CellRange touched = range;
    Recalculate(changed, touched);
    NotifyCells(touched);
}

std::vector<std::pair<CellAddress, Cell>> CReport::CellsIn(const CellRange& range) const
{
    std::vector<std::pair<CellAddress, Cell>> cells;
    // Only the bottom and right edges are clipped here.
    CellRange inside { range.top, range.left, std::min(range.bottom, Rows()), std::min(range.right, Cols()) };
    m_cells.ForEachIn(inside, [&](int row, int col, const Cell& cell) { cells.push_back({ { row, col }, cell }); });
    return cells;
}

bool CReport::LoadCell(int row, int col, const Cell& cell)
{
    if (!IsInside(row, col))
        return false;
    StoreCell(row, col, cell);
    // No recalculation and no notification; the graph is rebuilt from all formulas when it is next
    // needed.
    m_graphStale = true;
    return true;
}

bool CReport::SetText(int row, int col, std::string_view text)
{
    return ChangeCell(row, col, [&](Cell& c) { c.WriteText(text); });
}

bool CReport::SetFormula(int row, int col, std::string_view formula)
{
    return ChangeCell(row, col, [&](Cell& c) {
        c.formula = std::string(WithoutEquals(formula));
        c.showsText = false;
    });
}

bool CReport::SetInput(int row, int col, std::string_view input)
{
    return ChangeCell(row, col, [&](Cell& c) {
        // "=A1+1" sets the formula "A1+1" and keeps the old text; any other input replaces the
        // text and drops the formula.
        if (!input.empty() && input.front() == '=') {
            c.formula = std::string(input.substr(1));
        } else {
            c.formula.clear();
            c.text = std::string(input);
        }
    });
}

std::string CReport::DisplayText(int row, int col) const
{
    return IsInside(row, col) ? m_cells.DisplayText(row, col) : std::string();
}

Value CReport::ValueAt(int row, int col) const
{
    return IsInside(row, col) ? m_cells.ValueAt(row, col) : Value::Empty();
}

void CReport::ForEachCell(const std::function<void(int, int, const Cell&)>& visit) const
{
    m_cells.ForEach(visit);
}

// --- formulas ----------------------------------------------------------

Value CReport::EvaluateCell(int row, int col) const
{
    // A cell without a formula is evaluated as empty formula text.
    const std::string* formula = m_cells.FormulaAt(row, col);
    return CEvaluator::Evaluate(
        formula ? std::string_view(*formula) : std::string_view(), [this](int r, int c) { return ValueAt(r, c); });
}

double CReport::Evaluate(std::string_view formula) const
{
    Value value = CEvaluator::Evaluate(WithoutEquals(formula), [this](int r, int c) { return ValueAt(r, c); });
    // Text, error and empty results all give 0.
    return value.kind == ValueKind::Number ? value.number : 0;
}

void CReport::Recalculate(const std::vector<CellAddress>& changed, CellRange& touched)
{
    if (m_recalcHeld) {
        // Past this many cells, recalculating every formula once is cheaper
        // than keeping the list.
        constexpr size_t MaxPending = 1 << 16;
        // Once the pending state is "all", further addresses are not listed, because everything
        // will be recalculated on release.
        if (!m_recalcPendingAll) {
            m_recalcPending.insert(m_recalcPending.end(), changed.begin(), changed.end());
            if (m_recalcPending.size() > MaxPending) {
                m_recalcPendingAll = true;
                m_recalcPending = {};
            }
        }
        return;
    }
    if (m_graphStale)
        RebuildGraph();
    // Only the dependants of the changed cells are evaluated, in the order the graph returns.
    EvaluateInOrder(m_graph.Dependants(changed), &touched);
}

void CReport::RecalculateAll()
{
    if (m_recalcHeld) {
        // Also what structure changes call: the listed cells may have moved.
        m_recalcPendingAll = true;
        m_recalcPending = {};
        return;
    }
    if (m_graphStale)
        RebuildGraph();
    // Passes no range, so no cells are reported; callers notify for themselves.
    EvaluateInOrder(m_graph.All(), nullptr);
}

void CReport::EvaluateInOrder(const RecalcOrder& order, CellRange* touched)
{
    // Cells in a cycle get CycleError without being evaluated. Only cells whose stored value
    // actually changed widen the range.
    for (CellAddress a : order.cyclic) {
        if (m_cells.SetValue(a.row, a.col, Value::Error(CycleError)) && touched)
            Include(*touched, a.row, a.col);
    }
    for (CellAddress a : order.order) {
        if (m_cells.SetValue(a.row, a.col, EvaluateCell(a.row, a.col)) && touched)
            Include(*touched, a.row, a.col);
    }
}

void CReport::HoldRecalculation()
{
    m_recalcHeld = true;
}

void CReport::ReleaseRecalculation()
{
    // A release without a hold does nothing, so extra releases do no harm.
    if (!m_recalcHeld)
        return;
    m_recalcHeld = false;
    if (!m_recalcPendingAll && m_recalcPending.empty())
        return;
    if (m_graphStale)
        RebuildGraph();
    // Starts unset; Include replaces it on the first changed cell, and observers hear nothing if
    // no formula value changed.
    CellRange touched { 0, 0, -1, -1 };
    EvaluateInOrder(m_recalcPendingAll ? m_graph.All() : m_graph.Dependants(m_recalcPending), &touched);
    m_recalcPendingAll = false;
    m_recalcPending = {};
    if (!touched.IsEmpty())
        NotifyCells(touched);
}

void CReport::TakeHeldRecalculation(bool otherPending)
{
    // The cells listed before belong to the report replaced.
    m_recalcPending = {};
    // While held, everything is recalculated at release, because the listed addresses referred to
    // the content that was replaced. When not held, recalculation happens now only if the other
    // report had work pending.
    m_recalcPendingAll = m_recalcHeld;
    if (otherPending && !m_recalcHeld)
        RecalculateAll();
}

void CReport::RebuildGraph()
{
    m_graph.Clear();
    m_graphStale = false;
    m_cells.ForEachFormula([this](int row, int col, const std::string& formula) {
        m_graph.SetPrecedents({ row, col }, CFormulaParser::References(formula));
    });
}

// --- sizes -------------------------------------------------------------

int CReport::RowHeight(int row) const
{
    // A position outside the report reads as 0, the same as a hidden row.
    return row >= 1 && row <= Rows() ? m_rowHeights[row - 1] : 0;
}

int CReport::ColWidth(int col) const
{
    return col >= 1 && col <= Cols() ? m_colWidths[col - 1] : 0;
}

bool CReport::SetRowHeight(int row, int height)
{
    // A height of 0 is accepted and hides the row.
    if (row < 1 || row > Rows() || height < 0 || height > MaxSize)
        return false;
    m_rowHeights[row - 1] = height;
    NotifySizes();
    return true;
}

bool CReport::SetColWidth(int col, int width)
{
    if (col < 1 || col > Cols() || width < 0 || width > MaxSize)
        return false;
    m_colWidths[col - 1] = width;
    NotifySizes();
    return true;
}

// --- report properties -------------------------------------------------

void CReport::SetBackColour(COLORREF colour)
{
    m_backColour = colour;
    NotifyProperties();
}

bool CReport::SetOptions(std::string_view text)
{
    bool changed = m_options.SetOptions(text);
    // Observers are told only when an option actually changed.
    if (changed)
        NotifyProperties();
    return changed;
}

void CReport::ReplaceOptions(const COptions& options)
{
    m_options = options;
    NotifyProperties();
}

void CReport::SetBindings(std::string xml)
{
    m_bindings = std::move(xml);
    NotifyProperties();
}

bool CReport::AddItem(const AnchoredItem& item)
{
    // Items need an anchor inside the report and a non-empty kind; only the anchor cell's area is
    // repainted.
    if (!IsInside(item.row, item.col) || item.kind.empty())
        return false;
    m_items.push_back(item);
    NotifyCells(AreaAt(item.row, item.col));
    return true;
}

void CReport::ReplaceItems(std::vector<AnchoredItem> items)
{
    m_items = std::move(items);
    NotifyStructure();
}

void CReport::AddMark(const RangeMark& mark)
{
    m_marks.push_back(mark);
    NotifyProperties();
}

void CReport::ClearMarks()
{
    // Clearing with no marks sends no notification.
    if (m_marks.empty())
        return;
    m_marks.clear();
    NotifyProperties();
}

// --- whole report ------------------------------------------------------

void CReport::Replace(const CReport& other)
{
    // Observers are notified even when a report is replaced with itself.
    if (this != &other)
        *this = other;
    NotifyStructure();
    NotifySizes();
    NotifyProperties();
}

void CReport::Replace(CReport&& other)
{
    if (this != &other)
        *this = std::move(other);
    NotifyStructure();
    NotifySizes();
    NotifyProperties();
}

bool CReport::SameContent(const CReport& other) const
{
    // Marks, the dependency graph and computed values are ignored; the cell comparison is left to
    // the cell store.
    if (m_rowHeights != other.m_rowHeights || m_colWidths != other.m_colWidths || m_merges != other.m_merges
        || m_items != other.m_items || m_backColour != other.m_backColour || !(m_options == other.m_options)
        || m_bindings != other.m_bindings)
        return false;
    return m_cells.SameContent(other.m_cells);
}

// --- observers ---------------------------------------------------------

void CReport::AddObserver(IReportObserver* observer)
{
    // Null and duplicate observers are ignored, so each observer hears each change at most once.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CReport::RemoveObserver(IReportObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// Observers may add or remove observers while hearing; iterate over a copy.
void CReport::NotifyCells(const CellRange& range)
{
    // Because the copy is taken first, an observer removed during a notification still receives
    // that notification.
    for (IReportObserver* o : std::vector<IReportObserver*>(m_observers))
        o->CellsChanged(range);
}

void CReport::NotifyStructure()
{
    for (IReportObserver* o : std::vector<IReportObserver*>(m_observers))
        o->StructureChanged();
}

void CReport::NotifySizes()
{
    for (IReportObserver* o : std::vector<IReportObserver*>(m_observers))
        o->SizesChanged();
}

void CReport::NotifyProperties()
{
    for (IReportObserver* o : std::vector<IReportObserver*>(m_observers))
        o->PropertiesChanged();
}

} // namespace tessel
