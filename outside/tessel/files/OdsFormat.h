#pragma once

// ".ods", an OpenDocument spreadsheet: opened as a report (COdsReader, the
// first table); the grid does not write it.

#include "outside/tessel/files/ReportFormat.h"

namespace tessel {

class COdsFormat : public IReportFormat {
public:
    bool CanRead() const override { return true; }
    FileResult Read(std::string_view bytes, CReport& report) const override;
    FileResult Write(const CReport& report, std::string& bytes) const override;
};

} // namespace tessel
