// Painting a 1920 x 1080 viewport of a 100,000-cell report (1,000 rows x 100
// columns of text, numbers and formulas) and of a far taller report with the
// same cells: only the visible cells are painted, so both cost the same.
// The selection walk formats 50,000 cells one by one through IDispatch as the
// designer does: GetSelectStartCell / GetSelectEndCell, then per cell GetCell,
// read Bold, write Bold, release.

#include "outside/tessel/automation/DispatchIds.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridGeometry.h"
#include "outside/tessel/view/GridPainter.h"
#include "outside/tessel/view/GridSelection.h"
#include "outside/tessel/view/Viewport.h"
#include "platform/automation/Automation.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>

#include <string>

namespace {

namespace id = tessel::dispid;
using automation::CVariant;

// Builds a report with `rows` rows and 100 columns but fills only rows 1 to 1000, so the 1,000-row
// and 200,000-row reports hold the same 100,000 cells. The column's remainder by 3 picks the
// content: for row 7, column 3 gets text, column 4 the number 704, and column 5 the formula
// "A7*2".
tessel::CReport MixedReport(int rows)
{
    tessel::CReport report(rows, 100);
    for (int row = 1; row <= 1000; ++row) {
        for (int col = 1; col <= 100; ++col) {
            switch (col % 3) {
            case 0:
                report.SetText(row, col, "报表 text " + std::to_string(row));
                break;
            case 1:
                report.SetText(row, col, std::to_string(row * 100 + col));
                break;
            default:
                report.SetFormula(row, col, "A" + std::to_string(row) + "*2");
                break;
            }
        }
    }
    return report;
}

void PaintViewport(benchmark::State& state)
{
    // Both reports are static: they are built on the first run and shared by all four argument
    // sets, so their cost falls outside the timed loop.
    static tessel::CReport small = MixedReport(1000);
    static tessel::CReport tall = MixedReport(200000);
    const tessel::CReport& report = state.range(0) == 0 ? small : tall;
    tessel::CGridGeometry geometry;
    geometry.Rebuild(report);
    tessel::CViewport viewport(geometry);
    viewport.SetSize({ 1920, 1080 });
    viewport.SetFrozen(1, 1);
    // The scroll offset is in pixels: the second argument's row count times the default row
    // height.
    viewport.SetScroll(0, state.range(1) * tessel::CReport::DefaultRowHeight);
    tessel::CGridSelection selection;
    selection.SetFocus({ 3, 3 });
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const tessel::CGridPainter painter(report, viewport, selection);
    // Each iteration opens and ends its own QPainter on the same image, so one iteration times one
    // full paint; DoNotOptimize on the pixels keeps the work from being dropped.
    for (auto _ : state) {
        QPainter target(&image);
        painter.Paint(target);
        target.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
// 0 = 1,000 rows, 1 = 200,000 rows; second argument: rows scrolled.
BENCHMARK(PaintViewport)
    ->Args({ 0, 0 })
    ->Args({ 0, 500 })
    ->Args({ 1, 0 })
    ->Args({ 1, 150000 })
    ->Unit(benchmark::kMillisecond);

// IDispatch::Invoke takes positional arguments last-first, so {row, col} goes in as [col, row]. A
// property put also needs the one named argument DISPID_PROPERTYPUT.
CVariant Call(
    IDispatch* object, DISPID member, std::initializer_list<CVariant> arguments = {}, WORD kind = DISPATCH_METHOD)
{
    std::vector<VARIANT> reversed(arguments.size());
    size_t index = arguments.size();
    for (const CVariant& argument : arguments)
        reversed[--index] = argument;
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS params { reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u };
    CVariant result;
    object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, &result, nullptr, nullptr);
    return result;
}

void SelectionWalk(benchmark::State& state)
{
    // A suite root of its own, so the registration touches nothing else.
    char folder[] = "/tmp/tesselview-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Set before the library is loaded and registered, so DllRegisterServer runs with the
    // temporary root in the environment.
    setenv("PLINTH_ROOT", folder, 1);
    void* library = dlopen(PLINTH_TESSEL_COMPONENT, RTLD_NOW | RTLD_LOCAL);
    auto registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    if (!registerServer || registerServer() != S_OK) {
        state.SkipWithError("Tessel.dll cannot be registered");
        return;
    }
    CoInitialize(nullptr);
    CLSID clsid {};
    IDispatch* grid = nullptr;
    CLSIDFromProgID(u"Tessel.Tessel", &clsid);
    if (FAILED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&grid)))) {
        state.SkipWithError("Tessel.Tessel cannot be created");
        return;
    }
    // Rows and columns are set before the selection, which is given top-left then bottom-right,
    // 1-based: 500 × 100 = 50,000 cells, the count reported below.
    Call(grid, id::Rows, { CVariant::FromLong(500) }, DISPATCH_PROPERTYPUT);
    Call(grid, id::Cols, { CVariant::FromLong(100) }, DISPATCH_PROPERTYPUT);
    Call(grid, id::SelectRange,
        { CVariant::FromLong(1), CVariant::FromLong(1), CVariant::FromLong(500), CVariant::FromLong(100) });
    for (auto _ : state) {
        CVariant start = Call(grid, id::GetSelectStartCell);
        CVariant end = Call(grid, id::GetSelectEndCell);
        // The corners are read once per iteration and bound the walk; Row and Col are property
        // gets on the returned cell objects.
        const LONG top = Call(start.pdispVal, id::CellRow, {}, DISPATCH_PROPERTYGET).lVal;
        const LONG left = Call(start.pdispVal, id::CellCol, {}, DISPATCH_PROPERTYGET).lVal;
        const LONG bottom = Call(end.pdispVal, id::CellRow, {}, DISPATCH_PROPERTYGET).lVal;
        const LONG right = Call(end.pdispVal, id::CellCol, {}, DISPATCH_PROPERTYGET).lVal;
        for (LONG row = top; row <= bottom; ++row) {
            for (LONG col = left; col <= right; ++col) {
                CVariant cell = Call(grid, id::GetCell, { CVariant::FromLong(row), CVariant::FromLong(col) });
                IDispatch* object = cell.pdispVal;
                // Bold is read, then written inverted, so every pass flips each cell and two
                // passes restore it.
                const bool bold = Call(object, id::CellBold, {}, DISPATCH_PROPERTYGET).boolVal != VARIANT_FALSE;
                Call(object, id::CellBold, { CVariant::FromBool(!bold) }, DISPATCH_PROPERTYPUT);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 50000);
    // The grid is released before CoUninitialize, as COM requires for interfaces obtained in the
    // apartment.
    grid->Release();
    CoUninitialize();
    std::filesystem::remove_all(folder);
}
BENCHMARK(SelectionWalk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before any QPainter draws text onto a QImage.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
