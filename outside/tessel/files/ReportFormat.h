#pragma once

// One file format of the grid: reads a report from the bytes of a file and
// writes a report as the bytes of a file. A reader fills a fresh report and
// never the caller's, so that a failed read changes nothing.

#include "outside/tessel/files/FileResult.h"

#include <string>
#include <string_view>

namespace tessel {

class CReport;

class IReportFormat {
public:
    virtual ~IReportFormat() = default;
    // False for formats that can only be written.
    virtual bool CanRead() const = 0;
    virtual FileResult Read(std::string_view bytes, CReport& report) const = 0;
    virtual FileResult Write(const CReport& report, std::string& bytes) const = 0;
};

} // namespace tessel
