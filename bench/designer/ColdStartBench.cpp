// Cold start of the designer as a user meets it: from starting the program to
// the main window with its first report window painted, the grid control
// hosted in it. PLINTH_EXIT_AFTER_START makes the designer end right after
// that first paint, so each run is one whole process. The news window and
// the browser engine's module it opens come after that paint and are not
// part of it. Target: a median of at most 350 ms on the development machine.
// The counter resident_MB is the most memory a run held, which is what it
// holds at that first paint.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs the program to its end; its exit status, or -1 when it could not start.
// `residentKb`, when given, receives the most memory the run held.
int Run(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
    long* residentKb = nullptr)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, arguments[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return -1;
    if (residentKb)
        *residentKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A suite root with the grid control and the upgrade component registered.
class SuiteRoot {
public:
    SuiteRoot()
    {
        char pattern[] = "/tmp/plinth-coldstart-XXXXXX";
        if (char* made = mkdtemp(pattern))
            m_path = made;
        m_registered = !m_path.empty() && Run({ PLINTH_REGSVR, "/s", PLINTH_TESSEL }, { "PLINTH_ROOT=" + m_path }) == 0
            && Run({ PLINTH_REGSVR, "/s", PLINTH_MENDOR }, { "PLINTH_ROOT=" + m_path }) == 0;
    }
    ~SuiteRoot()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    const std::string& Path() const { return m_path; }
    bool Ready() const { return m_registered; }

private:
    std::string m_path;
    bool m_registered = false;
};

void ColdStart(benchmark::State& state)
{
    SuiteRoot root;
    if (!root.Ready()) {
        state.SkipWithError("the grid control or Mendor could not be registered");
        return;
    }
    std::vector<std::string> environment = { "PLINTH_ROOT=" + root.Path(), "PLINTH_EXIT_AFTER_START=1",
        // Nothing answers there: the start-up upgrade check fails at once.
        "PLINTH_SITE_URL=http://127.0.0.1:9" };
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    // The first start of a fresh root creates its registry and profile.
    if (Run({ PLINTH_DESIGNER }, environment) != 0) {
        state.SkipWithError("the designer did not start");
        return;
    }
    long residentKb = 0;
    for (auto _ : state) {
        if (Run({ PLINTH_DESIGNER }, environment, &residentKb) != 0) {
            state.SkipWithError("the designer did not end with status 0");
            return;
        }
    }
    state.counters["resident_MB"] = static_cast<double>(residentKb) / 1024.0;
    state.SetLabel("target: median <= 350 ms");
}

BENCHMARK(ColdStart)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
