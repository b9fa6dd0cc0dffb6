#pragma once

// Feeds one of the spreadsheet readers (chosen by `name`'s extension)
// arbitrary bytes, zip archives among them from the seeds. It must never
// crash, hang or unpack without bound; a refused file must leave the report
// as it was and say why, and an accepted one must give a report within the
// limits whose merges and items lie inside it.

#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

inline int FuzzSpreadsheet(const uint8_t* data, size_t size, std::string_view name)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tessel::CReport report(3, 3);
    report.SetText(1, 1, "before");
    const tessel::CReport untouched = report;
    const tessel::FileResult result = tessel::CReportFiles::Read(bytes, name, report);
    if (!result) {
        if (result.error.empty() || !report.SameContent(untouched))
            std::abort();
        return 0;
    }
    if (!tessel::CReport::IsAllowedSize(report.Rows(), report.Cols()))
        std::abort();
    for (const tessel::CellRange& merge : report.Merges()) {
        if (!report.IsInside(merge.top, merge.left) || !report.IsInside(merge.bottom, merge.right))
            std::abort();
    }
    for (const tessel::AnchoredItem& item : report.Items()) {
        if (!report.IsInside(item.row, item.col))
            std::abort();
    }
    return 0;
}
