// The grid's report model at the sizes users reach: opening and saving a
// 100,000-cell .orn report (1,000 rows by 100 columns of text, numbers and
// formulas; target 0.5 s each), and recalculating a chain of formulas after
// one input changes (the time must grow linearly with the chain).

#include "common/cells/CellName.h"
#include "outside/tessel/files/OrnFormat.h"
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using tessel::CReport;

// Every third cell a number, every third a text, every third a formula over
// the two cells left of it; the first row has a few formats and merges.
CReport MixedReport(int rows, int cols)
{
    CReport report(rows, cols);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            tessel::Cell cell;
            switch (col % 3) {
            case 1:
                cell.text = std::to_string(row * 7 + col);
                break;
            case 2:
                cell.text = "Item " + std::to_string(row) + "-" + std::to_string(col);
                break;
            default:
                cell.formula = cells::CellName(row, col - 2) + "*2+" + cells::CellName(row, col - 1 > 0 ? col - 2 : 1);
                break;
            }
            if (row == 1)
                cell.format.bold = true;
            report.LoadCell(row, col, std::move(cell));
        }
    }
    for (int col = 1; col + 1 <= cols; col += 10)
        report.Merge({ 1, col, 1, col + 1 });
    report.RecalculateAll();
    return report;
}

const CReport& Sample()
{
    static const CReport report = MixedReport(1000, 100);
    return report;
}

std::string TemporaryPath()
{
    return "/tmp/tessel_bench_" + std::to_string(getpid()) + ".orn";
}

void BM_OrnSave100k(benchmark::State& state)
{
    const CReport& report = Sample();
    std::string path = TemporaryPath();
    for (auto _ : state) {
        tessel::FileResult result = tessel::CReportFiles::Save(path, report);
        if (!result)
            state.SkipWithError(result.error.c_str());
    }
    std::remove(path.c_str());
    state.counters["cells"] = static_cast<double>(report.StoredCellCount());
}
BENCHMARK(BM_OrnSave100k)->Unit(benchmark::kMillisecond);

void BM_OrnOpen100k(benchmark::State& state)
{
    std::string path = TemporaryPath();
    tessel::CReportFiles::Save(path, Sample());
    for (auto _ : state) {
        CReport report;
        tessel::FileResult result = tessel::CReportFiles::Open(path, report);
        if (!result)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(report.StoredCellCount());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_OrnOpen100k)->Unit(benchmark::kMillisecond);

// A1 is the input; A2 = A1+1, A3 = A2+1, ... The measured step is one change
// of A1, which recalculates the whole chain.
void BM_RecalculateChain(benchmark::State& state)
{
    int length = static_cast<int>(state.range(0));
    CReport report(length + 1, 1);
    report.SetText(1, 1, "1");
    for (int row = 2; row <= length + 1; ++row)
        report.SetFormula(row, 1, "A" + std::to_string(row - 1) + "+1");
    int input = 1;
    for (auto _ : state)
        report.SetText(1, 1, std::to_string(++input));
    if (report.DisplayText(length + 1, 1) != std::to_string(input + length))
        state.SkipWithError("the chain's end has the wrong value");
    state.SetComplexityN(length);
}
BENCHMARK(BM_RecalculateChain)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
