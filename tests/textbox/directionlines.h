#pragma once

// Lines whose direction the box must read right, for its suites with and
// without a widget: right-to-left scripts inside and beyond the Basic
// Multilingual Plane (a letter beyond it is a surrogate pair), left-to-right
// letters beyond it, mixed lines and lone surrogates.

#include <QString>
#include <QTest>

// The columns: the line's text; the index of its first strong character
// (-1 without one) and whether that reads right to left, which decide the
// line's direction; and whether the line holds any right-to-left character,
// which makes the box lay it out with Qt rather than by the advances.
inline void addDirectionLines()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("strong");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("holdsRightToLeft");

    const QString hebrew = QStringLiteral("\u05D0\u05D1\u05D2\u05D3");
    const QString phoenician = QStringLiteral("\U00010900\U00010901\U00010902");
    const QString adlam = QStringLiteral("\U0001E900\U0001E901\U0001E902");     // right to left
    const QString rohingya = QStringLiteral("\U00010D00\U00010D01\U00010D02");  // Arabic letters' class
    const QString gothic = QStringLiteral("\U00010330\U00010331\U00010332");    // left to right
    const QChar high(0xD802), low(0xDD00); // the halves of U+10900, alone

    const auto row = [](const char *name, const QString &text, qsizetype strong, bool rightToLeft,
                        bool holds) { QTest::newRow(name) << text << strong << rightToLeft << holds; };
    row("Latin", QStringLiteral("alpha beta"), 0, false, false);
    row("digits and spaces alone", QStringLiteral(" 12 3"), -1, false, false);
    row("Hebrew", hebrew, 0, true, true);
    row("Hebrew, then Latin", hebrew + QStringLiteral(" abc"), 0, true, true);
    row("Latin, then Hebrew and digits", QStringLiteral("abc \u05D0\u05D1\u05D2 12 d"), 0, false, true);
    row("Arabic, joined", QStringLiteral("\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"), 0, true, true);
    row("Phoenician", phoenician, 0, true, true);
    row("Adlam", adlam, 0, true, true);
    row("Hanifi Rohingya", rohingya, 0, true, true);
    row("Gothic", gothic, 0, false, false);
    row("digits, then Phoenician", QStringLiteral("12 ") + phoenician, 3, true, true);
    row("Phoenician, then Latin", phoenician + QStringLiteral(" abc"), 0, true, true);
    row("Gothic, then Phoenician", gothic + u' ' + phoenician, 0, false, true);
    row("digits, then Gothic and Hebrew", QStringLiteral("7 ") + gothic + u' ' + hebrew, 2, false, true);
    row("Hebrew, a lone surrogate at the end", hebrew + high, 0, true, true);
    row("digits, a lone surrogate at the end", QStringLiteral("12 ") + high, -1, false, false);
    row("Phoenician, a lone low surrogate at the end", phoenician + low, 0, true, true);
    row("a lone surrogate, then Hebrew", high + hebrew, 1, true, true);
    row("a lone low surrogate, then Latin", low + QStringLiteral("abc"), 1, false, false);
}
