#pragma once

// ".htm" and ".html": the report as an HTML table that any browser opens,
// with merges as rowspan/colspan, fonts, colours, alignments, borders, row
// heights and column widths. Hidden rows and columns are not shown. Written
// only: the grid opens its own ".orn".

#include "outside/tessel/files/ReportFormat.h"

namespace tessel {

class CHtmlFormat : public IReportFormat {
public:
    bool CanRead() const override { return false; }
    FileResult Read(std::string_view bytes, CReport& report) const override;
    FileResult Write(const CReport& report, std::string& bytes) const override;
};

} // namespace tessel
