#pragma once

// Is a batch of die rolls what a fair die gives? FairnessStats takes the six
// face counts of one batch and works out Pearson's chi-square test against
// a uniform die (5 degrees of freedom), each face's share with a 99% Wilson
// score interval, a plain verdict and the counts as CSV text. It holds no
// widget, so the window, the clipboard and the tests all read the same
// figures.

#include "verdict.h"

#include <QString>

#include <array>

namespace fairness {

// How often faces 1 to 6 came up, in that order. Whole numbers, not negative.
using FaceCounts = std::array<double, 6>;

// A share's confidence interval, as fractions of the batch.
struct Interval
{
    double lower = 0.0;
    double upper = 1.0;
};

class FairnessStats
{
public:
    // Below this many rolls a face's expected count is under 5, where the
    // chi-square distribution no longer describes the statistic well.
    static constexpr double kMinimumRolls = 30;
    // Two-sided 99% point of the standard normal distribution.
    static constexpr double kZ99 = 2.5758293035489004;

    explicit FairnessStats(const FaceCounts &counts);

    const FaceCounts &counts() const noexcept { return m_counts; }
    double total() const noexcept { return m_total; }
    double expected() const noexcept { return m_total / 6; }

    // Pearson's statistic; 0 for an empty batch.
    double chiSquare() const noexcept { return m_chiSquare; }
    // Probability that a fair die gives a statistic at least this large.
    double pValue() const noexcept { return m_pValue; }
    // log10 of pValue(), which stays finite where pValue() underflows to 0.
    double log10PValue() const noexcept { return m_log10PValue; }

    // Share of face 1..6 in the batch; 0 for an empty batch.
    double share(int face) const noexcept;
    // 99% Wilson score interval of that share; [0, 1] for an empty batch.
    Interval shareInterval(int face) const noexcept;

    Verdict verdict() const noexcept;
    // "consistent with a fair die", "unlikely from a fair die, p = 0.0031"
    // or "too small to judge".
    QString verdictText() const;
    // The p-value with two significant digits, also below the range of a
    // double: "0.43", "8.5e-35570".
    QString pValueText() const;

    // RFC 4180 text: the header "face,count,expected,share" and one row per
    // face, lines ending in CR LF. The share is empty for an empty batch.
    QString csv() const;

    // Wilson score interval for `successes` out of `trials` at normal point `z`.
    static Interval wilsonInterval(double successes, double trials, double z = kZ99);

private:
    FaceCounts m_counts;
    double m_total = 0;
    double m_chiSquare = 0;
    double m_pValue = 1;
    double m_log10PValue = 0;
};

} // namespace fairness
