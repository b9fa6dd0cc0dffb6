#pragma once

// Copying and pasting ranges of a report through the desktop's clipboard. A
// copy puts two forms there: the cells' shown values as tab-separated text
// (rows ended by CR LF), which any program pastes, and the range as a small
// report in the grid's own file format, which keeps texts, formulas, formats
// and merges when pasted into a grid. A paste prefers our own form; either
// grows the report when the pasted block reaches past its end. Without a GUI
// application (a script host) there is no clipboard and every call fails.

#include "outside/tessel/base/CellRange.h"

#include <optional>
#include <string>

namespace tessel {

class CReport;
class CReportEditor;

class CGridClipboard {
public:
    static constexpr const char* MimeType = "application/x-tessel-report";

    static bool IsAvailable();
    // False when the range is empty or there is no clipboard.
    static bool Copy(const CReport& report, const CellRange& range);
    // Copies, then clears the range's cells; one undo step.
    static bool Cut(CReportEditor& editor, const CellRange& range);
    // Pastes at the cell as one undo step; the cells it covered, or none
    // when the clipboard holds nothing that fits.
    static std::optional<CellRange> Paste(CReportEditor& editor, CellAddress at);

    // The two forms, apart from the clipboard.
    static std::string TabSeparated(const CReport& report, const CellRange& range);
    // The range as a report of its own (cells, merges inside it, sizes).
    static CReport Extract(const CReport& report, const CellRange& range);
    static std::optional<CellRange> PasteReport(CReportEditor& editor, const CReport& block, CellAddress at);
    static std::optional<CellRange> PasteText(CReportEditor& editor, const std::string& text, CellAddress at);
};

} // namespace tessel
