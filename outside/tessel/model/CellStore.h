#pragma once

// The stored (non-blank) cells of a report, kept compact: each row is one
// array of small records sorted by column, so a cell costs twenty bytes plus
// what it holds beyond the common case. A record holds the cell's column,
// the index of its format in a shared style table, its text as a reference
// into a text pool (short texts inside the reference), and the index of a
// side record for the rarer fields (formula and its value, type, alias, URL,
// script, read-only), 0 when it has none.
//
// Cells go in and come out as Cell values; nothing outside sees the records.
// Rows and columns are 1-based; the store does not know the report's size.

#include "outside/tessel/base/CellRange.h"
#include "outside/tessel/formula/Value.h"
#include "outside/tessel/model/Cell.h"
#include "outside/tessel/model/StyleTable.h"
#include "outside/tessel/model/TextPool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class CCellStore {
public:
    // A blank Cell when nothing is stored there.
    Cell Get(int row, int col) const;
    // Stores the cell; a blank one is removed.
    void Set(int row, int col, const Cell& cell);
    bool Erase(int row, int col);
    // Sets only the text of a cell (a blank one is made; one left blank is
    // removed). `recalculate` tells whether what formulas read of it may
    // have changed: its text changed and it has no formula.
    void SetText(int row, int col, std::string_view text, bool& recalculate);
    // Removes the cells of `range`, adding their positions to `erased`.
    void EraseIn(const CellRange& range, std::vector<CellAddress>& erased);
    void Clear();
    size_t Count() const { return m_count; }

    // Visits the stored cells in row-major order. The Cell is the visitor's
    // only while the call lasts.
    void ForEach(const std::function<void(int row, int col, const Cell& cell)>& visit) const;
    void ForEachIn(const CellRange& range, const std::function<void(int row, int col, const Cell& cell)>& visit) const;

    // --- what formulas need, without making whole cells ----------------------
    // The cell's formula, or null when it has none. Valid until the next change.
    const std::string* FormulaAt(int row, int col) const;
    void ForEachFormula(const std::function<void(int row, int col, const std::string& formula)>& visit) const;
    // Lets `rewrite` change every formula in place (an empty result is kept
    // as it is: the caller rewrites references, it never removes formulas).
    void RewriteFormulas(const std::function<void(int row, int col, std::string& formula)>& rewrite);
    // What formulas see for a cell: its value when it has a formula, else its
    // text read as a number where it is one.
    Value ValueAt(int row, int col) const;
    // What the cell shows (CReport::DisplayText).
    std::string DisplayText(int row, int col) const;
    // Stores a formula cell's computed value as Cell::SetValue does; false
    // when the cell has no formula.
    bool SetValue(int row, int col, Value computed);

    // Moves every cell to the position `place` gives it (rows and columns
    // must keep their order); cells for which it answers false are dropped.
    void Move(const std::function<bool(int& row, int& col)>& place);

    // True when both hold the same cells with the same content (computed
    // values aside).
    bool SameContent(const CCellStore& other) const;

private:
    struct Record {
        int32_t col = 0;
        uint32_t style = 0;
        TextRef text;
        uint32_t extra = 0; // index + 1 into m_extras; 0: none
    };
    struct Extra {
        std::string formula;
        std::string type;
        std::string alias;
        std::string url;
        std::string script;
        Value value;
        bool readOnly = false;
        bool showsText = false;
    };
    using Row = std::vector<Record>;

    const Record* Find(int row, int col) const;
    Record* Find(int row, int col);
    // The cell's record, made (blank) when there is none.
    Record& Place(int row, int col);
    void Fill(const Record& record, Cell& cell) const;
    void Store(Record& record, const Cell& cell);
    void Drop(const Record& record);
    uint32_t NewExtra();
    bool SameRecord(const Record& mine, const CCellStore& other, const Record& theirs) const;
    void CompactTexts();

    std::vector<Row> m_rows; // index row - 1; may be shorter than the report
    std::vector<Extra> m_extras;
    std::vector<uint32_t> m_freeExtras;
    CStyleTable m_styles;
    CTextPool m_texts;
    size_t m_count = 0;
};

} // namespace tessel
