/*
 * Keeps non-blank cells as per-row arrays of small records sorted by column, with texts in a
 * shared pool, formats interned in a style table and rare fields in side records recycled through
 * a free list. Fill builds a Cell from a record on read and Store breaks one into a record on
 * write, while Find, Place and Erase locate records by binary search within a row. Drop releases a
 * record's text and side record but leaves removing the record from its row to the caller. A write
 * that leaves the pool wasteful enough triggers a compaction that rebuilds it from the live texts.
 */
#include "outside/tessel/model/CellStore.h"

#include <algorithm>

namespace tessel {

namespace {

// Waste in the text pool that makes a change copy the live texts anew.
constexpr size_t CompactAfterWaste = size_t { 32 } << 20;

// The computed value and showsText are not checked: they matter only with a formula, and Store
// clears them otherwise.
bool NeedsExtra(const Cell& cell)
{
    return !cell.formula.empty() || !cell.type.empty() || !cell.alias.empty() || !cell.url.empty()
        || !cell.script.empty() || cell.readOnly;
}

} // namespace

// Rows past the end of m_rows hold nothing, and rows below 1 are never stored, so both give null;
// within a row the column is found by binary search, which relies on the row staying sorted.
const CCellStore::Record* CCellStore::Find(int row, int col) const
{
    if (row < 1 || static_cast<size_t>(row) > m_rows.size())
        return nullptr;
    const Row& records = m_rows[static_cast<size_t>(row) - 1];
    auto found
        = std::lower_bound(records.begin(), records.end(), col, [](const Record& r, int c) { return r.col < c; });
    return found != records.end() && found->col == col ? &*found : nullptr;
}

// Delegates to the const lookup; the store is non-const here, so the record may be handed back
// mutable.
CCellStore::Record* CCellStore::Find(int row, int col)
{
    return const_cast<Record*>(static_cast<const CCellStore*>(this)->Find(row, col));
}

// Every field of `cell` is overwritten, so a Cell reused across records (as in ForEach) carries
// nothing over from the previous one; with no side record the rare fields are reset to their
// defaults.
void CCellStore::Fill(const Record& record, Cell& cell) const
{
    cell.text.assign(m_texts.View(record.text));
    cell.format = m_styles.At(record.style);
    if (record.extra == 0) {
        cell.formula.clear();
        cell.type.clear();
        cell.alias.clear();
        cell.url.clear();
        cell.script.clear();
        cell.readOnly = false;
        cell.value = Value {};
        cell.showsText = false;
        return;
    }
    const Extra& extra = m_extras[record.extra - 1];
    cell.formula = extra.formula;
    cell.type = extra.type;
    cell.alias = extra.alias;
    cell.url = extra.url;
    cell.script = extra.script;
    cell.readOnly = extra.readOnly;
    cell.value = extra.value;
    cell.showsText = extra.showsText;
}

Cell CCellStore::Get(int row, int col) const
{
    Cell cell;
    if (const Record* record = Find(row, col))
        Fill(*record, cell);
    return cell;
}

// Freed slots are pushed in their index + 1 form, so a popped one is returned as it is; a fresh
// slot on an empty m_extras makes the size 1, and 1 names m_extras[0].
uint32_t CCellStore::NewExtra()
{
    if (!m_freeExtras.empty()) {
        uint32_t index = m_freeExtras.back();
        m_freeExtras.pop_back();
        return index;
    }
    m_extras.emplace_back();
    return static_cast<uint32_t>(m_extras.size());
}

// The text is re-pooled only when it differs, so rewriting the same text adds no waste to the
// pool.
void CCellStore::Store(Record& record, const Cell& cell)
{
    if (m_texts.View(record.text) != cell.text) {
        m_texts.Release(record.text);
        record.text = m_texts.Add(cell.text);
    }
    record.style = m_styles.Intern(cell.format);
    // A side record no longer needed is reset and its slot returned to the free list, keeping
    // extra == 0 for every cell without rare fields.
    if (!NeedsExtra(cell)) {
        if (record.extra != 0) {
            m_extras[record.extra - 1] = Extra {};
            m_freeExtras.push_back(record.extra);
            record.extra = 0;
        }
        return;
    }
    if (record.extra == 0)
        record.extra = NewExtra();
    Extra& extra = m_extras[record.extra - 1];
    extra.formula = cell.formula;
    extra.type = cell.type;
    extra.alias = cell.alias;
    extra.url = cell.url;
    extra.script = cell.script;
    extra.readOnly = cell.readOnly;
    // The value and showsText are kept only for formula cells, matching ValueAt and DisplayText,
    // which read them only when a formula is present.
    extra.value = cell.HasFormula() ? cell.value : Value {};
    extra.showsText = cell.HasFormula() && cell.showsText;
}

// The record stays in its row: Erase and EraseIn remove it afterwards, and Move marks it with
// column 0. m_count drops here for all of them.
void CCellStore::Drop(const Record& record)
{
    m_texts.Release(record.text);
    if (record.extra != 0) {
        m_extras[record.extra - 1] = Extra {};
        m_freeExtras.push_back(record.extra);
    }
    --m_count;
}

// Callers have checked row >= 1; m_rows grows with empty rows to reach `row`, and a new record
// goes in at its sorted position with default text, style 0 and no side record.
CCellStore::Record& CCellStore::Place(int row, int col)
{
    if (static_cast<size_t>(row) > m_rows.size())
        m_rows.resize(static_cast<size_t>(row));
    Row& records = m_rows[static_cast<size_t>(row) - 1];
    auto at = std::lower_bound(records.begin(), records.end(), col, [](const Record& r, int c) { return r.col < c; });
    if (at == records.end() || at->col != col) {
        if (records.size() == records.capacity()) {
            // Grow by a quarter rather than double: most rows are short and
            // many, and doubling would leave a third of the memory unused.
            const size_t offset = static_cast<size_t>(at - records.begin());
            // For 8 records this reserves room for 12; for 40, room for 50.
            records.reserve(records.size() + std::max<size_t>(4, records.size() / 4));
            // reserve may reallocate the array, so the insertion point is taken again from its
            // offset.
            at = records.begin() + static_cast<std::ptrdiff_t>(offset);
        }
        Record added;
        added.col = col;
        at = records.insert(at, added);
        ++m_count;
    }
    return *at;
}

// Positions below 1 are ignored, and a blank cell is erased rather than stored, so no stored
// record is ever blank.
void CCellStore::Set(int row, int col, const Cell& cell)
{
    if (row < 1 || col < 1)
        return;
    if (cell.IsBlank()) {
        Erase(row, col);
        return;
    }
    Store(Place(row, col), cell);
    // Both tests must hold: with 32 MiB as the threshold, 40 MiB of waste beside 100 MiB of live
    // text does not compact, which keeps a large pool from being copied on each change.
    if (m_texts.WasteBytes() > CompactAfterWaste && m_texts.WasteBytes() > m_texts.LiveBytes())
        CompactTexts();
}

// `recalculate` is cleared first so that every early return reports no change.
void CCellStore::SetText(int row, int col, std::string_view text, bool& recalculate)
{
    recalculate = false;
    if (row < 1 || col < 1)
        return;
    Record* record = Find(row, col);
    if (!record) {
        // A missing cell written with empty text stays absent; any other text makes a blank record
        // to write into.
        if (text.empty())
            return;
        record = &Place(row, col);
    } else if (m_texts.View(record->text) == text) {
        return;
    }
    // Formulas read a formula cell's value, not its text (see ValueAt), so only a text change on a
    // cell without a formula can change what they see.
    recalculate = record->extra == 0 || m_extras[record->extra - 1].formula.empty();
    // Here style 0 with no side record counts as having nothing but text, so an emptied text
    // removes the cell.
    if (text.empty() && record->style == 0 && record->extra == 0) {
        Erase(row, col); // nothing else made it a cell
        return;
    }
    m_texts.Release(record->text);
    record->text = m_texts.Add(text);
    if (m_texts.WasteBytes() > CompactAfterWaste && m_texts.WasteBytes() > m_texts.LiveBytes())
        CompactTexts();
}

// Returns whether a record was there to remove.
bool CCellStore::Erase(int row, int col)
{
    if (row < 1 || static_cast<size_t>(row) > m_rows.size())
        return false;
    Row& records = m_rows[static_cast<size_t>(row) - 1];
    auto at = std::lower_bound(records.begin(), records.end(), col, [](const Record& r, int c) { return r.col < c; });
    if (at == records.end() || at->col != col)
        return false;
    Drop(*at);
    records.erase(at);
    // Swapping with a fresh vector frees the row's capacity, which clearing alone would keep.
    if (records.empty())
        Row().swap(records);
    return true;
}

// The rows are clamped to those stored and to 1 and up; columns need no clamp because no record
// has a column below 1. Positions are appended in row-major order, and each row's span is removed
// in one erase after its records are dropped.
void CCellStore::EraseIn(const CellRange& range, std::vector<CellAddress>& erased)
{
    const int last = std::min(range.bottom, static_cast<int>(m_rows.size()));
    for (int row = std::max(range.top, 1); row <= last; ++row) {
        Row& records = m_rows[static_cast<size_t>(row) - 1];
        auto first = std::lower_bound(
            records.begin(), records.end(), range.left, [](const Record& r, int c) { return r.col < c; });
        auto end = first;
        for (; end != records.end() && end->col <= range.right; ++end) {
            erased.push_back({ row, end->col });
            Drop(*end);
        }
        records.erase(first, end);
        if (records.empty())
            Row().swap(records);
    }
}

// The style table and text pool are reset too, so no index or text reference from before stays
// meaningful.
void CCellStore::Clear()
{
    m_rows.clear();
    m_extras.clear();
    m_freeExtras.clear();
    m_styles = CStyleTable();
    m_texts.Clear();
    m_count = 0;
}

// One Cell is refilled for each record, which is why the visitor may use it only during the call.
void CCellStore::ForEach(const std::function<void(int, int, const Cell&)>& visit) const
{
    Cell cell;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        for (const Record& record : m_rows[index]) {
            Fill(record, cell);
            visit(static_cast<int>(index + 1), record.col, cell);
        }
    }
}

