#include "numbertext.h"

#include "failure.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

namespace die {

QString NumberToText(double x)
{
    // Face values are most of what the windows write, a million times a
    // click at most: share their texts rather than format each anew.
    static const QString digitTexts[] = {
        QStringLiteral(" 0"), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4"),
        QStringLiteral(" 5"), QStringLiteral(" 6"), QStringLiteral(" 7"), QStringLiteral(" 8"), QStringLiteral(" 9"),
    };
    if (x >= 0 && x <= 9) {
        const int digit = int(x);
        if (digit == x)
            return digitTexts[digit];
    }

    const QString digits = QString::number(std::fabs(x), 'f', 0);
    return (std::signbit(x) && x != 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double TextToNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // The longest prefix that spells a number, as ASCII for from_chars, and
    // the decimal order of its first significant digit (123 has 2, 0.05 has
    // -2), which tells an overflow from an underflow when it is out of range.
    std::string spelled;
    qsizetype digits = 0;
    qint64 order = -1;
    bool significant = false;
    while (i < n && isDigit(text[i])) {
        significant = significant || text[i] != u'0';
        if (significant)
            ++order;
        spelled += char(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        spelled += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            if (!significant) {
                significant = text[i] != u'0';
                --order;
            }
            spelled += char(text[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return 0;

    // An exponent counts only when at least one digit follows its marker.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        bool exponentNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            exponentNegative = text[j] == u'-';
            exponent += char(text[j++].unicode());
        }
        if (j < n && isDigit(text[j])) {
            qint64 value = 0;
            while (j < n && isDigit(text[j])) {
                value = std::min<qint64>(value * 10 + (text[j].unicode() - u'0'), qint64(1) << 40);
                exponent += char(text[j++].unicode());
            }
            spelled += exponent;
            order += exponentNegative ? -value : value;
        }
    }

    double magnitude = 0;
    const char *first = spelled.data();
    const char *last = first + spelled.size();
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (significant && order > 0)
            throw Failure(Failure::Kind::Overflow);
        return negative ? -0.0 : 0.0; // too small for a double
    }
    if (error != std::errc() || end != last)
        return 0; // the prefix built above always parses whole
    return negative ? -magnitude : magnitude;
}

std::int16_t ToInteger16(double x)
{
    const double rounded = std::nearbyint(x); // the current mode: to nearest, ties to even
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw Failure(Failure::Kind::Overflow);
    return std::int16_t(rounded);
}

} // namespace die
