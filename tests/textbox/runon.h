#pragma once

// A run-on list of " d" values as the programs write them, the text the
// box's suites wrap and edit.

#include <QChar>
#include <QString>

// `values` pairs of a space and a digit: `digit` each time, or a mix of
// 1 to 6 that is not periodic over a line.
inline QString runOn(int values, char16_t digit = 0)
{
    QString text;
    for (int i = 0; i < values; ++i) {
        text += u' ';
        text += digit ? QChar(digit) : QChar(u'1' + (i * 7 + i / 3) % 6);
    }
    return text;
}
