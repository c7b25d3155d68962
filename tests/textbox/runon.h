#pragma once

// A run-on list of " d" values as the programs write them, the text the
// box's suites wrap and edit, and lists of longer numbers of one length.

#include <QChar>
#include <QString>

// `values` numbers of `digits` digits each, every one after a space: each
// digit `digit`, or a mix of 1 to 6 that is not periodic over a line.
inline QString runOn(int values, char16_t digit = 0, int digits = 1)
{
    QString text;
    for (int i = 0; i < values; ++i) {
        text += u' ';
        for (int d = 0; d < digits; ++d) {
            const int k = i * digits + d;
            text += digit ? QChar(digit) : QChar(u'1' + (k * 7 + k / 3) % 6);
        }
    }
    return text;
}
