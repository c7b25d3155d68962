#pragma once

// The chi-square check of a fair die, shared by the face draw's suites: the
// statistic, its critical values and the survival function that checks them.

#include "facedraw.h"

#include <array>
#include <cmath>

namespace fairdie {

// Upper 1e-6 quantiles of the chi-square distribution: the x with
// Q(k/2, x/2) = 1e-6, Q the regularized upper incomplete gamma function.
// Solved to 40 digits with mpmath:
//     findroot(lambda x: gammainc(k/2, x/2, inf, regularized=True) - 1e-6, x0)
// A fair die fails a check against them once in a million runs;
// tst_facedistribution checks them against survivalOdd().
constexpr double kPValue = 1e-6;
constexpr double kCritical5 = 35.888186879672870;  // 5 degrees of freedom: six faces
constexpr double kCritical35 = 89.946740923773859; // 35 degrees of freedom: 36 pairs

// The chi-square survival function for an odd number of degrees of
// freedom k, by its closed form: erfc(sqrt(y)) plus a finite series,
// y = x / 2.
inline double survivalOdd(int k, double x)
{
    const double y = x / 2;
    double term = std::sqrt(y) * std::exp(-y) / std::tgamma(1.5); // y^(1/2) e^-y / Gamma(3/2)
    double sum = 0;
    for (int j = 0; j < (k - 1) / 2; ++j) {
        sum += term;
        term *= y / (j + 1.5); // y^(j+3/2) e^-y / Gamma(j + 5/2) next
    }
    return std::erfc(std::sqrt(y)) + sum;
}

// The statistic of `observed` counts against equal expected counts.
template <std::size_t N>
double chiSquare(const std::array<long, N> &observed, long total)
{
    const double expected = double(total) / N;
    double sum = 0;
    for (long count : observed)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

// The statistic of the faces `rolls` draws give; infinite when a draw gives
// a face outside 1..6.
template <class Draw>
double chiSquareOfFaces(long rolls, Draw draw)
{
    std::array<long, 6> counts{};
    for (long i = 0; i < rolls; ++i) {
        const die::FaceValue face = draw();
        if (face < 1 || face > 6)
            return HUGE_VAL;
        ++counts[std::size_t(face - 1)];
    }
    return chiSquare(counts, rolls);
}

} // namespace fairdie
