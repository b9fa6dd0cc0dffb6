/*
 * Adds a report's anchored pictures and charts to a libxlsxwriter workbook and its sheet. Write
 * walks the items in order and dispatches on their kind; any other kind is passed over. A picture
 * is drawn by CItemImages at the pixel size of its cell area, then scaled and centred. A chart is
 * parsed by CPlovisImport and becomes a native chart whose values are written to a hidden data
 * sheet, created on first use, with each chart taking the next block of columns from m_dataCol. A
 * chart with no native counterpart is inserted as a drawn picture instead, and each failure is
 * recorded in CLeftOut at the item's row and column.
 */
#include "outside/tessel/files/XlsxItems.h"

#include "outside/tessel/files/ItemImages.h"
#include "outside/tessel/files/LeftOut.h"
#include "outside/tessel/files/PlovisImport.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace tessel {

namespace {

// The size the library gives a chart before scaling.
constexpr double ChartWidth = 480;
constexpr double ChartHeight = 288;
constexpr const char* DataSheet = "ChartData";

lxw_color_t RgbOfColourRef(unsigned colour)
{
    // Moves red from the low byte to the high byte to give 0xRRGGBB.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

uint8_t NativeType(ChartKind kind)
{
    // Any kind not listed becomes a plain column chart.
    switch (kind) {
    case ChartKind::StackedBar:
        return LXW_CHART_COLUMN_STACKED;
    case ChartKind::Pie:
        return LXW_CHART_PIE;
    case ChartKind::Line:
        return LXW_CHART_LINE;
    default:
        return LXW_CHART_COLUMN;
    }
}

size_t CategoryCount(const PlovisChart& chart)
{
    size_t count = 0;
    for (const ChartSeries& series : chart.series)
        count = std::max(count, series.data.size());
    // Takes the longest series, except for pies, which use only the first series. For example,
    // series of 3 and 5 values give 5, but a pie gives 3.
    return IsPie(chart.kind) && !chart.series.empty() ? chart.series.front().data.size() : count;
}

} // namespace

CXlsxItems::CXlsxItems(const CReport& report, lxw_workbook* workbook, lxw_worksheet* sheet)
    : m_report(report)
    , m_workbook(workbook)
    , m_sheet(sheet)
{
}

const char* CXlsxItems::Keep(std::string text)
{
    // Returns the c_str of the stored copy, which is what the library calls receive.
    m_kept.push_back(std::move(text));
    return m_kept.back().c_str();
}

void CXlsxItems::AreaPixels(int row, int col, int& width, int& height) const
{
    // Sums widths and heights over the area at the cell, so a merged area counts all its rows and
    // columns.
    const CellRange area = m_report.AreaAt(row, col);
    width = 0;
    height = 0;
    for (int c = area.left; c <= area.right; ++c)
        width += m_report.ColWidth(c);
    for (int r = area.top; r <= area.bottom; ++r)
        height += m_report.RowHeight(r);
}

void CXlsxItems::Write(CLeftOut& leftOut)
{
    for (size_t n = 0; n < m_report.Items().size(); ++n) {
        const AnchoredItem& item = m_report.Items()[n];
        if (item.kind == "picture")
            WritePicture(n, leftOut);
        else if (item.kind == "chart")
            WriteChart(n, leftOut);
    }
}

void CXlsxItems::WritePicture(size_t index, CLeftOut& leftOut)
{
    const AnchoredItem& item = m_report.Items()[index];
    int width = 0;
    int height = 0;
    AreaPixels(item.row, item.col, width, height);
    ItemImage image;
    // An area under 3 pixels either way, a failed drawing, or an empty image is recorded as
    // unreadable.
    if (width < 3 || height < 3 || !CItemImages::Draw(item, width, height, image) || image.width <= 0
        || image.height <= 0) {
        leftOut.Add("pictures that cannot be read", item.row, item.col);
        return;
    }
    // As the grid draws it: as large as fits inside the cell's frame, centred.
    const double inner = 2;
    // Scales to fit inside a 2-pixel frame, then centres the image. For example, an area of 102 by
    // 52 with a 200 by 100 image gives a scale of min(100/200, 50/100) = 0.5, and offsets of 1 and
    // 1.
    const double scale = std::min((width - inner) / image.width, (height - inner) / image.height);
    lxw_image_options options {};
    options.x_scale = scale;
    options.y_scale = scale;
    options.x_offset = static_cast<int32_t>((width - image.width * scale) / 2);
    options.y_offset = static_cast<int32_t>((height - image.height * scale) / 2);
    options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    // The image bytes move into m_kept, so the buffer handed to the library belongs to this
    // object.
    const std::string& bytes = m_kept.emplace_back(std::move(image.bytes));
    const CellRange area = m_report.AreaAt(item.row, item.col);
    if (worksheet_insert_image_buffer_opt(m_sheet, static_cast<lxw_row_t>(area.top - 1),
            static_cast<lxw_col_t>(area.left - 1), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
            &options)
        != LXW_NO_ERROR)
        leftOut.Add("pictures that cannot be read", item.row, item.col);
}

// Unlike WritePicture, there is no size check or scaling here: the image is inserted at the size
// it was drawn. It returns false when drawing or insertion fails.
bool CXlsxItems::InsertDrawn(size_t index)
{
    const AnchoredItem& item = m_report.Items()[index];
    int width = 0;
    int height = 0;
    AreaPixels(item.row, item.col, width, height);
    ItemImage image;
    if (!CItemImages::Draw(item, width, height, image))
        return false;
    lxw_image_options options {};
    options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    const std::string& bytes = m_kept.emplace_back(std::move(image.bytes));
    const CellRange area = m_report.AreaAt(item.row, item.col);
    return worksheet_insert_image_buffer_opt(m_sheet, static_cast<lxw_row_t>(area.top - 1),
               static_cast<lxw_col_t>(area.left - 1), reinterpret_cast<const unsigned char*>(bytes.data()),
               bytes.size(), &options)
        == LXW_NO_ERROR;
}

void CXlsxItems::WriteChart(size_t index, CLeftOut& leftOut)
{
    const AnchoredItem& item = m_report.Items()[index];
    PlovisChart chart;
    if (!CPlovisImport::Read(item.xml, chart)) {
        leftOut.Add("charts that cannot be read", item.row, item.col);
        return;
    }
    const size_t categories = CategoryCount(chart);
    // A pie carries at most one series.
    const size_t seriesCount = IsPie(chart.kind) ? std::min<size_t>(chart.series.size(), 1) : chart.series.size();
    // A chart falls back to a drawn picture when it is three-dimensional, has no categories, or
    // when its data block would pass the sheet's 16,384 columns.
    if (IsThreeD(chart.kind) || categories == 0 || m_dataCol + seriesCount + 1 > 16384) {
        // No counterpart among the workbook's charts: the grid's own drawing.
        if (!InsertDrawn(index))
            leftOut.Add("charts", item.row, item.col);
        return;
    }
    // The data sheet is created only once and is hidden, so the charts' values are stored without
    // being shown.
    if (!m_data) {
        m_data = workbook_add_worksheet(m_workbook, DataSheet);
        if (!m_data) {
            leftOut.Add("charts", item.row, item.col);
            return;
        }
        worksheet_hide(m_data);
    }

    // The values: category names in the first column, one column per series
    // with its label on top.
    const lxw_col_t first = static_cast<lxw_col_t>(m_dataCol);
    // The block uses column first for categories and the next seriesCount columns for values. The
    // next chart starts seriesCount + 2 columns on, which leaves one empty column between blocks.
    m_dataCol += static_cast<int>(seriesCount) + 2;
    const ChartSeries* named = chart.series.empty() ? nullptr : &chart.series.front();
    for (size_t n = 0; n < categories; ++n) {
        // Category names come from the first series' legends, or else the 1-based position, so a
        // missing legend at index 2 becomes "3".
        const std::string name = named && n < named->data.size() && !named->data[n].legend.empty()
            ? base::AnsiToUtf8(named->data[n].legend)
            : std::to_string(n + 1);
        // Row 0 holds the series labels, so the categories fill rows 1 to categories.
        worksheet_write_string(m_data, static_cast<lxw_row_t>(n + 1), first, name.c_str(), nullptr);
    }
    lxw_chart* native = workbook_add_chart(m_workbook, NativeType(chart.kind));
    for (size_t s = 0; s < seriesCount; ++s) {
        const ChartSeries& series = chart.series[s];
        const lxw_col_t col = static_cast<lxw_col_t>(first + 1 + s);
        const std::string label = base::AnsiToUtf8(series.label.empty() ? series.legend : series.label);
        worksheet_write_string(m_data, 0, col, label.c_str(), nullptr);
        for (size_t n = 0; n < series.data.size(); ++n)
            worksheet_write_number(m_data, static_cast<lxw_row_t>(n + 1), col, series.data[n].value, nullptr);
        lxw_chart_series* written = chart_add_series(native, nullptr, nullptr);
        // Categories and values cover rows 1 to categories; a shorter series leaves its lower
        // cells empty. The series name is taken from row 0.
        chart_series_set_categories(written, DataSheet, 1, first, static_cast<lxw_row_t>(categories), first);
        chart_series_set_values(written, DataSheet, 1, col, static_cast<lxw_row_t>(categories), col);
        chart_series_set_name_range(written, DataSheet, 0, col);
        // A series without its own colour takes the palette colour for its index.
        const lxw_color_t colour = series.colour ? RgbOfColourRef(*series.colour) : ChartPaletteRgb(s);
        // For kinds that colour each value, each point gets a fill in its own colour or the
        // palette colour for its index. The point list ends with null, which marks its end for the
        // library.
        if (ColoursEachValue(chart.kind)) {
            // Each value its own colour, as the grid colours them.
            std::vector<lxw_chart_fill> fills(series.data.size());
            std::vector<lxw_chart_point> points(series.data.size());
            std::vector<lxw_chart_point*> list;
            for (size_t n = 0; n < series.data.size(); ++n) {
                const ChartDatum& datum = series.data[n];
                fills[n].color = datum.colour ? RgbOfColourRef(*datum.colour) : ChartPaletteRgb(n);
                points[n].fill = &fills[n];
                list.push_back(&points[n]);
            }
            list.push_back(nullptr);
            chart_series_set_points(written, list.data());
        } else if (IsLine(chart.kind)) {
            lxw_chart_line line {};
            line.color = colour;
            line.width = 2;
            chart_series_set_line(written, &line);
        } else {
            lxw_chart_fill fill {};
            fill.color = colour;
            chart_series_set_fill(written, &fill);
        }
    }
    if (!chart.title.empty())
        chart_title_set_name(native, Keep(base::AnsiToUtf8(chart.title)));
    else
        chart_title_off(native);
    // Axis names and limits apply only to charts other than pies, and the maximum and tick are set
    // only when they are positive.
    if (!IsPie(chart.kind)) {
        if (!chart.xLabel.empty())
            chart_axis_set_name(native->x_axis, Keep(base::AnsiToUtf8(chart.xLabel)));
        if (!chart.yLabel.empty())
            chart_axis_set_name(native->y_axis, Keep(base::AnsiToUtf8(chart.yLabel)));
        if (chart.maxValue > 0)
            chart_axis_set_max(native->y_axis, chart.maxValue);
        if (chart.tickValue > 0)
            chart_axis_set_major_unit(native->y_axis, chart.tickValue);
    }
    chart_legend_set_position(native, LXW_CHART_LEGEND_RIGHT);
    // Legend headings have no place in the native chart, so they are recorded as left out.
    if (!chart.legend.empty())
        leftOut.Add("chart legend headings", item.row, item.col);
    if (chart.background) {
        lxw_chart_fill fill {};
        fill.color = RgbOfColourRef(*chart.background);
        chart_chartarea_set_fill(native, &fill);
    }

    int width = 0;
    int height = 0;
    AreaPixels(item.row, item.col, width, height);
    lxw_chart_options options {};
    // Each size is at least 16 pixels before being divided by the library's default chart size.
    options.x_scale = std::max(width, 16) / ChartWidth;
    options.y_scale = std::max(height, 16) / ChartHeight;
    options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    const CellRange area = m_report.AreaAt(item.row, item.col);
    // The chart is anchored at the top-left cell of the item's area and moves and resizes with the
    // cells.
    if (worksheet_insert_chart_opt(
            m_sheet, static_cast<lxw_row_t>(area.top - 1), static_cast<lxw_col_t>(area.left - 1), native, &options)
        != LXW_NO_ERROR)
        leftOut.Add("charts", item.row, item.col);
}

} // namespace tessel
