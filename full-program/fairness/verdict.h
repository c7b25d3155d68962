#pragma once

// The verdict every fairness test gives on a set of rolls, the level it is
// given at, and how it reads. The faces' test alone (FairnessStats) and the
// family of three (IndependenceStats) give the same three verdicts in the
// same words.

#include <QString>

namespace fairness {

enum class Verdict {
    TooSmall,   // too few rolls for the test to be trusted
    Consistent, // p at or above kSignificance
    Unlikely,   // p below kSignificance
};

// A fair die is called unfair in one batch out of a hundred; a lower level
// than the usual 0.05 because users roll batch after batch and would
// otherwise see a false alarm every twenty.
inline constexpr double kSignificance = 0.01;

// "too small to judge", "consistent with a fair die" or "unlikely from a
// fair die", followed by `detail` (", p = 0.0031").
QString verdictText(Verdict verdict, const QString &detail = {});

} // namespace fairness
