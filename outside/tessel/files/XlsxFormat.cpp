/*
 * Writes ".xlsx" workbooks through libxlsxwriter and hands reading to CXlsxReader. Large reports
 * are first offered to CXlsxStream; only its NotHandled outcome falls through to the library. The
 * library path builds the file in a TemporaryFolder, sets column widths and the default row, and
 * walks the stored cells with ForEachCell. Before each cell, startRowsTo emits row heights and
 * merges for every row up to that cell's row, so row settings precede the row's cells. FormatCache
 * turns each distinct CellFormat into one library format, and CXlsxItems adds pictures and charts
 * before workbook_close writes the file, which is then read back into bytes.
 */
#include "outside/tessel/files/XlsxFormat.h"

#include "outside/tessel/files/ExportLosses.h"
#include "outside/tessel/files/ExportText.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/files/XlsxItems.h"
#include "outside/tessel/files/XlsxReader.h"
#include "outside/tessel/files/XlsxStream.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace tessel {

namespace {

// A private temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // The folder is placed under TMPDIR when it is set and non-empty, otherwise under /tmp. If
        // mkdtemp fails, the path stays empty, and Write checks for that.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tessel-xlsx-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        // Only report.xlsx is removed before the folder itself, and rmdir succeeds only on an
        // empty folder.
        if (m_path.empty())
            return;
        ::unlink((m_path + "/report.xlsx").c_str());
        ::rmdir(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

lxw_color_t Rgb(COLORREF colour)
{
    // Converts a COLORREF into the library's 0xRRGGBB form, with red in the high byte.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

uint8_t LineStyle(int style)
{
    // Style 1 and any unlisted style map to thin lines. Callers skip style 0 before calling.
    switch (style) {
    case 2:
        return LXW_BORDER_MEDIUM;
    case 3:
        return LXW_BORDER_DASHED;
    case 4:
        return LXW_BORDER_DOTTED;
    case 5:
        return LXW_BORDER_DOUBLE;
    default:
        return LXW_BORDER_THIN;
    }
}

// One library format per distinct cell format.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format* For(const CellFormat& f, const char* numberFormat = nullptr)
    {
        // A default format with no number format yields null, meaning the library's default. The
        // key adds the number format text, so the same look with a different number format gets
        // its own library format.
        if (f == CellFormat {} && !numberFormat)
            return nullptr;
        std::string key = Key(f) + (numberFormat ? numberFormat : "");
        auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(m_workbook);
        if (numberFormat)
            format_set_num_format(format, numberFormat);
        m_fontNames.push_back(base::AnsiToUtf8(f.fontName));
        if (!f.fontName.empty())
            format_set_font_name(format, m_fontNames.back().c_str());
        if (f.fontSize > 0)
            format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        if (f.italic)
            format_set_italic(format);
        if (f.underline)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (f.fontColour != DefaultColour)
            format_set_font_color(format, Rgb(f.fontColour));
        if (f.backColour != DefaultColour) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, Rgb(f.backColour));
        }
        static const uint8_t horizontal[] = { LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT };
        static const uint8_t vertical[]
            = { LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM };
        // Horizontal and vertical alignments are set by two separate calls. Wrapping is always
        // turned on.
        format_set_align(format, horizontal[static_cast<int>(f.hAlign) % 3]);
        format_set_align(format, vertical[static_cast<int>(f.vAlign) % 3]);
        format_set_text_wrap(format);
        struct Edge {
            const Border& border;
            void (*style)(lxw_format*, uint8_t);
            void (*colour)(lxw_format*, lxw_color_t);
        };
        // Pairs each side with its library setters so one loop handles all four edges; style 0
        // leaves an edge undrawn.
        const Edge edges[] = { { f.left, format_set_left, format_set_left_color },
            { f.top, format_set_top, format_set_top_color }, { f.right, format_set_right, format_set_right_color },
            { f.bottom, format_set_bottom, format_set_bottom_color } };
        for (const Edge& edge : edges) {
            if (edge.border.style == 0)
                continue;
            edge.style(format, LineStyle(edge.border.style));
            if (edge.border.colour != DefaultColour)
                edge.colour(format, Rgb(edge.border.colour));
        }
        m_formats.emplace(std::move(key), format);
        return format;
    }

private:
    static std::string Key(const CellFormat& f) { return CXlsxStream::FormatKey(f); }

