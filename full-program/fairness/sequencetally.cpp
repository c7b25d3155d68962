#include "sequencetally.h"

#include <algorithm>
#include <cmath>

namespace fairness {

SequenceTally tallySequence(std::span<const std::uint8_t> values)
{
    SequenceTally tally;
    // Integer tallies in the loop; doubles only at the points and the end.
    std::array<std::uint64_t, 6> counts{};
    std::array<std::uint64_t, 36> pairs{};
    std::uint64_t repeats = 0;
    const std::size_t n = values.size();
    tally.convergence.reserve(std::size_t(std::log(double(n) + 1) / std::log(kConvergenceStep)) + 2);

    auto record = [&](std::size_t rolls) {
        ConvergencePoint point;
        point.rolls = double(rolls);
        for (int face = 0; face < 6; ++face)
            point.counts[std::size_t(face)] = double(counts[std::size_t(face)]);
        tally.convergence.push_back(point);
    };

    std::size_t nextPoint = 1;
    unsigned previous = 0; // no roll before the first
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned v = values[i] - 1u;
        ++counts[v];
        repeats += v == previous;
        if (i & 1)
            ++pairs[6 * previous + v];
        previous = v;
        if (i + 1 == nextPoint) {
            record(i + 1);
            nextPoint = std::max(nextPoint + 1, std::size_t(double(nextPoint) * kConvergenceStep));
        }
    }
    if (n > 0 && tally.convergence.back().rolls != double(n))
        record(n);

    // The first roll has no roll before it; previous = 0 counted it as
    // repeating a 1 when it was a 1.
    if (n > 0 && values[0] == 1)
        --repeats;
    tally.rolls = double(n);
    for (int face = 0; face < 6; ++face)
        tally.counts[std::size_t(face)] = double(counts[std::size_t(face)]);
    for (int cell = 0; cell < 36; ++cell)
        tally.pairCounts[std::size_t(cell)] = double(pairs[std::size_t(cell)]);
    tally.pairs = double(n / 2);
    tally.repeats = double(repeats);
    return tally;
}

} // namespace fairness
