#pragma once

// Upper tail probabilities of the distributions the fairness tests use, as
// base-10 logarithms, so that a p-value far below the range of a double
// (one face only in ten million rolls) still has its digits. The
// chi-square tail is the regularised upper incomplete gamma function, the
// binomial tails the regularised incomplete beta function.

#include <QString>

namespace fairness {

// log10 Q(a, x), where Q(a, x) = Γ(a, x) / Γ(a); a > 0, x >= 0.
double log10UpperGamma(double a, double x);

// log10 of the probability that a chi-square variable with `degrees`
// degrees of freedom is at least x.
double log10ChiSquareSurvival(double x, double degrees);

// log10 I_x(a, b), the regularised incomplete beta function; a, b > 0.
double log10IncompleteBeta(double a, double b, double x);

// log10 P(K >= k) and log10 P(K <= k) for K binomial with n trials of
// success probability p; whole k and n, 0 < p < 1.
double log10BinomialAtLeast(double k, double n, double p);
double log10BinomialAtMost(double k, double n, double p);

// A p-value given by its log10, with two significant digits: "0.43",
// "3.1e-07", also below the range of a double ("8.5e-35570").
QString pValueText(double log10p);

} // namespace fairness
