#include "tailprobability.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace fairness {

namespace {

constexpr double kEpsilon = 1e-16;
constexpr double kTiny = 1e-300;
// Enough for the continued fractions below at a and b up to 10^9: they
// need a number of terms that grows as the square root of the larger one.
constexpr int kMaxTerms = 1'000'000;

double log10OneMinus(double log10q)
{
    // 1 - 10^q without losing digits when 10^q is small.
    return std::log1p(-std::pow(10.0, log10q)) / std::numbers::ln10;
}

// One step of Lentz's method for a continued fraction b0 + a1/(b1 + a2/(b2
// + ...)): takes the step's a and b into the running ratios c and d, kept
// off zero, and returns the factor by which the value changes.
double lentzStep(double a, double b, double &c, double &d)
{
    d = b + a * d;
    if (std::abs(d) < kTiny)
        d = kTiny;
    c = b + a / c;
    if (std::abs(c) < kTiny)
        c = kTiny;
    d = 1 / d;
    return d * c;
}

// Lentz's evaluation of Q(a, x)'s continued fraction, good for x >= a + 1.
double gammaContinuedFraction(double a, double x)
{
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMaxTerms; ++i) {
        b += 2;
        const double delta = lentzStep(-i * (i - a), b, c, d);
        h *= delta;
        if (std::abs(delta - 1) < kEpsilon)
            break;
    }
    return h;
}

// P(a, x)'s series divided by its prefactor, good for x < a + 1.
double gammaSeries(double a, double x)
{
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * kEpsilon)
            break;
    }
    return sum;
}

// I_x(a, b)'s continued fraction, good for x < (a + 1) / (a + b + 2).
double betaContinuedFraction(double a, double b, double x)
{
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1;
    double d = 1 - qab * x / qap;
    if (std::abs(d) < kTiny)
        d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m < kMaxTerms; ++m) {
        const int m2 = 2 * m;
        // Each m takes an even and an odd term.
        h *= lentzStep(m * (b - m) * x / ((qam + m2) * (a + m2)), 1, c, d);
        const double delta = lentzStep(-(a + m) * (qab + m) * x / ((a + m2) * (qap + m2)), 1, c, d);
        h *= delta;
        if (std::abs(delta - 1) < kEpsilon)
            break;
    }
    return h;
}

// ln Γ(z) less its Stirling approximation (z - 1/2) ln z - z + ln(2π)/2.
double stirlingError(double z)
{
    if (z < 16)
        return std::lgamma(z) - ((z - 0.5) * std::log(z) - z + 0.5 * std::log(2 * std::numbers::pi));
    const double z2 = z * z;
    return (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - 1.0 / (1680 * z2)) / z2) / z2) / z;
}

// ln of x^a (1 - x)^b / B(a, b). Taken as the difference of lgammas it
// would lose eight digits at a, b near ten million; written around the
// centre a / (a + b) it keeps them.
double lnBetaPrefactor(double a, double b, double x)
{
    const double n = a + b;
    return a * std::log1p((x * n - a) / a) + b * std::log1p(((1 - x) * n - b) / b)
           + 0.5 * std::log(a * b / n / (2 * std::numbers::pi)) + stirlingError(n) - stirlingError(a) - stirlingError(b);
}

} // namespace

double log10UpperGamma(double a, double x)
{
    if (x <= 0)
        return 0;
    // ln of e^-x x^a / Γ(a), the prefactor both expansions share.
    const double lnPrefactor = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) {
        const double lnP = lnPrefactor + std::log(gammaSeries(a, x));
        return log10OneMinus(lnP / std::numbers::ln10);
    }
    return (lnPrefactor + std::log(gammaContinuedFraction(a, x))) / std::numbers::ln10;
}

double log10ChiSquareSurvival(double x, double degrees)
{
    return log10UpperGamma(degrees / 2, x / 2);
}

double log10IncompleteBeta(double a, double b, double x)
{
    if (x <= 0)
        return -std::numeric_limits<double>::infinity();
    if (x >= 1)
        return 0;
    const double lnPrefactor = lnBetaPrefactor(a, b, x);
    if (x < (a + 1) / (a + b + 2))
        return (lnPrefactor + std::log(betaContinuedFraction(a, b, x) / a)) / std::numbers::ln10;
    // The other side by I_x(a, b) = 1 - I_(1-x)(b, a); here I_x(a, b) is
    // not small, so the subtraction keeps its digits.
    const double other = (lnPrefactor + std::log(betaContinuedFraction(b, a, 1 - x) / b)) / std::numbers::ln10;
    return log10OneMinus(other);
}

double log10BinomialAtLeast(double k, double n, double p)
{
    if (k <= 0)
        return 0;
    if (k > n)
        return -std::numeric_limits<double>::infinity();
    return log10IncompleteBeta(k, n - k + 1, p);
}

double log10BinomialAtMost(double k, double n, double p)
{
    if (k >= n)
        return 0;
    if (k < 0)
        return -std::numeric_limits<double>::infinity();
    return log10IncompleteBeta(n - k, k + 1, 1 - p);
}

QString pValueText(double log10p)
{
    if (!std::isfinite(log10p))
        return QStringLiteral("0");
    if (log10p > -300)
        return QString::number(std::pow(10.0, log10p), 'g', 2);
    // m × 10^e from the logarithm, m rounded to two digits.
    double exponent = std::floor(log10p);
    double mantissa = std::round(std::pow(10.0, log10p - exponent) * 10) / 10;
    if (mantissa >= 10) {
        mantissa /= 10;
        exponent += 1;
    }
    return QString::number(mantissa, 'f', 1) + QLatin1Char('e') + QString::number(exponent, 'f', 0);
}

} // namespace fairness
