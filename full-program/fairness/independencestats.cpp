#include "independencestats.h"

#include "tailprobability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace fairness {

namespace {

// Fixed notation with no decimals, as the default format would show a count of 1000000 as 1e+06.
QString whole(double count)
{
    return QString::number(count, 'f', 0);
}

} // namespace

std::vector<double> IndependenceStats::holm(std::span<const double> log10p)
{
    // The j-th smallest of m (from 0) is multiplied by m - j, capped at 1,
    // and never falls below the one before it.
    const std::size_t m = log10p.size();
    // Indices are sorted rather than the values, so each result can go back to its input's place.
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return log10p[a] < log10p[b]; });
    std::vector<double> adjusted(m);
    double running = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < m; ++j) {
        const std::size_t i = order[j];
        // For p-values 0.01, 0.04, 0.03 the products are 0.03, 0.04 and 0.06; taken in ascending
        // order, 0.04 comes last and is raised to 0.06, giving 0.03, 0.06, 0.06 in input order.
        running = std::max(running, std::min(0.0, log10p[i] + std::log10(double(m - j))));
        adjusted[i] = running;
    }
    return adjusted;
}

IndependenceStats::IndependenceStats(const SequenceTally &tally, bool orderKnown)
{
    TestOutcome &faces = m_tests[Faces];
    faces.name = QStringLiteral("Faces");
    const FairnessStats faceStats(tally.counts);
    faces.judged = faceStats.verdict() != Verdict::TooSmall;
    faces.statistic = QStringLiteral("chi-square = %1, 5 df").arg(faceStats.chiSquare(), 0, 'f', 2);
    faces.log10P = faceStats.log10PValue();
    faces.requirement = QStringLiteral("needs at least %1 rolls").arg(whole(FairnessStats::kMinimumRolls));

    TestOutcome &pairs = m_tests[Pairs];
    pairs.name = QStringLiteral("Successive pairs");
    pairs.judged = tally.rolls >= kMinimumPairRolls;
    const double pairStatistic = pairChiSquare(tally);
    pairs.statistic = QStringLiteral("chi-square = %1, 35 df").arg(pairStatistic, 0, 'f', 2);
    pairs.log10P = log10ChiSquareSurvival(pairStatistic, 35);
    pairs.requirement = QStringLiteral("needs at least %1 rolls").arg(whole(kMinimumPairRolls));

    TestOutcome &runs = m_tests[Runs];
    runs.name = QStringLiteral("Runs");
    runs.judged = tally.rolls >= kMinimumRunRolls;
    const double chances = std::max(0.0, tally.rolls - 1);
    runs.statistic = QStringLiteral("%1 repeats, %2 expected").arg(whole(tally.repeats)).arg(chances / 6, 0, 'f', 1);
    runs.log10P = log10RunsP(tally.repeats, tally.rolls);
    runs.requirement = QStringLiteral("needs at least %1 rolls").arg(whole(kMinimumRunRolls));

    if (!orderKnown) {
        for (TestOutcome *test : {&pairs, &runs}) {
            test->judged = false;
            test->statistic.clear();
            test->requirement = QStringLiteral("the order of the rolls is not known");
        }
    }

    // Holm's correction over the judged tests only.
    std::vector<std::size_t> judged;
    std::vector<double> family;
    for (std::size_t i = 0; i < TestCount; ++i) {
        m_tests[i].log10AdjustedP = m_tests[i].log10P;
        if (m_tests[i].judged) {
            judged.push_back(i);
            family.push_back(m_tests[i].log10P);
        }
    }
    const std::vector<double> adjusted = holm(family);
    for (std::size_t j = 0; j < judged.size(); ++j) {
        TestOutcome &test = m_tests[judged[j]];
        test.log10AdjustedP = adjusted[j];
        test.rejected = test.log10AdjustedP < std::log10(kSignificance);
    }
    if (judged.empty())
        m_verdict = Verdict::TooSmall;
    else if (std::any_of(m_tests.begin(), m_tests.end(), [](const TestOutcome &t) { return t.rejected; }))
        m_verdict = Verdict::Unlikely;
    else
        m_verdict = Verdict::Consistent;
}

int IndependenceStats::judgedCount() const noexcept
{
    return int(std::count_if(m_tests.begin(), m_tests.end(), [](const TestOutcome &t) { return t.judged; }));
}

QString IndependenceStats::verdictText() const
{
    if (m_verdict != Verdict::Unlikely)
        return fairness::verdictText(m_verdict);
    // Named after the test with the smallest adjusted p-value.
    const TestOutcome *worst = nullptr;
    for (const TestOutcome &test : m_tests) {
        if (test.rejected && (!worst || test.log10AdjustedP < worst->log10AdjustedP))
            worst = &test;
    }
    return fairness::verdictText(m_verdict, rejectionDetail(*worst));
}

QString IndependenceStats::rejectionDetail(const TestOutcome &test)
{
    return QStringLiteral(" (%1, adjusted p = %2)").arg(test.name.toLower(), pValueText(test.log10AdjustedP));
}

double IndependenceStats::pairChiSquare(const SequenceTally &tally)
{
    // Zero pairs would make expected 0 and the sum NaN.
    if (tally.pairs <= 0)
        return 0;
    const double expected = tally.pairs / 36;
    double sum = 0;
    for (double count : tally.pairCounts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

double IndependenceStats::log10RunsP(double repeats, double rolls)
{
    const double chances = rolls - 1;
    // A single roll has no predecessor to repeat: log10 p = 0, that is p = 1.
    if (chances <= 0)
        return 0;
    const double lower = log10BinomialAtMost(repeats, chances, 1.0 / 6);
    const double upper = log10BinomialAtLeast(repeats, chances, 1.0 / 6);
    // Both tails include the observed count, so twice the smaller can exceed 1: for 0 repeats in 2
    // rolls the tails are 5/6 and 1, and 5/3 is capped at 1.
    return std::min(0.0, std::log10(2.0) + std::min(lower, upper));
}

} // namespace fairness
