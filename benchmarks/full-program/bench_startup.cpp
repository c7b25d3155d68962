// Start-up as the user waits for it: from starting the process to its first
// painted window, for Rondelay Adv and, side by side, for startup-stock, its
// main window built from stock Qt widgets with the same fonts (the
// yardstick), and for startup-label, a bare program with one QLabel window.
// Each run is a fresh process with libfirstpaint preloaded, which reports
// the end of the first paint.
//
//     taskset -c 2 build/benchmarks/bench_startup --benchmark_repetitions=3
//
// On one core, so that neither program gains from threads the other lacks
// and the machine's other work does not land on one of them alone. The last
// columns give the median of each and rondelay-adv/stock and
// rondelay-adv/QLabel, the ratios of the medians. --ours=NAME=PATH, once
// or more, measures other builds of Rondelay Adv in the same run instead.
//
// The programs run on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise (for instance xcb under Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Starts `program` and returns the seconds to its first painted window, or
// a negative number when it did not report one.
double secondsToFirstPaint(const std::string &program)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0); // Qt's notes
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

    const long long start = monotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char line[64] = {};
    FILE *reader = fdopen(out[0], "r");
    const bool reported = std::fgets(line, sizeof line, reader) != nullptr;
    std::fclose(reader);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported)
        return -1;
    return double(std::atoll(line) - start) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The programs one iteration starts: builds of ours, then the references
// each of ours is compared with.
struct Program {
    std::string name;
    std::string path;
    bool reference = false;
    std::vector<double> seconds;
};

std::vector<Program> programs;

// Each iteration starts every program once, one after the other, the first
// one in turn, so that a change in the machine's load falls on all alike.
// The counters are the medians and each of ours against each reference.
void StartUpSideBySide(benchmark::State &state)
{
    for (Program &program : programs)
        program.seconds.clear();
    std::size_t first = 0;
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program &program = programs[(first + i) % programs.size()];
            const double seconds = secondsToFirstPaint(program.path);
            if (seconds < 0) {
                state.SkipWithError((program.name + " reported no painted window").c_str());
                return;
            }
            program.seconds.push_back(seconds);
            total += seconds;
        }
        first = (first + 1) % programs.size();
        state.SetIterationTime(total);
    }
    for (const Program &program : programs)
        state.counters[program.name + " ms"] = median(program.seconds) * 1e3;
    for (const Program &ours : programs) {
        if (ours.reference)
            continue;
        for (const Program &reference : programs) {
            if (reference.reference)
                state.counters[ours.name + "/" + reference.name] = median(ours.seconds) / median(reference.seconds);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    setenv("LD_PRELOAD", FIRSTPAINT_LIBRARY, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // --ours=NAME=PATH, given once or more, measures those builds of
    // Rondelay Adv instead of this one, all in the same run.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=', 7);
        if (argument.rfind("--ours=", 0) != 0 || equals == std::string::npos) {
            std::fprintf(stderr, "%s: unknown argument %s (--ours=NAME=PATH)\n", argv[0], argv[i]);
            return 2;
        }
        programs.push_back({argument.substr(7, equals - 7), argument.substr(equals + 1)});
    }
    if (programs.empty())
        programs.push_back({"rondelay-adv", RONDELAY_ADV});
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1)
        std::fprintf(stderr, "%s: running on %d cores; the figures compare on one (taskset -c N)\n", argv[0],
                     CPU_COUNT(&cores));
    programs.push_back({"stock", STARTUP_STOCK, true});
    programs.push_back({"QLabel", STARTUP_LABEL, true});
    benchmark::RegisterBenchmark("StartUpSideBySide", StartUpSideBySide)
        ->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
