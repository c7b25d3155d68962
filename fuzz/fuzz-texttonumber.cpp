// Fuzzes TextToNumber with arbitrary bytes read as UTF-8, checking each
// result against the C library's strtod under the "C" locale, which is
// slower and written by other hands, and checking that a whole-number
// result survives NumberToText and back.

#include "check.h"
#include "failure.h"
#include "numbertext.h"

#include <QString>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

struct Outcome {
    bool overflow = false;
    double value = 0;
};

std::string describe(const Outcome &o)
{
    return o.overflow ? std::string("Overflow") : fuzzcheck::show(o.value);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number at the start of `utf8` by TextToNumber's rules, with strtod
// doing the digits and the rounding. strtod accepts more than those rules
// (more blanks, hexadecimal, "inf", "nan"), so those spellings are cut to
// what TextToNumber reads before strtod sees them.
Outcome reference(const std::string &utf8)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));

    std::size_t i = 0;
    while (i < utf8.size() && isBlank(utf8[i]))
        ++i;
    std::size_t afterSign = i;
    if (afterSign < utf8.size() && (utf8[afterSign] == '+' || utf8[afterSign] == '-'))
        ++afterSign;
    const bool negative = afterSign > i && utf8[i] == '-';
    const auto at = [&](std::size_t k) { return k < utf8.size() ? utf8[k] : '\0'; };

    // Only digits, or a point followed by a digit, begin a number here.
    const bool begins = isDigit(at(afterSign)) || (at(afterSign) == '.' && isDigit(at(afterSign + 1)));
    if (!begins)
        return {};
    // "0x1p3" is a zero followed by other text, not hexadecimal.
    if (at(afterSign) == '0' && (at(afterSign + 1) == 'x' || at(afterSign + 1) == 'X'))
        return {false, negative ? -0.0 : 0.0};

    const std::string number = utf8.substr(i); // strtod stops at the first character it cannot use
    errno = 0;
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    if (std::isinf(value))
        return {true, 0};
    return {false, value}; // a result too small for a double comes back as 0
}

Outcome run(const QString &text)
{
    try {
        return {false, die::TextToNumber(text)};
    } catch (const die::Failure &failure) {
        if (failure.kind() != die::Failure::Kind::Overflow)
            fuzzcheck::fail("TextToNumber threw a failure other than Overflow", text.toStdString(),
                            failure.what(), "Overflow or a number");
        return {true, 0};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::string utf8 = text.toStdString();

    const Outcome got = run(text);
    const Outcome expected = reference(utf8);
    if (got.overflow != expected.overflow || (!got.overflow && got.value != expected.value))
        fuzzcheck::fail("TextToNumber disagrees with strtod", utf8, describe(got), describe(expected));
    if (!got.overflow && std::isnan(got.value))
        fuzzcheck::fail("TextToNumber gave NaN", utf8, describe(got), "a number");

    // A whole number reads back from its text as the same number.
    if (!got.overflow && std::trunc(got.value) == got.value) {
        const QString shown = die::NumberToText(got.value);
        const Outcome back = run(shown);
        if (back.overflow || back.value != got.value)
            fuzzcheck::fail("NumberToText does not read back", shown.toStdString(), describe(back),
                            describe(got));
    }
    return 0;
}
