#include "sequencetally.h"

#include <algorithm>
#include <cmath>

namespace fairness {

namespace {

using PairCells = std::array<std::uint64_t, 36>;

// The face counts of the rolls in `cells`: each pair adds one to its first
// roll's face and one to its second's.
FaceCounts faceCounts(const PairCells &cells)
{
    FaceCounts counts{};
    for (std::size_t first = 0; first < 6; ++first) {
        for (std::size_t second = 0; second < 6; ++second) {
            const double pairs = double(cells[6 * first + second]);
            counts[first] += pairs;
            counts[second] += pairs;
        }
    }
    return counts;
}

} // namespace

SequenceTally tallySequence(std::span<const std::uint8_t> values)
{
    // The loop takes the rolls a pair at a time and counts just the pair's
    // cell and the repeats; the face counts are summed from the cells where
    // they are needed, at the convergence points and at the end, plus the
    // roll that waits for its partner when the number of rolls is odd.
    SequenceTally tally;
    PairCells cells{};
    std::uint64_t repeats = 0;
    unsigned previous = 6; // no face: the first roll repeats nothing
    const std::size_t n = values.size();
    std::size_t paired = 0; // rolls counted into the cells so far

    auto pairUpTo = [&](std::size_t rolls) {
        for (; paired + 2 <= rolls; paired += 2) {
            const unsigned first = values[paired] - 1u, second = values[paired + 1] - 1u;
            ++cells[6 * first + second];
            repeats += unsigned(first == previous) + unsigned(second == first);
            previous = second;
        }
    };
    auto countsAfter = [&](std::size_t rolls) {
        FaceCounts counts = faceCounts(cells);
        if (rolls > paired)
            counts[values[paired] - 1u] += 1;
        return counts;
    };

    tally.convergence.reserve(std::size_t(std::log(double(n) + 1) / std::log(kConvergenceStep)) + 2);
    std::size_t point = 1;
    for (; point <= n; point = std::max(point + 1, std::size_t(double(point) * kConvergenceStep))) {
        pairUpTo(point);
        tally.convergence.push_back({double(point), countsAfter(point)});
    }
    pairUpTo(n);
    if (n > paired)
        repeats += unsigned(values[paired] - 1u == previous);
    if (n > 0 && tally.convergence.back().rolls != double(n))
        tally.convergence.push_back({double(n), countsAfter(n)});

    tally.rolls = double(n);
    tally.counts = countsAfter(n);
    for (std::size_t cell = 0; cell < 36; ++cell)
        tally.pairCounts[cell] = double(cells[cell]);
    tally.pairs = double(n / 2);
    tally.repeats = double(repeats);
    return tally;
}

} // namespace fairness
