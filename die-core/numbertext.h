#pragma once

// How the windows turn numbers into text and text into numbers.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace die {

// A whole number as the windows show it: its digits, after one space when
// it is zero or positive and after "-" when it is negative (4 gives " 4").
QString NumberToText(double x);

// The number written at the start of `text`: optional blanks, an optional
// sign, digits with an optional decimal point, an optional exponent. A text
// that does not begin with a number gives 0. The decimal point is always
// ".", whatever the locale. Throws Failure(Overflow) for a number beyond the
// range of a double; one too small for a double gives 0.
double TextToNumber(QStringView text);

// `x` rounded to the nearest integer, halves to the even neighbour (2.5
// gives 2, 3.5 gives 4). Throws Failure(Overflow) when the result lies
// outside -32768..32767 or x is not a number.
std::int16_t ToInteger16(double x);

} // namespace die