// Uses the same clamping as EraseIn and starts each row at the first column not below range.left.
void CCellStore::ForEachIn(const CellRange& range, const std::function<void(int, int, const Cell&)>& visit) const
{
    Cell cell;
    const int last = std::min(range.bottom, static_cast<int>(m_rows.size()));
    for (int row = std::max(range.top, 1); row <= last; ++row) {
        const Row& records = m_rows[static_cast<size_t>(row) - 1];
        auto at = std::lower_bound(
            records.begin(), records.end(), range.left, [](const Record& r, int c) { return r.col < c; });
        for (; at != records.end() && at->col <= range.right; ++at) {
            Fill(*at, cell);
            visit(row, at->col, cell);
        }
    }
}

// The pointer points into m_extras, so any write that grows m_extras or changes this cell's
// formula invalidates it.
const std::string* CCellStore::FormulaAt(int row, int col) const
{
    const Record* record = Find(row, col);
    if (!record || record->extra == 0)
        return nullptr;
    const std::string& formula = m_extras[record->extra - 1].formula;
    return formula.empty() ? nullptr : &formula;
}

void CCellStore::ForEachFormula(const std::function<void(int, int, const std::string&)>& visit) const
{
    for (size_t index = 0; index < m_rows.size(); ++index) {
        for (const Record& record : m_rows[index]) {
            if (record.extra != 0 && !m_extras[record.extra - 1].formula.empty())
                visit(static_cast<int>(index + 1), record.col, m_extras[record.extra - 1].formula);
        }
    }
}

