#pragma once

// Is a sequence of rolls what a fair die gives, roll after roll? Three
// tests judge one tally together:
// - faces: Pearson's chi-square of the six counts (5 degrees of freedom),
//   as FairnessStats works it out;
// - successive pairs: Pearson's chi-square of the 36 ordered pairs (first
//   and second roll, third and fourth, ...), 35 degrees of freedom, which
//   a die that favours or avoids some follow-ups fails;
// - runs: how many rolls equal the roll before. For a fair die each of the
//   n - 1 rolls after the first repeats its predecessor with chance 1/6,
//   independently of the others, so the count is binomial and its two-sided
//   p-value exact. Too many repeats means long runs, too few a die that
//   avoids repeating itself.
// One verdict covers the family at the 0.01 level with Holm's step-down
// correction, so that three tests together raise no more false alarms than
// one. A test whose expected cell counts are under 5 is not judged.

#include "sequencetally.h"
#include "verdict.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace fairness {

struct TestOutcome
{
    QString name;        // "Faces", "Successive pairs", "Runs"
    bool judged = false; // expected counts high enough
    QString statistic;   // "chi-square = 31.20, 35 df" or "1702 repeats, 1666.5 expected"
    double log10P = 0;
    double log10AdjustedP = 0; // Holm's adjusted p-value; as log10P when not judged
    bool rejected = false;
    QString requirement; // why it is not judged: "needs at least 360 rolls"
};

class IndependenceStats
{
public:
    enum Test { Faces, Pairs, Runs, TestCount };

    // Each pair cell expects pairs / 36 and the runs test (n - 1) / 6
    // repeats: 5 or more at these counts.
    static constexpr double kMinimumPairRolls = 360;
    static constexpr double kMinimumRunRolls = 31;

    // Without the rolls' order (`orderKnown` false) only the faces are
    // judged: the tally's pair counts and repeats mean nothing then.
    explicit IndependenceStats(const SequenceTally &tally, bool orderKnown = true);

    const std::array<TestOutcome, TestCount> &tests() const noexcept { return m_tests; }
    int judgedCount() const noexcept;

    Verdict verdict() const noexcept { return m_verdict; }
    // "consistent with a fair die", "unlikely from a fair die (runs,
    // adjusted p = 0.0021)" or "too small to judge".
    QString verdictText() const;
    // What a rejected test adds to the verdict: " (runs, adjusted p = 0.0021)".
    static QString rejectionDetail(const TestOutcome &test);

    // Pearson's statistic of the 36 pair counts; 0 without pairs.
    static double pairChiSquare(const SequenceTally &tally);
    // log10 of the two-sided exact p-value of `repeats` among n - 1 chances.
    static double log10RunsP(double repeats, double rolls);
    // Holm's adjusted p-values (as log10) of a family; the order is kept.
    static std::vector<double> holm(std::span<const double> log10p);

private:
    std::array<TestOutcome, TestCount> m_tests;
    Verdict m_verdict = Verdict::TooSmall;
};

} // namespace fairness
