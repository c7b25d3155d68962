// Start-up as the user waits for it: from starting the process to its first
// painted window, for Rondelay Adv and, side by side, for a bare Qt program
// that shows one QLabel window. Each run is a fresh process with
// libfirstpaint preloaded, which reports the end of the first paint.
//
//     build/benchmarks/bench_startup
//
// The last columns give the median of each and ours/QLabel, the ratio of
// the medians.
//
// The programs run on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise (for instance xcb under Xvfb).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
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

// Each iteration starts both programs, one after the other, the first one
// in turn, so that a change in the machine's load falls on both alike. The
// counters are the medians and their ratio.
void StartUpSideBySide(benchmark::State &state)
{
    std::vector<double> ours, label;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0, l = 0;
        if (oursFirst) {
            o = secondsToFirstPaint(RONDELAY_ADV);
            l = secondsToFirstPaint(STARTUP_LABEL);
        } else {
            l = secondsToFirstPaint(STARTUP_LABEL);
            o = secondsToFirstPaint(RONDELAY_ADV);
        }
        oursFirst = !oursFirst;
        if (o < 0 || l < 0) {
            state.SkipWithError("a program reported no painted window");
            break;
        }
        ours.push_back(o);
        label.push_back(l);
        state.SetIterationTime(o + l);
    }
    if (ours.empty())
        return;
    const double o = median(ours), l = median(label);
    state.counters["rondelay-adv ms"] = o * 1e3;
    state.counters["QLabel ms"] = l * 1e3;
    state.counters["ours/QLabel"] = o / l;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("LD_PRELOAD", FIRSTPAINT_LIBRARY, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::RegisterBenchmark("StartUpSideBySide", StartUpSideBySide)
        ->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
