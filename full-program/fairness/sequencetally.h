#pragma once

// One pass over a sequence of face values gathers everything the fairness
// window shows about it: the six face counts, the counts of the 36 ordered
// pairs (first and second roll, third and fourth, ...), how often a roll
// equals the one before, and the running counts at roll numbers spaced
// evenly on a logarithmic scale, for the convergence chart.

#include "fairnessstats.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fairness {

struct ConvergencePoint
{
    double rolls = 0;
    FaceCounts counts{};
};

struct SequenceTally
{
    double rolls = 0;
    FaceCounts counts{};
    // Pair (a, b) at 6 (a - 1) + (b - 1). The pairs do not overlap, so they
    // are independent of one another for a fair die and Pearson's statistic
    // over them follows chi-square with 35 degrees of freedom; overlapping
    // pairs would not.
    std::array<double, 36> pairCounts{};
    double pairs = 0;
    // Rolls equal to the roll before; n - 1 chances of 1/6 each.
    double repeats = 0;
    // The running counts after roll 1, 2, ... up to about 170, then every
    // 1.16% more rolls, and after the last roll: some 200 points a decade,
    // so under 1500 for ten million rolls.
    std::vector<ConvergencePoint> convergence;
};

// Roll numbers between two convergence points grow by this factor.
inline constexpr double kConvergenceStep = 1.0116;

// Every value must be a face, 1 to 6.
SequenceTally tallySequence(std::span<const std::uint8_t> values);

} // namespace fairness
