// One job of the grid's scale benchmark, run in a process of its own:
//   tesselscale_driver make REPORT.orn ROWS [COLS]   write a generated report
//   tesselscale_driver open REPORT.orn
//   tesselscale_driver save-orn REPORT.orn OUT.orn
//   tesselscale_driver save-xlsx REPORT.orn OUT.xlsx
//   tesselscale_driver recalc REPORT.orn             change one input cell
//   tesselscale_driver paint REPORT.orn              one 1920 x 1080 screen at the last row
// Prints "open=SECONDS job=SECONDS" (the job's own part after opening).
//
// The generated report has ROWS rows of COLS (10) columns: a running number,
// a customer name, a date, a region code, numbers with decimals and, in the
// last column, a sum over the row's numbers: one formula per row.

#include "common/cells/CellName.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridGeometry.h"
#include "outside/tessel/view/GridPainter.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/Viewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

tessel::CReport Generate(int rows, int cols)
{
    tessel::CReport report(rows, cols);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            tessel::Cell cell;
            if (row == 1) {
                cell.text = "Column " + std::to_string(col);
                cell.format.bold = true;
                cell.format.backColour = 0xE0E0E0;
            } else if (col == cols) {
                cell.formula = "SUM(" + cells::CellName(row, 4) + ":" + cells::CellName(row, cols - 1) + ")";
                cell.format.hAlign = tessel::HAlign::Right;
            } else if (col == 1) {
                cell.text = std::to_string(row - 1);
            } else if (col == 2) {
                cell.text = "Customer " + std::to_string((row * 7919) % 100000);
            } else if (col == 3) {
                cell.text = "2026-" + std::to_string(1 + row % 12) + "-" + std::to_string(1 + row % 28);
            } else if (col == 4) {
                cell.text = "R" + std::to_string(row % 50);
            } else {
                cell.text = std::to_string((row * 37 + col * 11) % 10000) + "." + std::to_string(row % 100);
                cell.format.hAlign = tessel::HAlign::Right;
            }
            report.LoadCell(row, col, std::move(cell));
        }
    }
    report.Merge({ rows, 1, rows, 2 });
    report.RecalculateAll();
    return report;
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "tesselscale_driver: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Fail("usage: make|open|save-orn|save-xlsx|recalc|paint REPORT.orn [OUT|ROWS [COLS]]");
    const std::string job = argv[1];
    const std::string path = argv[2];
    if (job == "make") {
        if (argc < 4)
            return Fail("make needs a row count");
        const int rows = std::atoi(argv[3]);
        const int cols = argc > 4 ? std::atoi(argv[4]) : 10;
        if (!tessel::CReport::IsAllowedSize(rows, cols) || cols < 5)
            return Fail("bad size");
        tessel::FileResult saved = tessel::CReportFiles::Save(path, Generate(rows, cols));
        return saved ? 0 : Fail(saved.error);
    }

    Clock::time_point start = Clock::now();
    tessel::CReport report;
    tessel::FileResult opened = tessel::CReportFiles::Open(path, report);
    if (!opened)
        return Fail(opened.error);
    const double openSeconds = Since(start);

    start = Clock::now();
    if (job == "save-orn" || job == "save-xlsx") {
        if (argc < 4)
            return Fail("save needs an output path");
        tessel::FileResult saved = tessel::CReportFiles::Save(argv[3], report);
        if (!saved)
            return Fail(saved.error);
    } else if (job == "recalc") {
        // The first number of the row before last: the sum of that row follows.
        const int row = report.Rows() - 1;
        report.SetText(row, 5, "12345");
        if (report.DisplayText(row, report.Cols()).empty())
            return Fail("the row's sum shows nothing");
    } else if (job == "paint") {
        QGuiApplication application(argc, argv);
        start = Clock::now();
        tessel::CGridGeometry geometry;
        geometry.Rebuild(report);
        tessel::CViewport viewport(geometry);
        viewport.SetSize({ 1920, 1080 });
        viewport.SetScroll(0, report.Rows() * tessel::CReport::DefaultRowHeight);
        tessel::CGridSelection selection;
        selection.SetFocus({ report.Rows(), 1 });
        QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        const tessel::CGridPainter painter(report, viewport, selection);
        QPainter target(&image);
        painter.Paint(target);
        target.end();
    } else if (job != "open") {
        return Fail("unknown job " + job);
    }
    std::printf("open=%.3f job=%.3f\n", openSeconds, Since(start));
    return 0;
}
