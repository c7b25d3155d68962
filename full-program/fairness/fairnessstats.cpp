/*
 * Tests six face counts against a fair die with a chi-square test of five degrees of freedom. The
 * constructor works out the total, the statistic and the p-value, and the verdict, texts and CSV
 * read those results. The p-value is kept both directly and as a base-10 logarithm, so that one
 * too small for a double can still be printed.
 */
#include "fairnessstats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fairness {

namespace {

// Below this the survival function is computed through its logarithm, so
// that tiny p-values keep their digits instead of underflowing to 0.
constexpr double kSmallestDirectP = 1e-300;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

FairnessStats::FairnessStats(const FaceCounts &counts) : m_counts(counts)
{
    for (double count : m_counts)
        m_total += count;
    // Without rolls the expected count would be a zero divisor, so the results keep their initial
    // values.
    if (m_total <= 0)
        return;
    const double e = expected();
    // Counts 5, 8, 9, 8, 10 and 20 with 10 expected give 134 / 10 = 13.4, and a p-value of about
    // 0.02.
    for (double count : m_counts)
        m_chiSquare += (count - e) * (count - e) / e;
    m_pValue = chiSquare5Survival(m_chiSquare);
    m_log10PValue = log10ChiSquare5Survival(m_chiSquare);
}

double FairnessStats::share(int face) const noexcept
{
    return m_total > 0 ? m_counts.at(face - 1) / m_total : 0.0;
}

Interval FairnessStats::shareInterval(int face) const noexcept
{
    return wilsonInterval(m_counts.at(face - 1), m_total);
}

FairnessStats::Verdict FairnessStats::verdict() const noexcept
{
    // Size is judged first, so a short batch is never called unlikely, however uneven it is.
    if (m_total < kMinimumRolls)
        return Verdict::TooSmall;
    return m_pValue < kSignificance ? Verdict::Unlikely : Verdict::Consistent;
}

QString FairnessStats::verdictText() const
{
    switch (verdict()) {
    case Verdict::TooSmall:
        return QStringLiteral("too small to judge");
    case Verdict::Consistent:
        return QStringLiteral("consistent with a fair die");
    case Verdict::Unlikely:
        return QStringLiteral("unlikely from a fair die, p = ") + pValueText();
    }
    return {};
}

QString FairnessStats::pValueText() const
{
    if (m_pValue >= kSmallestDirectP)
        return QString::number(m_pValue, 'g', 2);
    // m × 10^e from the logarithm, m rounded to two digits.
    double exponent = std::floor(m_log10PValue);
    double mantissa = std::round(std::pow(10.0, m_log10PValue - exponent) * 10) / 10;
    // Rounding can carry: a logarithm of -350.001 gives 9.98 × 10^-351, which rounds to 10 and
    // becomes 1.0e-350.
    if (mantissa >= 10) {
        mantissa /= 10;
        exponent += 1;
    }
    return fixed(mantissa, 1) + QLatin1Char('e') + QString::number(exponent, 'f', 0);
}

QString FairnessStats::csv() const
{
    QString text = QStringLiteral("face,count,expected,share\r\n");
    for (int face = 1; face <= 6; ++face) {
        // QString::number() writes a decimal point in any locale, so no number adds a comma to the
        // row. With no rolls the share is left empty, not 0.
        const QStringList row{QString::number(face), fixed(m_counts.at(face - 1), 0), fixed(expected(), 6),
                              m_total > 0 ? fixed(share(face), 6) : QString()};
        text += row.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text;
}

double FairnessStats::chiSquare5Survival(double x)
{
    if (x <= 0)
        return 1.0;
    // The closed form of the upper tail for five degrees of freedom; at or below 0 the whole
    // distribution lies above, hence the 1 returned earlier.
    return std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2) * (1 + x / 3);
}

double FairnessStats::log10ChiSquare5Survival(double x)
{
    const double direct = chiSquare5Survival(x);
    if (direct >= kSmallestDirectP)
        return std::log10(direct);
    // Q(x) = e^(-x/2) (erfcx(s) + sqrt(2x/pi) (1 + x/3)) with s = sqrt(x/2),
    // where erfcx(s) = e^(s^2) erfc(s). Here s > 26, and the first terms of
    // erfcx's asymptotic series are exact to far below the other term.
    const double s = std::sqrt(x / 2);
    const double erfcx = 1 / (s * std::sqrt(std::numbers::pi)) * (1 - 1 / (2 * s * s) + 3 / (4 * s * s * s * s));
    const double bracket = erfcx + std::sqrt(2 * x / std::numbers::pi) * (1 + x / 3);
    // The factor e^(-x/2) is taken as a logarithm and so cannot underflow: x = 2000 gives -434.29
    // + 4.38 = -429.92, shown as 1.2e-430.
    return -x / (2 * std::numbers::ln10) + std::log10(bracket);
}

Interval FairnessStats::wilsonInterval(double successes, double trials, double z)
{
    if (trials <= 0)
        return {};
    const double p = successes / trials;
    const double z2 = z * z;
    const double denominator = 1 + z2 / trials;
    const double centre = (p + z2 / (2 * trials)) / denominator;
    // The z2 term keeps a width even when p is 0 or 1: 0 of 10 with z = 2 gives centre and half
    // width 0.143, so the interval runs from 0 to 0.286.
    const double half = z / denominator * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials));
    // The exact bounds lie within 0 and 1; the clamp catches rounding.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

} // namespace fairness
