/*
 * Moves report ranges to and from the system clipboard in two forms. Copy writes tab-separated
 * shown values and, when the grid's format writer accepts it, an extracted sub-report under
 * MimeType; Cut copies and then clears. Paste reads the sub-report first and falls back to text.
 * PasteReport and PasteText each open one CEditStep, grow the report with MakeRoom, write through
 * the editor and return the covered range.
 */
#include "outside/tessel/view/GridClipboard.h"

#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/files/ReportFormat.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "platform/ui/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <vector>

namespace tessel {
namespace {

constexpr const char* FormatName = "clipboard.orn";

QClipboard* Clipboard()
{
    // qobject_cast yields null when the application object is absent or not a QGuiApplication, and
    // then there is no clipboard.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Drops every CR and one trailing LF, then splits rows on LF and fields on tab: a, tab, b, CR LF,
// c, CR LF gives rows [a, b] and [c]. Empty text gives one row holding one empty field.
std::vector<std::vector<std::string>> SplitTable(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::string body = text;
    std::erase(body, '\r');
    if (!body.empty() && body.back() == '\n')
        body.pop_back();
    size_t start = 0;
    // `<=` keeps the last line even when it is empty, so text ending in two line breaks yields a
    // final empty row.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('\n', start), body.size());
        std::vector<std::string> fields;
        const std::string line = body.substr(start, end - start);
        size_t field = 0;
        while (true) {
            const size_t tab = line.find('\t', field);
            fields.push_back(line.substr(field, tab == std::string::npos ? std::string::npos : tab - field));
            if (tab == std::string::npos)
                break;
            field = tab + 1;
        }
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    return rows;
}

// Grows the report so that the block fits at `at`; false when it may not grow so far.
bool MakeRoom(CReportEditor& editor, CellAddress at, int rows, int cols)
{
    // The needed last row and column are computed in long long so a large block at a high address
    // cannot overflow int; at row 5, a 3-row block needs 7 rows.
    const long long needRows = static_cast<long long>(at.row) + rows - 1;
    const long long needCols = static_cast<long long>(at.col) + cols - 1;
    // Both dimensions are checked together before either count is changed.
    if (!CReport::IsAllowedSize(std::max<long long>(needRows, editor.Report().Rows()),
            std::max<long long>(needCols, editor.Report().Cols())))
        return false;
    if (needRows > editor.Report().Rows() && !editor.SetRowCount(static_cast<int>(needRows)))
        return false;
    if (needCols > editor.Report().Cols() && !editor.SetColCount(static_cast<int>(needCols)))
        return false;
    return true;
}

} // namespace

bool CGridClipboard::IsAvailable()
{
    return Clipboard() != nullptr;
}

std::string CGridClipboard::TabSeparated(const CReport& report, const CellRange& range)
{
    std::string text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col) {
            if (col > range.left)
                text += '\t';
            std::string value = report.DisplayText(row, col);
            // Tabs and line breaks inside a value would break the table.
            std::replace_if(
                value.begin(), value.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
            text += value;
        }
        // Every row, the last one included, ends with CR LF.
        text += "\r\n";
    }
    return text;
}

CReport CGridClipboard::Extract(const CReport& report, const CellRange& range)
{
    // The block is 1-based: source cell (range.top, range.left) becomes (1, 1), and row heights
    // and column widths travel with it.
    CReport block(range.RowCount(), range.ColCount());
    for (int row = range.top; row <= range.bottom; ++row)
        block.SetRowHeight(row - range.top + 1, report.RowHeight(row));
    for (int col = range.left; col <= range.right; ++col)
        block.SetColWidth(col - range.left + 1, report.ColWidth(col));
    for (const auto& [address, cell] : report.CellsIn(range))
        block.SetCell(address.row - range.top + 1, address.col - range.left + 1, cell);
    for (const CellRange& merge : report.Merges()) {
        // Only merges lying wholly inside the range are kept; merges crossing its edge are left
        // out.
        if (range.Contains(merge))
            block.Merge({ merge.top - range.top + 1, merge.left - range.left + 1, merge.bottom - range.top + 1,
                merge.right - range.left + 1 });
    }
    return block;
}

bool CGridClipboard::Copy(const CReport& report, const CellRange& range)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || range.IsEmpty())
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setText(ui::ToQString(TabSeparated(report, range)));
    std::string bytes;
    const auto format = CReportFiles::FormatFor(FormatName);
    // The text form is always set; the report form is added only when a format is found for
    // FormatName and writing succeeds.
    if (format && format->Write(Extract(report, range), bytes))
        data->setData(MimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // release() hands the mime data to the clipboard, which takes ownership of it.
    clipboard->setMimeData(data.release());
    return true;
}

