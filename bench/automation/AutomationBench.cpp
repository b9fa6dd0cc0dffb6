// The cost of late-bound calls through CLateBoundObject and of creating an
// object of a component that is already loaded.

#include "platform/automation/LateBoundObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

// Measures only the late-bound call, because the object is created once before the timed loop; if
// creation fails, the benchmark is skipped and nothing is timed.
void InvokeWithoutArguments(benchmark::State& state)
{
    CLateBoundObject object;
    if (!object.Create("PlinthBench.Target", 7)) {
        state.SkipWithError("the target component cannot be created");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(object.InvokeMethod("Nothing"));
}
BENCHMARK(InvokeWithoutArguments);

// This has the same setup as InvokeWithoutArguments, so the difference between the two results is
// the cost of passing three string arguments.
void InvokeWithThreeStrings(benchmark::State& state)
{
    CLateBoundObject object;
    if (!object.Create("PlinthBench.Target", 7)) {
        state.SkipWithError("the target component cannot be created");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(object.InvokeMethod("Join3", "Mendor.Verup", "1.0.0.6", "http://127.0.0.1/"));
}
BENCHMARK(InvokeWithThreeStrings);

void CreateInstanceOfLoadedComponent(benchmark::State& state)
{
    // COM is initialized before the ProgID lookup and the creations, and CoUninitialize balances
    // it on both the skip path and the normal path.
    CoInitialize(nullptr);
    CLSID clsid;
    CLSIDFromProgID(u"PlinthBench.Target", &clsid);
    // This instance stays alive for the whole loop, so the component stays loaded and each
    // iteration times creating an object of it rather than loading it.
    IDispatch* warm = nullptr;
    if (FAILED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&warm)))) {
        state.SkipWithError("the target component cannot be created");
        CoUninitialize();
        return;
    }
    // Each iteration creates one object and releases it, so the measured time covers both steps.
    for (auto _ : state) {
        IDispatch* object = nullptr;
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object));
        object->Release();
    }
    warm->Release();
    CoUninitialize();
}
BENCHMARK(CreateInstanceOfLoadedComponent);

// Registers the target into a fresh suite root that is removed afterwards.
class BenchRoot {
public:
    BenchRoot()
    {
        // mkdtemp rewrites the XXXXXX in the string's own buffer; if it fails, m_path stays empty
        // and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "plinth-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        // PLINTH_ROOT is set before DllRegisterServer runs, so the registration goes into the
        // fresh root.
        setenv("PLINTH_ROOT", m_path.c_str(), 1);
        void* file = dlopen(PLINTH_BENCH_TARGET, RTLD_NOW | RTLD_LOCAL);
        auto registerServer = file ? reinterpret_cast<HRESULT (*)()>(dlsym(file, "DllRegisterServer")) : nullptr;
        // Ready is true only when the symbol was found and the call succeeded.
        m_ready = registerServer && SUCCEEDED(registerServer());
    }
    ~BenchRoot()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    bool Ready() const { return m_ready; }

private:
    std::string m_path;
    bool m_ready = false;
};

} // namespace

int main(int argc, char** argv)
{
    // The root is registered before any benchmark runs and is removed when main returns.
    BenchRoot root;
    if (!root.Ready()) {
        std::fprintf(stderr, "cannot register %s\n", PLINTH_BENCH_TARGET);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
