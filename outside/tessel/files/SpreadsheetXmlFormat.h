#pragma once

// ".xls" as SpreadsheetML 2003, the XML workbook that spreadsheet programs
// open: one worksheet with the report's values (numbers as numbers), formulas
// (with their last values), merges, fonts, colours, alignments, borders, row
// heights and column widths. Written only: the grid opens its own ".orn".

#include "outside/tessel/files/ReportFormat.h"

namespace tessel {

class CSpreadsheetXmlFormat : public IReportFormat {
public:
    bool CanRead() const override { return false; }
    FileResult Read(std::string_view bytes, CReport& report) const override;
    FileResult Write(const CReport& report, std::string& bytes) const override;
};

} // namespace tessel
