#pragma once

// A console reporter that, after the usual table, prints how our code
// compares with the stock alternative: for each pair (ours, stock) the
// ratio of their times per iteration. With repetitions it compares the
// medians, so the ratio does not hang on whichever repetition came last.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    explicit RatioReporter(Pairs pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                m_seconds.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_seconds[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %-40s %10s\n", "ours", "against", "ours/them");
        for (const auto &[ours, theirs] : m_pairs) {
            const auto a = m_seconds.find(ours), b = m_seconds.find(theirs);
            if (a != m_seconds.end() && b != m_seconds.end() && b->second > 0)
                std::printf("%-40s %-40s %10.3f\n", ours.c_str(), theirs.c_str(), a->second / b->second);
        }
    }

private:
    Pairs m_pairs;
    std::map<std::string, double> m_seconds;
};

// Runs the registered benchmarks with a RatioReporter for `pairs`.
inline int runWithRatios(int argc, char **argv, RatioReporter::Pairs pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
