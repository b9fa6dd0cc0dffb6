#pragma once

// The anchored items of a report in a workbook: pictures as images over
// their cell's area (proportions kept, centred, as the grid draws them);
// charts as the workbook's own charts over the area, their values on a
// hidden second sheet ("ChartData") that the charts refer to, with title,
// axis names and scale, series and value colours, background and legend.
// The 3-D kinds, which workbooks do not draw, go in as pictures of the chart
// as the grid draws it. What cannot be written is noted in `leftOut`.

#include <deque>
#include <string>

struct lxw_workbook;
struct lxw_worksheet;

namespace tessel {

class CLeftOut;
class CReport;

class CXlsxItems {
public:
    CXlsxItems(const CReport& report, lxw_workbook* workbook, lxw_worksheet* sheet);
    // Call once every cell is written, before the workbook is closed.
    void Write(CLeftOut& leftOut);

private:
    void WritePicture(size_t index, CLeftOut& leftOut);
    void WriteChart(size_t index, CLeftOut& leftOut);
    bool InsertDrawn(size_t index);
    void AreaPixels(int row, int col, int& width, int& height) const;
    const char* Keep(std::string text);

    const CReport& m_report;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet;
    lxw_worksheet* m_data = nullptr;
    int m_dataCol = 0; // the next free column of the data sheet
    std::deque<std::string> m_kept; // texts and image bytes the library points to until it closes
};

} // namespace tessel
