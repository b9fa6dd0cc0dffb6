#pragma once

// What a save left out because the target format cannot hold it: each kind
// ("pictures", "cell scripts", ...) once, in the order first met, with the
// cells concerned. A save that leaves something out still succeeds; the
// list is what tells the user, so nothing is dropped silently.

#include <string>
#include <vector>

namespace tessel {

class CLeftOut {
public:
    // Cells named in the summary for each kind; the rest are counted.
    static constexpr size_t CellsNamed = 5;

    struct Kind {
        std::string name; // "pictures"
        std::vector<std::string> cells; // "C4"; empty for what belongs to the whole report
        size_t count = 0; // how many cells, when more than are kept
    };

    // Notes one cell of a kind; row 0 notes the kind for the whole report.
    void Add(const std::string& kind, int row = 0, int col = 0);
    bool Empty() const { return m_kinds.empty(); }
    const std::vector<Kind>& Kinds() const { return m_kinds; }
    bool Has(const std::string& kind) const;
    // "Left out of report.xls, which cannot hold them: pictures (A1, C4),
    // cell scripts (B2, B3, B4, B5, B6 and 3 more), binding definitions."
    // Empty when nothing was left out. Read from a file, the list says what
    // was not taken: "Not read from book.xlsx: other sheets, charts (B2)."
    // In the user's language (English or Chinese).
    std::string Summary(const std::string& fileName, bool reading = false) const;

private:
    std::vector<Kind> m_kinds;
};

} // namespace tessel