// Each formula is copied before the call so that an emptied result can be put back; cells without
// a formula are skipped.
void CCellStore::RewriteFormulas(const std::function<void(int, int, std::string&)>& rewrite)
{
    for (size_t index = 0; index < m_rows.size(); ++index) {
        for (const Record& record : m_rows[index]) {
            if (record.extra == 0)
                continue;
            std::string& formula = m_extras[record.extra - 1].formula;
            if (formula.empty())
                continue;
            std::string before = formula;
            rewrite(static_cast<int>(index + 1), record.col, formula);
            if (formula.empty())
                formula = std::move(before);
        }
    }
}

// A formula cell gives its stored value even while it shows written text; otherwise empty text
// gives Empty, text that ReadNumber accepts gives a Number, and any other text gives a Text value.
Value CCellStore::ValueAt(int row, int col) const
{
    const Record* record = Find(row, col);
    if (!record)
        return Value::Empty();
    if (record->extra != 0 && !m_extras[record->extra - 1].formula.empty())
        return m_extras[record->extra - 1].value;
    const std::string_view text = m_texts.View(record->text);
    if (text.empty())
        return Value::Empty();
    double number = 0;
    if (ReadNumber(text, number))
        return Value::Number(number);
    return Value::Text(std::string(text));
}

// A formula cell shows its computed value unless a written text is showing; every other cell shows
// its stored text.
std::string CCellStore::DisplayText(int row, int col) const
{
    const Record* record = Find(row, col);
    if (!record)
        return {};
    if (record->extra != 0) {
        const Extra& extra = m_extras[record->extra - 1];
        if (!extra.formula.empty() && !extra.showsText)
            return extra.value.Display();
    }
    return std::string(m_texts.View(record->text));
}