bool CGridClipboard::Cut(CReportEditor& editor, const CellRange& range)
{
    // Nothing is cleared unless the copy succeeded.
    if (!Copy(editor.Report(), range))
        return false;
    // The step groups every cell reset into a single undo.
    CEditStep step(editor);
    editor.ChangeCells(range, [](Cell& cell) { cell = Cell {}; });
    return true;
}

std::optional<CellRange> CGridClipboard::Paste(CReportEditor& editor, CellAddress at)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || !editor.Report().IsInside(at.row, at.col))
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return std::nullopt;
    // A report form that cannot be read falls through to the text form.
    if (data->hasFormat(MimeType)) {
        const QByteArray bytes = data->data(MimeType);
        CReport block;
        const auto format = CReportFiles::FormatFor(FormatName);
        if (format && format->Read(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), block))
            return PasteReport(editor, block, at);
    }
    if (data->hasText())
        return PasteText(editor, ui::FromQString(data->text()), at);
    return std::nullopt;
}

std::optional<CellRange> CGridClipboard::PasteReport(CReportEditor& editor, const CReport& block, CellAddress at)
{
    // The step is opened before the report grows so the growth is undone together with the paste.
    CEditStep step(editor);
    if (!MakeRoom(editor, at, block.Rows(), block.Cols()))
        return std::nullopt;
    const CellRange target { at.row, at.col, at.row + block.Rows() - 1, at.col + block.Cols() - 1 };
    // Merges inside the target go; the block brings its own.
    for (const CellRange& merge : std::vector<CellRange>(editor.Report().Merges())) {
        // The loop walks a copy of the merge list because Unmerge changes it. Every merge touching
        // the target is removed, even one reaching outside it.
        if (target.Intersects(merge))
            editor.Unmerge(merge.top, merge.left);
    }
    // Target cells are cleared first so cells left empty in the block do not keep their old
    // contents.
    editor.ChangeCells(target, [&](Cell& cell) { cell = Cell {}; });
    block.ForEachCell(
        [&](int row, int col, const Cell& cell) { editor.SetCell(at.row + row - 1, at.col + col - 1, cell); });
    for (const CellRange& merge : block.Merges())
        editor.Merge(
            { merge.top + at.row - 1, merge.left + at.col - 1, merge.bottom + at.row - 1, merge.right + at.col - 1 });
    return target;
}

std::optional<CellRange> CGridClipboard::PasteText(CReportEditor& editor, const std::string& text, CellAddress at)
{
    const auto table = SplitTable(text);
    int cols = 0;
    // The block is as wide as its longest row; shorter rows leave the cells to their right
    // untouched.
    for (const auto& row : table)
        cols = std::max(cols, static_cast<int>(row.size()));
    if (table.empty() || cols == 0)
        return std::nullopt;
    CEditStep step(editor);
    if (!MakeRoom(editor, at, static_cast<int>(table.size()), cols))
        return std::nullopt;
    for (size_t r = 0; r < table.size(); ++r) {
        // Fields go through SetInput as typed text rather than as whole cells.
        for (size_t c = 0; c < table[r].size(); ++c)
            editor.SetInput(at.row + static_cast<int>(r), at.col + static_cast<int>(c), table[r][c]);
    }
    return CellRange { at.row, at.col, at.row + static_cast<int>(table.size()) - 1, at.col + cols - 1 };
}

} // namespace tessel
