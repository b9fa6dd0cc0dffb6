#pragma once

// The grid's own report format, ".orn": one XML element per thing the report
// holds, every value in attributes, written as code page 936 text. The layout
// and its versioning rules are described in outside/tessel/README.md.

#include "outside/tessel/files/ReportFormat.h"

namespace tessel {

class COrnFormat : public IReportFormat {
public:
    // The version written; files of a later major version are refused,
    // later minor versions are read (what they add is skipped).
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 0;

    bool CanRead() const override { return true; }
    FileResult Read(std::string_view bytes, CReport& report) const override;
    FileResult Write(const CReport& report, std::string& bytes) const override;
};

} // namespace tessel
