#include "fairnessstats.h"

#include "tailprobability.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace fairness {

namespace {

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

FairnessStats::FairnessStats(const FaceCounts &counts) : m_counts(counts)
{
    for (double count : m_counts)
        m_total += count;
    if (m_total <= 0)
        return;
    const double e = expected();
    for (double count : m_counts)
        m_chiSquare += (count - e) * (count - e) / e;
    m_log10PValue = log10ChiSquareSurvival(m_chiSquare, 5);
    m_pValue = std::pow(10.0, m_log10PValue);
}

double FairnessStats::share(int face) const noexcept
{
    return m_total > 0 ? m_counts.at(face - 1) / m_total : 0.0;
}

Interval FairnessStats::shareInterval(int face) const noexcept
{
    return wilsonInterval(m_counts.at(face - 1), m_total);
}

Verdict FairnessStats::verdict() const noexcept
{
    if (m_total < kMinimumRolls)
        return Verdict::TooSmall;
    return m_pValue < kSignificance ? Verdict::Unlikely : Verdict::Consistent;
}

QString FairnessStats::verdictText() const
{
    const Verdict verdict = this->verdict();
    return fairness::verdictText(verdict, verdict == Verdict::Unlikely ? QStringLiteral(", p = ") + pValueText()
                                                                       : QString());
}

QString FairnessStats::pValueText() const
{
    return fairness::pValueText(m_log10PValue);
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
