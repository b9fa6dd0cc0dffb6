#pragma once

// Opening and saving reports, the format chosen by the file name's extension
// in any letter case:
//   .orn          the grid's own XML format (everything the report holds)
//   .htm, .html   an HTML table (merges, fonts, colours, alignments, sizes)
//   .xls          SpreadsheetML 2003 XML
//   .xlsx         an Office Open XML workbook (its first sheet is opened)
//   .ods          an OpenDocument spreadsheet (opened only, its first table)
// Open reads the whole file into a new report and hands it over only when it
// was read completely, so a bad file leaves the caller's report as it was.
// Save writes a temporary file beside the target and renames it over the
// target, so a failed save leaves an existing file whole. A save into a
// format that cannot hold everything succeeds and lists what it left out
// (FileResult::leftOut).

#include "outside/tessel/files/FileResult.h"
#include "outside/tessel/files/ReportFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace tessel {

class CReport;

class CReportFiles {
public:
    // Files bigger than this are refused before they are read. A report of
    // the grid's largest size (CReport::MaxCells) takes about 1.5 GB as .orn.
    static constexpr long long MaxFileBytes = 2LL * 1024 * 1024 * 1024;

    // The format for a path or URL ("report.ORN", "http://host/a.htm?x=1"),
    // null when the extension is not one of ours.
    static std::unique_ptr<IReportFormat> FormatFor(std::string_view path);

    // Paths are code page 936. On success `report` takes over the file's
    // contents (observers hear StructureChanged); on failure it is untouched.
    static FileResult Open(const std::string& path, CReport& report);
    static FileResult Save(const std::string& path, const CReport& report);

    // Reads text already fetched (from a URL, say); the format by `nameForFormat`.
    static FileResult Read(std::string_view bytes, std::string_view nameForFormat, CReport& report);

    // The whole of a file (at most MaxFileBytes), or why not.
    static FileResult ReadFileBytes(const std::string& path, std::string& bytes);
    // Writes bytes to a path through a temporary file beside it and a rename.
    static FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);
};

} // namespace tessel
