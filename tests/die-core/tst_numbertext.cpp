// How numbers become text and text becomes numbers in the windows.

#include "failure.h"
#include "numbertext.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <clocale>

// Checks the conversions between doubles, the windows' text and 16-bit integers, both in what they
// return and in when they refuse. Qt Test runs each slot whose name ends in _data first, then
// calls its partner once per row, and QFETCH picks up that row's columns by name. Valid input and
// overflowing input have separate tables, because the first compares a result and the second
// expects die::Failure. The rows share no state; only the locale test touches something
// process-wide, and it sets that back itself.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numberToText_data();
    void numberToText();
    void textToNumber_data();
    void textToNumber();
    void textToNumberOverflows_data();
    void textToNumberOverflows();
    void textToNumberIgnoresTheLocale_data();
    void textToNumberIgnoresTheLocale();
    void toInteger16_data();
    void toInteger16();
    void toInteger16Overflows_data();
    void toInteger16Overflows();
};

void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("face") << 4.0 << " 4";
    QTest::newRow("zero") << 0.0 << " 0";
    // Negative zero compares equal to zero, so it takes the blank of a non-negative number and not
    // a minus sign.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("count") << 17.0 << " 17";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("largest batch") << 32767.0 << " 32767";
    QTest::newRow("twenty million") << 20'000'000.0 << " 20000000";
    // This is 2^53. All sixteen digits must appear, with no exponent and no rounding to fewer
    // digits.
    QTest::newRow("exact beyond 32 bits") << 9'007'199'254'740'992.0 << " 9007199254740992";
}

void TestNumberText::numberToText()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(die::NumberToText(number), text);
}

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("digits") << "5" << 5.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("letters after digits") << "12abc" << 12.0;
    QTest::newRow("leading blanks") << "  \t7" << 7.0;
    QTest::newRow("trailing blanks") << "8  " << 8.0;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // A sign counts only when the number follows it directly, so the blank ends the reading before
    // any digit and the result is 0, not -3.
    QTest::newRow("sign then blank") << "- 3" << 0.0;
    QTest::newRow("half") << "2.5" << 2.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("comma is not a decimal point") << "2,5" << 2.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("capital exponent") << "2.5E-1" << 0.25;
    QTest::newRow("exponent with plus") << "1e+2" << 100.0;
    // An exponent marker with no digits after it is left out of the number, so the 7 already read
    // stands.
    QTest::newRow("marker without digits") << "7e" << 7.0;
    QTest::newRow("marker and sign without digits") << "7e-" << 7.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    // Underflow is not a failure: a value too small for a double becomes 0, whereas one too large
    // throws.
    QTest::newRow("too small for a double") << "1e-400" << 0.0;
    QTest::newRow("many zeros then a digit") << "0.000000000000000000000000000001" << 1e-30;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("words are not numbers") << "inf" << 0.0;
    QTest::newRow("nan is not a number") << "nan" << 0.0;
    // Reading stops at the x, which leaves the leading 0 as the whole number.
    QTest::newRow("hex is not a number") << "0x10" << 0.0;
    QTest::newRow("arabic-indic digits are not digits") << QString::fromUtf8("\u0663") << 0.0;
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(die::TextToNumber(text), number);
}

void TestNumberText::textToNumberOverflows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("exponent") << "1e400";
    QTest::newRow("negative") << "-1e400";
    QTest::newRow("rounds past the largest double") << "1.7976931348623159e308";
    // Roughly 1e400 written without an exponent, so the digits alone have to trigger the overflow.
    QTest::newRow("four hundred digits") << QString(400, u'9');
    // The exponent itself is too large for a 64-bit integer, so it must not wrap round into a
    // small or negative one.
    QTest::newRow("huge exponent") << "1e99999999999999999999999";
}

void TestNumberText::textToNumberOverflows()
{
    QFETCH(QString, text);
    try {
        die::TextToNumber(text);
        // Reached only if the call returns normally. An exception of another type is not caught
        // here and fails the test too.
        QFAIL("no overflow");
    } catch (const die::Failure &failure) {
        QCOMPARE(failure.kind(), die::Failure::Kind::Overflow);
    }
}

void TestNumberText::textToNumberIgnoresTheLocale_data()
{
    // German writes the decimal point as a comma (scripts/deps.sh makes the
    // locale).
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C.UTF-8");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8");
}

void TestNumberText::textToNumberIgnoresTheLocale()
{
    QFETCH(QByteArray, locale);
    if (!std::setlocale(LC_ALL, locale.constData()))
        QSKIP(qPrintable(QStringLiteral("the locale %1 is not installed (scripts/deps.sh makes it)").arg(QString::fromLatin1(locale))));
    const double half = die::TextToNumber(u"2.5");
    const double comma = die::TextToNumber(u"2,5");
    // Restored before the comparisons, since a failing QCOMPARE leaves the function at once and
    // the later tests would then run in the German locale.
    std::setlocale(LC_ALL, "C");
    QCOMPARE(half, 2.5);
    QCOMPARE(comma, 2.0);
}

void TestNumberText::toInteger16_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("integer");
    // Ties go to the even neighbour: 2.5 to 2 rules out rounding halves up, and 3.5 to 4 rules out
    // cutting the fraction off.
    QTest::newRow("two and a half goes to two") << 2.5 << 2;
    QTest::newRow("three and a half goes to four") << 3.5 << 4;
    QTest::newRow("minus two and a half goes to minus two") << -2.5 << -2;
    QTest::newRow("half goes to zero") << 0.5 << 0;
    QTest::newRow("below half") << 2.49 << 2;
    QTest::newRow("above half") << 2.51 << 3;
    QTest::newRow("largest") << 32767.0 << 32767;
    QTest::newRow("rounds down to the largest") << 32767.4 << 32767;
    QTest::newRow("smallest") << -32768.0 << -32768;
    // The range applies to the rounded value: -32768.5 ties to the even -32768 and fits, while
    // 32767.5 ties to 32768 and overflows.
    QTest::newRow("half below the smallest goes to it") << -32768.5 << -32768;
}

void TestNumberText::toInteger16()
{
    QFETCH(double, number);
    QFETCH(int, integer);
    QCOMPARE(int(die::ToInteger16(number)), integer);
}

void TestNumberText::toInteger16Overflows_data()
{
    QTest::addColumn<double>("number");
    QTest::newRow("one past the largest") << 32768.0;
    QTest::newRow("half past the largest rounds up to even") << 32767.5;
    QTest::newRow("one below the smallest") << -32769.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    // NaN compares false with every bound, so a plain below-or-above range test would let it
    // through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestNumberText::toInteger16Overflows()
{
    QFETCH(double, number);
    QVERIFY_THROWS_EXCEPTION(die::Failure, die::ToInteger16(number));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
