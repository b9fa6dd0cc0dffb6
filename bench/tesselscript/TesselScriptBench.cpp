// The designer's read-only toggle, run by a real grid (Tessel.dll created by
// its ProgID) over a 500 x 100 selection: the script asks the grid for every
// one of the 50,000 cells and inverts its ReadOnly flag through the script
// bridge. The target is 1 second per run (the grid stops a script after 10).

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/automation/Automation.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace id = tessel::dispid;
using automation::CVariant;

// The designer's script, part by part, with nothing between the parts.
const char16_t* const ToggleScript = u"psCell = Tessel.GetSelectStartCell();"
                                     u"peCell = Tessel.GetSelectEndCell();"
                                     u"if( psCell!=null && peCell!=null )"
                                     u"for( row=psCell.Row;row<=peCell.Row;row++)"
                                     u"for( col=psCell.Col;col<=peCell.Col;col++)"
                                     u"{\t"
                                     u"pCell = Tessel.GetCell(row,col);"
                                     u"if( pCell==null ) continue;"
                                     u"pCell.ReadOnly  = !pCell.ReadOnly;"
                                     u"}";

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

void ReadOnlyToggle(benchmark::State& state)
{
    // A suite root of its own, so the registration touches nothing else.
    char folder[] = "/tmp/tesselscript-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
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
    Call(grid, id::Rows, { CVariant::FromLong(500) }, DISPATCH_PROPERTYPUT);
    Call(grid, id::Cols, { CVariant::FromLong(100) }, DISPATCH_PROPERTYPUT);
    Call(grid, id::SelectRange,
        { CVariant::FromLong(1), CVariant::FromLong(1), CVariant::FromLong(500), CVariant::FromLong(100) });
    const CVariant script = CVariant(std::u16string_view(ToggleScript));
    const CVariant language = CVariant(u"JavaScript");
    const CVariant engine = CVariant(u"Tessel");
    bool ran = true;
    for (auto _ : state)
        ran = Call(grid, id::RunScript, { script, language, engine }).boolVal != VARIANT_FALSE && ran;
    if (!ran)
        state.SkipWithError("the script failed or ran into the grid's 10 second limit");
    state.SetItemsProcessed(state.iterations() * 50000);
    state.counters["target_ms"] = 1000;
    grid->Release();
    CoUninitialize();
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReadOnlyToggle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The grid's scripts and dialogs expect an application object, as in the designer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
