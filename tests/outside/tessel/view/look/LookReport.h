#pragma once

// A report that shows what the grid draws: a title merged over the columns,
// a financial head and detail rows with the amount in capitals, each input
// type, fonts, colours, borders and Chinese text, with two frozen rows.

namespace tessel {
class CReportEditor;
}

namespace tesseltest {

void FillLookReport(tessel::CReportEditor& editor);

} // namespace tesseltest
