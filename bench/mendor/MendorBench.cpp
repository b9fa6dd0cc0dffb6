// Filtering an upgrade description: a text of 2.5 MB (and 10 MB) whose
// entries are all current but the last, so that nearly every entry is
// dropped. Filtering must stay linear in the size of the text: the 10 MB
// run should take about four times as long as the 2.5 MB one, not sixteen.

#include "components/mendor/UpgradePlan.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr std::size_t OneMegabyte = 1 << 20;

std::string Description(std::size_t size)
{
    std::string text = "<Verup DownloadURL='http://127.0.0.1:1/none' NewVersion='0.0.0.0'>\r\n";
    for (int n = 0; text.size() < size; ++n)
        text += "<EXE SoftName='Entry" + std::to_string(n) + "' FileName='' NewVersion='0.0.0.0' />\r\n";
    return text + "<COM ProgID='Missing.Component' NewVersion='1.0.0.1' />\r\n</Verup>";
}

void FilterPlan(benchmark::State& state)
{
    const std::string description = Description(static_cast<std::size_t>(state.range(0)) * OneMegabyte / 2);
    mendor::CUpgradePlan plan;
    for (auto _ : state) {
        std::string text = description;
        std::string lastError;
        benchmark::DoNotOptimize(plan.FilterPlan(text, lastError));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * description.size()));
}

BENCHMARK(FilterPlan)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A suite root of its own, and a site address where nothing answers, so
    // that the run touches nothing of the user's and asks no real site.
    const auto root = std::filesystem::temp_directory_path() / "plinth-mendor-bench";
    std::filesystem::create_directories(root);
    setenv("PLINTH_ROOT", root.c_str(), 1);
    setenv("PLINTH_SITE_URL", "http://127.0.0.1:1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}