// Mirrors Cell::SetValue on the side record: a value that differs ends a written text, and a value
// stored again unchanged leaves it showing.
bool CCellStore::SetValue(int row, int col, Value computed)
{
    Record* record = Find(row, col);
    if (!record || record->extra == 0 || m_extras[record->extra - 1].formula.empty())
        return false;
    Extra& extra = m_extras[record->extra - 1];
    if (computed != extra.value)
        extra.showsText = false;
    extra.value = std::move(computed);
    return true;
}

// Column 0 marks a dropped record, since a kept one always has a column of 1 or more. When rows
// are processed in increasing order, deleting row 3 maps row 3 to false and row 5 to 4, so row 5's
// records move whole into moved[3].
void CCellStore::Move(const std::function<bool(int& row, int& col)>& place)
{
    std::vector<Row> moved;
    moved.reserve(m_rows.size());
    for (size_t index = 0; index < m_rows.size(); ++index) {
        Row& records = m_rows[index];
        int target = 0;
        for (Record& record : records) {
            int row = static_cast<int>(index + 1);
            int col = record.col;
            if (!place(row, col) || row < 1 || col < 1) {
                Drop(record);
                record.col = 0;
                continue;
            }
            // Rows keep their order, so a row's cells all land in one row.
            target = row;
            record.col = col;
        }
        records.erase(
            std::remove_if(records.begin(), records.end(), [](const Record& r) { return r.col == 0; }), records.end());
        if (records.empty())
            continue;
        if (static_cast<size_t>(target) > moved.size())
            moved.resize(static_cast<size_t>(target));
        Row& into = moved[static_cast<size_t>(target) - 1];
        if (into.empty()) {
            into = std::move(records);
        } else {
            into.insert(into.end(), records.begin(), records.end());
            std::sort(into.begin(), into.end(), [](const Record& a, const Record& b) { return a.col < b.col; });
        }
    }
    m_rows = std::move(moved);
}

// Texts and formats are compared by content rather than by reference or index, because the two
// stores have their own pools and style tables. The value and showsText are left out.
bool CCellStore::SameRecord(const Record& mine, const CCellStore& other, const Record& theirs) const
{
    if (mine.col != theirs.col || m_texts.View(mine.text) != other.m_texts.View(theirs.text)
        || !(m_styles.At(mine.style) == other.m_styles.At(theirs.style)))
        return false;
    // A record without a side record compares as one whose rare fields are all at their defaults.
    static const Extra none;
    const Extra& a = mine.extra ? m_extras[mine.extra - 1] : none;
    const Extra& b = theirs.extra ? other.m_extras[theirs.extra - 1] : none;
    return a.formula == b.formula && a.type == b.type && a.alias == b.alias && a.url == b.url && a.script == b.script
        && a.readOnly == b.readOnly;
}

// Different counts rule out a match at once. Rows missing at the end of either store compare as
// empty, and records are compared pairwise because both rows are sorted by column.
bool CCellStore::SameContent(const CCellStore& other) const
{
    if (m_count != other.m_count)
        return false;
    const size_t rows = std::max(m_rows.size(), other.m_rows.size());
    static const Row none;
    for (size_t index = 0; index < rows; ++index) {
        const Row& a = index < m_rows.size() ? m_rows[index] : none;
        const Row& b = index < other.m_rows.size() ? other.m_rows[index] : none;
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameRecord(a[i], other, b[i]))
                return false;
        }
    }
    return true;
}

// Every live text is copied into a new pool and each reference is pointed at its copy, so the old
// pool's released space is left behind.
void CCellStore::CompactTexts()
{
    CTextPool fresh;
    for (Row& records : m_rows) {
        for (Record& record : records)
            record.text = fresh.Add(m_texts.View(record.text));
    }
    m_texts = std::move(fresh);
}

} // namespace tessel
