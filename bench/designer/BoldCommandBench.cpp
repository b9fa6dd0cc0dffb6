// Bold over a 50,000-cell selection (500 rows by 100 columns) through the
// designer's own command, in a designer hosting the real grid control: the
// selection walk asks the grid for every cell, reads its bold flag and writes
// the opposite. Target: at most 0.3 s per command on the development machine.

#include "designer/app/PlinthApp.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "outside/tessel/automation/DispatchIds.h"
#include "platform/automation/Automation.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

bool RegisterComponent(const char* path)
{
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
    return registerServer && registerServer() == S_OK;
}

// A designer in this process with a fresh suite root and the real grid.
class Designer {
public:
    Designer()
    {
        char pattern[] = "/tmp/plinth-boldbench-XXXXXX";
        if (char* made = mkdtemp(pattern))
            m_root = made;
        if (m_root.empty())
            return;
        setenv("PLINTH_ROOT", m_root.c_str(), 1);
        // Nothing answers there: the start-up upgrade check fails at once.
        setenv("PLINTH_SITE_URL", "http://127.0.0.1:9", 1);
        // Mendor answers the start-up upgrade check, which otherwise asks to
        // install it.
        if (!RegisterComponent(PLINTH_TESSEL) || !RegisterComponent(PLINTH_MENDOR))
            return;
        m_app = std::make_unique<CPlinthApp>();
        if (!m_app->InitInstance() || !m_app->GetMainWnd() || m_app->GetMainWnd()->GetChildFrames().empty())
            return;
        m_view = dynamic_cast<CPlinthView*>(m_app->GetMainWnd()->GetChildFrames().front()->GetActiveView());
    }
    ~Designer()
    {
        if (m_app) {
            if (m_app->GetMainWnd())
                m_app->GetMainWnd()->close();
            QApplication::processEvents();
            m_app->ExitInstance();
            m_app.reset();
        }
        CUpgradeCheckThread::WaitForUpgradeChecks(10000);
        std::error_code error;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, error);
    }
    CPlinthView* View() const { return m_view; }

private:
    std::string m_root;
    std::unique_ptr<CPlinthApp> m_app;
    CPlinthView* m_view = nullptr;
};

void BoldOverSelection(benchmark::State& state)
{
    Designer designer;
    CPlinthView* view = designer.View();
    if (!view || view->GetGrid().IsEmpty()) {
        state.SkipWithError("the designer did not start with the grid control");
        return;
    }
    const CTessel& grid = view->GetGrid();
    const auto rows = static_cast<LONG>(state.range(0));
    const auto cols = static_cast<LONG>(state.range(1));
    grid.SetLong(tessel::dispid::Rows, rows);
    grid.SetLong(tessel::dispid::Cols, cols);
    if (!grid.CallBool(tessel::dispid::SelectRange,
            { CTessel::Long(1), CTessel::Long(1), CTessel::Long(rows), CTessel::Long(cols) })) {
        state.SkipWithError("the grid refused the selection");
        return;
    }
    bool bold = false;
    for (auto _ : state) {
        view->OnCommand(ID_FONT_BOLD);
        bold = !bold;
    }
    if (grid.GetCell(rows, cols).GetBold() != bold)
        state.SkipWithError("the last cell was not toggled");
    state.counters["cells"] = static_cast<double>(rows * cols);
    state.SetLabel("target: <= 300 ms");
}

// 5,000 cells to see how the time grows, and the 50,000 of the target.
BENCHMARK(BoldOverSelection)
    ->Args({ 50, 100 })
    ->Args({ 500, 100 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