    lxw_workbook* m_workbook;
    std::map<std::string, lxw_format*> m_formats;
    std::vector<std::string> m_fontNames; // the library keeps pointers to these until it closes
};

} // namespace

const char* CXlsxFormat::NumberFormatOf(const std::string& type)
{
    if (type.empty())
        return nullptr;
    // Cell types are compared without regard to case.
    if (strcasecmp(type.c_str(), "NUM-FINANCIAL-DETAIL") == 0)
        return FinancialDetailFormat;
    if (strcasecmp(type.c_str(), "NUM-FINANCIAL-MONEYUP") == 0)
        return CapitalAmountFormat;
    return nullptr;
}

FileResult CXlsxFormat::Read(std::string_view bytes, CReport& report) const
{
    return CXlsxReader::Read(bytes, report);
}

FileResult CXlsxFormat::Write(const CReport& report, std::string& bytes) const
{
    // These are the xlsx sheet limits of 1,048,576 rows and 16,384 columns.
    if (report.Rows() > 1048576 || report.Cols() > 16384)
        return FileResult::Failure("The report has more rows or columns than a workbook can hold.");
    if (report.StoredCellCount() >= RowByRowCells) {
        // Written and Failed end the save here; only NotHandled goes on to the library below.
        switch (CXlsxStream::Write(report, bytes)) {
        case CXlsxStream::Outcome::Written: {
            FileResult result = FileResult::Success();
            NoteLeftOut(report, { .financialTypes = true }, result.leftOut);
            return result;
        }
        case CXlsxStream::Outcome::Failed:
            return FileResult::Failure("The workbook cannot be written: it would be larger than 4 GB.");
        case CXlsxStream::Outcome::NotHandled:
            break;
        }
    }
    // The folder and the file inside it are removed when Write returns, after the bytes have been
    // read back.
    TemporaryFolder folder;
    if (folder.Path().empty())
        return FileResult::Failure("The workbook cannot be written: no temporary folder.");
    std::string path = folder.Path() + "/report.xlsx";
    // Rows are written in order, so for a large report the library can keep
    // one row in memory at a time; a merge over several rows writes into later
    // rows first, and then the whole sheet stays in memory.
    bool rowByRow = report.StoredCellCount() >= RowByRowCells;
    for (const CellRange& merge : report.Merges())
        rowByRow = rowByRow && merge.top == merge.bottom;
    lxw_workbook_options options {};
    // The library's own temporary files also go into the private folder.
    options.tmpdir = const_cast<char*>(folder.Path().c_str());
    options.constant_memory = rowByRow ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook)
        return FileResult::Failure("The workbook cannot be written.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Report");
    FormatCache formats(workbook);

    // Every column gets its width (the program's default is narrower than the
    // grid's), one call per run of equal widths so that no two ranges overlap.
    for (int first = 1; first <= report.Cols();) {
        int width = report.ColWidth(first);
        int last = first;
        while (last < report.Cols() && report.ColWidth(last + 1) == width)
            ++last;
        lxw_row_col_options hidden { 1, 0, 0 };
        worksheet_set_column_pixels_opt(sheet, static_cast<lxw_col_t>(first - 1), static_cast<lxw_col_t>(last - 1),
            static_cast<uint32_t>(width), nullptr, width == 0 ? &hidden : nullptr);
        first = last + 1;
    }
    // The default row height is given in points, at 0.75 of its pixel height.
    worksheet_set_default_row(sheet, CReport::DefaultRowHeight * 0.75, LXW_FALSE);
    // Each row's height and the merges that start in it come before its cells.
    std::multimap<int, CellRange> mergesByRow;
    for (const CellRange& merge : report.Merges())
        mergesByRow.emplace(merge.top, merge);
    int rowsDone = 0;
    // Handles rows rowsDone+1 to last once each. Because rowsDone only grows, a second call for
    // the same row does nothing. Each merge is written with an empty string and the format of its
    // top-left cell; the cell loop writes that cell's content afterwards.
    auto startRowsTo = [&](int last) {
        for (int row = rowsDone + 1; row <= last; ++row) {
            int height = report.RowHeight(row);
            if (height != CReport::DefaultRowHeight) {
                lxw_row_col_options hidden { 1, 0, 0 };
                worksheet_set_row_pixels_opt(
                    sheet, static_cast<lxw_row_t>(row - 1), height, nullptr, height == 0 ? &hidden : nullptr);
            }
            auto [first, end] = mergesByRow.equal_range(row);
            for (; first != end; ++first) {
                const CellRange& merge = first->second;
                worksheet_merge_range(sheet, merge.top - 1, static_cast<lxw_col_t>(merge.left - 1), merge.bottom - 1,
                    static_cast<lxw_col_t>(merge.right - 1), "",
                    formats.For(report.CellAt(merge.top, merge.left).format));
            }
        }
        rowsDone = std::max(rowsDone, last);
    };
    report.ForEachCell([&](int row, int col, const Cell& cell) {
        startRowsTo(row);
        // A covered cell is skipped, since its merge has already been placed by startRowsTo.
        if (IsCovered(report, row, col))
            return;
        lxw_row_t r = static_cast<lxw_row_t>(row - 1);
        lxw_col_t c = static_cast<lxw_col_t>(col - 1);
        lxw_format* format = formats.For(cell.format, NumberFormatOf(cell.type));
        double number = 0;
        bool isNumber = ShownNumber(report, row, col, number);
        // Texts are converted from the report's code page to UTF-8, which the library takes.
        std::string shown = base::AnsiToUtf8(report.DisplayText(row, col));
        // A formula keeps its last value, as a number or as the shown text. Without a formula, a
        // cell is written as a number, then a link (its shown text, or null when empty), then
        // non-empty text. Anything else is written blank so that its format is still written.
        if (cell.HasFormula()) {
            std::string formula = base::AnsiToUtf8(SpreadsheetFormula(cell.formula));
            if (isNumber)
                worksheet_write_formula_num(sheet, r, c, formula.c_str(), format, number);
            else
                worksheet_write_formula_str(sheet, r, c, formula.c_str(), format, shown.c_str());
        } else if (isNumber) {
            worksheet_write_number(sheet, r, c, number, format);
        } else if (!cell.url.empty()) {
            std::string url = base::AnsiToUtf8(cell.url);
            worksheet_write_url_opt(sheet, r, c, url.c_str(), format, shown.empty() ? nullptr : shown.c_str(), nullptr);
        } else if (!shown.empty()) {
            worksheet_write_string(sheet, r, c, shown.c_str(), format);
        } else {
            worksheet_write_blank(sheet, r, c, format);
        }
    });
    // Rows after the last stored cell still need their heights and merges.
    startRowsTo(report.Rows());
    CLeftOut leftOut;
    // Pictures and charts are added while the workbook is still open, since workbook_close writes
    // the file.
    CXlsxItems items(report, workbook, sheet);
    items.Write(leftOut);
    lxw_error closed = workbook_close(workbook);
    // The library's error text is added to the failure message.
    if (closed != LXW_NO_ERROR)
        return FileResult::Failure(std::string("The workbook cannot be written: ") + lxw_strerror(closed));
    FileResult result = CReportFiles::ReadFileBytes(path, bytes);
    // Left-out notes are attached only when the file's bytes were read back.
    if (result) {
        NoteLeftOut(report, { .financialTypes = true }, leftOut);
        result.leftOut = std::move(leftOut);
    }
    return result;
}

} // namespace tessel
