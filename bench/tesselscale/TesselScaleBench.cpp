// The grid at scale, whole processes: for reports of 100,000, 1,000,000 and
// 10,000,000 cells (rows of 10 columns, one formula per row) each job runs
// in a process of its own, and the table shows its wall time, the time of the
// job's own part (after opening), and its peak resident memory in all and
// per cell. Goals at 1,000,000 cells: open within 1.5 s, peak memory within
// 300 MB; at 10,000,000 cells every job within 3 GB.
//
//   tesselscale_bench                    every size
//   tesselscale_bench ROWS...            only these row counts
//   tesselscale_bench --run PROGRAM ARG...   time any one command the same way
//                                            (bench/compare-calc uses it)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// <chrono> does not build with the suite's execution character set.
double Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
    std::string output;
};

// Runs a program, reading its standard output; the peak memory is the
// child's own (wait4 answers for that child only).
Run Measure(const std::vector<std::string>& command)
{
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> arguments;
        for (const std::string& word : command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    run.seconds = Now() - start;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Field(const std::string& output, const std::string& name)
{
    const size_t at = output.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + name.size() + 1);
}

int RunOne(int argc, char** argv)
{
    std::vector<std::string> command(argv + 2, argv + argc);
    if (command.empty()) {
        std::fprintf(stderr, "--run needs a program\n");
        return 2;
    }
    Run run = Measure(command);
    std::printf("seconds=%.3f peak_mb=%.1f%s\n", run.seconds, run.peakMegabytes, run.ok ? "" : " failed=1");
    return run.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--run")
        return RunOne(argc, argv);
    std::vector<int> rowCounts;
    for (int i = 1; i < argc; ++i) {
        // Options meant for other benchmark programs (scripts/run-benchmarks) are skipped.
        if (argv[i][0] != '-')
            rowCounts.push_back(std::atoi(argv[i]));
    }
    if (rowCounts.empty())
        rowCounts = { 10'000, 100'000, 1'000'000 };
    const int cols = 10;

    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("tesselscale-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string driver = TESSEL_SCALE_DRIVER;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::printf("%-10s %-10s %9s %9s %9s %10s\n", "cells", "job", "wall s", "job s", "peak MB", "bytes/cell");
    int failures = 0;
    for (int rows : rowCounts) {
        const long long cells = static_cast<long long>(rows) * cols;
        const std::string report = (folder / "report.orn").string();
        Run made = Measure({ driver, "make", report, std::to_string(rows), std::to_string(cols) });
        if (!made.ok) {
            std::printf("%-10lld could not generate the report\n", cells);
            ++failures;
            continue;
        }
        const std::vector<std::vector<std::string>> jobs { { "open", report },
            { "save-orn", report, (folder / "out.orn").string() },
            { "save-xlsx", report, (folder / "out.xlsx").string() }, { "recalc", report }, { "paint", report } };
        for (const std::vector<std::string>& job : jobs) {
            std::vector<std::string> command { driver };
            command.insert(command.end(), job.begin(), job.end());
            Run run = Measure(command);
            if (!run.ok)
                ++failures;
            std::printf("%-10lld %-10s %9.3f %9.3f %9.1f %10.1f%s\n", cells, job[0].c_str(), run.seconds,
                job[0] == "open" ? Field(run.output, "open") : Field(run.output, "job"), run.peakMegabytes,
                run.peakMegabytes * 1024 * 1024 / static_cast<double>(cells), run.ok ? "" : "  FAILED");
            std::fflush(stdout);
        }
        std::filesystem::remove(folder / "out.orn");
        std::filesystem::remove(folder / "out.xlsx");
        std::filesystem::remove(report);
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
