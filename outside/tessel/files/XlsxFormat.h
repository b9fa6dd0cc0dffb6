#pragma once

// ".xlsx": an Office Open XML workbook written with libxlsxwriter (large
// reports without pictures, charts or links directly, CXlsxStream), holding
// what the SpreadsheetML export holds (values, formulas with their values,
// merges, fonts, colours, alignments, borders, sizes, links, pictures and
// charts). Read by CXlsxReader (the first worksheet).

#include "outside/tessel/files/ReportFormat.h"

#include <string>

namespace tessel {

class CXlsxFormat : public IReportFormat {
public:
    bool CanRead() const override { return true; }
    FileResult Read(std::string_view bytes, CReport& report) const override;
    // The library writes to a file; the workbook is built in a private
    // temporary folder and its bytes handed back for the atomic save.
    FileResult Write(const CReport& report, std::string& bytes) const override;

    // Financial cells keep their look as number formats: amounts with two
    // decimals, and amounts in capital figures. Null for other cell types.
    static constexpr const char* FinancialDetailFormat = "#,##0.00";
    static constexpr const char* CapitalAmountFormat = "[DBNum2][$-804]General";
    static const char* NumberFormatOf(const std::string& type);
    // A report of at least this many stored cells is written directly, row by
    // row and compressed while it is made (CXlsxStream; its texts then stand
    // in the cells rather than in a table of shared strings). With pictures,
    // charts or links it goes to the library, which then holds one row at a
    // time when its merges each lie in one row.
    static constexpr size_t RowByRowCells = 250'000;
};

} // namespace tessel
