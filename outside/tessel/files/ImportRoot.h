#pragma once

// What every XML import of the grid shares: the root it starts from (the
// text is loaded and the cursor put on its <Orlan> or <Tessel> root element,
// whose child elements the readers of the import walk), its attributes in any
// letter case, and growing the report to hold what comes in.

#include "outside/tessel/files/FileResult.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <string>
#include <string_view>

class CXmlDocument;

namespace tessel {

// Loads `text` (kept alive by the caller) and finds the root; a failure says
// why in words fit for the user.
FileResult EnterImportRoot(CXmlDocument& doc, const std::string& text);

// The current element's attribute whose name matches in any letter case; ""
// when it has none.
std::string ImportAttribute(const CXmlDocument& doc, std::string_view name);

// Grows the report to at least `rows` x `cols`; refused, changing nothing,
// past the grid's largest size ("The imported <what> would make the report
// larger than the grid allows.").
FileResult GrowForImport(CReport& report, int rows, int cols, std::string_view what);

// The same for every position (anything with `row` and `col`) imported.
template <typename Positions>
FileResult GrowForImport(CReport& report, const Positions& positions, std::string_view what)
{
    int rows = report.Rows();
    int cols = report.Cols();
    for (const auto& position : positions) {
        rows = std::max(rows, position.row);
        cols = std::max(cols, position.col);
    }
    return GrowForImport(report, rows, cols, what);
}

} // namespace tessel
