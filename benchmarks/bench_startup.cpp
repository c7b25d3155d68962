// Start-up as the user waits for it: from starting the process to its first
// painted window, for Rondelay Adv and, side by side, for a bare Qt program
// that shows one QLabel window. Each run is a fresh process with
// libfirstpaint preloaded, which reports the end of the first paint.
//
//     build/benchmarks/bench_startup
//
// The programs run on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise (for instance xcb under Xvfb).

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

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

void StartUp(benchmark::State &state, const std::string &program)
{
    for (auto _ : state) {
        const double seconds = secondsToFirstPaint(program);
        if (seconds < 0) {
            state.SkipWithError("the program reported no painted window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    setenv("LD_PRELOAD", FIRSTPAINT_LIBRARY, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Alternate the two programs, so a change in the machine's load falls
    // on both alike.
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("StartUp/rondelay-adv" + suffix).c_str(), StartUp, std::string(RONDELAY_ADV))
            ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("StartUp/QLabel" + suffix).c_str(), StartUp, std::string(STARTUP_LABEL))
            ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    }
    RatioReporter::Pairs pairs;
    for (int round = 0; round < kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round) + "/iterations:10/manual_time";
        pairs.push_back({"StartUp/rondelay-adv" + suffix, "StartUp/QLabel" + suffix});
    }
    return runWithRatios(argc, argv, pairs);
}
