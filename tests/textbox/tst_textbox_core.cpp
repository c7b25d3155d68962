// The text box's parts that need no widget, on a plain QGuiApplication: the
// text with its gap, the wrap and what an edit costs it, the bound on the
// edit history, and the caret's motions through the text.

#include "caretmotion.h"
#include "directionlines.h"
#include "edithistory.h"
#include "glyphadvances.h"
#include "runon.h"
#include "textbuffer.h"
#include "textdirection.h"
#include "visuallines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

#include <limits>
#include <new>
#include <random>

namespace {

// Large enough for every edit here.
constexpr qsizetype kCapacity = 20'000'000;

// A buffer holding text, for the motions through it.
textbox::TextBuffer bufferOf(const QString &text)
{
    textbox::TextBuffer buffer;
    buffer.assign(text);
    return buffer;
}

} // namespace

class TestTextBoxCore : public QObject
{
    Q_OBJECT

private slots:
    void textBufferMatchesString();
    void rewrapCostsWhatTheEditChanges_data();
    void rewrapCostsWhatTheEditChanges();
    void rewrapMatchesFreshWrap_data();
    void rewrapMatchesFreshWrap();
    void supplementaryAdvancesFollowTheFont();
    void historyWeightIsBounded();
    void motions_data();
    void motions();
    void snap_data();
    void snap();
    void runs_data();
    void runs();
    void direction_data();
    void direction();
    void directionFollowsEdits();
};

// Edits anywhere, now and then of the whole text, reads across the gap, the
// whole text handed out between. Some edits cannot get their memory: they
// throw and leave the text as it was.
void TestTextBoxCore::textBufferMatchesString()
{
    std::mt19937 random(11);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    const qsizetype unlimited = std::numeric_limits<qsizetype>::max();
    QString model;
    textbox::TextBuffer buffer;
    for (int step = 0; step < 5000; ++step) {
        const bool whole = step % 500 == 250;
        const qsizetype pos = whole ? 0 : below(model.size() + 1);
        const qsizetype removed = whole ? model.size() : below(qMin<qsizetype>(model.size() - pos, 50) + 1);
        QString inserted(below(step % 100 == 0 ? 6000 : 20), Qt::Uninitialized);
        for (QChar &c : inserted)
            c = QChar(char16_t(u'a' + below(26)));
        // QVERIFY: thousands of QCOMPAREs of strings would keep their text.
        const QByteArray where = QByteArray::number(step);

        // Some edits cannot get their memory: the removed characters' copy
        // fails, or a long insert's growth does.
        if (step % 10 == 3)
            buffer.setAllocationLimit(below(2 * removed + 1));
        else if (step % 200 == 0)
            buffer.setAllocationLimit(removed);
        try {
            const QString removedText = buffer.replace(pos, removed, inserted, kCapacity, true);
            QVERIFY2(removedText == model.sliced(pos, removed), where);
            model.replace(pos, removed, inserted);
        } catch (const std::bad_alloc &) {
        }
        buffer.setAllocationLimit(unlimited);
        QVERIFY2(buffer.size() == model.size(), where);
        QVERIFY2(buffer.sliced(0, buffer.size()) == model, where);
        const qsizetype from = below(model.size() + 1);
        const qsizetype to = from + below(model.size() - from + 1);
        QVERIFY2(buffer.sliced(from, to - from) == model.sliced(from, to - from), where);
        if (step % 7 == 0)
            QVERIFY2(buffer.view(from, to) == QStringView(model).sliced(from, to - from), where);
        if (!model.isEmpty())
            QVERIFY2(buffer[from % model.size()] == model[from % model.size()], where);
        if (step % 97 == 0)
            QVERIFY2(buffer.toString() == model, where);
    }
    QCOMPARE(buffer.toString(), model);
}

void TestTextBoxCore::rewrapCostsWhatTheEditChanges_data()
{
    QTest::addColumn<int>("digits"); // of each number of the list
    QTest::addColumn<double>("at"); // where in the text, as a fraction of it
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("then"); // appended afterwards, as the program does
    QTest::addColumn<bool>("complete"); // nothing is left to wrap later

    // A value typed into a run-on list moves every later line by one
    // value; the lines of a list of values of one width move without a
    // wrap, as each is as long as the next.
    QTest::newRow("a value at the start") << 1 << 0.0 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a value mid-way") << 1 << 0.5 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a digit at the start") << 1 << 0.0 << qsizetype(0) << "7" << "" << true;
    QTest::newRow("a digit mid-way, into a value") << 1 << 0.5 << qsizetype(0) << "7" << "" << true;
    QTest::newRow("a value deleted near the start") << 1 << 0.001 << qsizetype(2) << "" << "" << true;
    QTest::newRow("a value near the end") << 1 << 0.999 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a line break at the start") << 1 << 0.0 << qsizetype(0) << "\r\n" << "" << true;
    QTest::newRow("a value at the start, then rolls") << 1 << 0.0 << qsizetype(0) << " 7" << " 3 4 1" << true;
    QTest::newRow("a long word at the start, then rolls") << 1 << 0.0 << qsizetype(0) << QString(500, u'w')
                                                          << "12 5" << true;
    // Numbers of one length are tokens of one width too, their digits as
    // wide position by position.
    QTest::newRow("a number at the start of two-digit numbers") << 2 << 0.0 << qsizetype(0) << " 47" << "" << true;
    QTest::newRow("a number mid-way in three-digit numbers") << 3 << 0.5 << qsizetype(0) << " 123" << "" << true;
    QTest::newRow("a number deleted near the start of two-digit numbers")
        << 2 << 0.001 << qsizetype(3) << "" << "" << true;
    QTest::newRow("a digit at the start of two-digit numbers") << 2 << 0.0 << qsizetype(0) << "7" << "" << true;
    // A many-roll click appends its values in one piece: a screenful of
    // them is wrapped at once, the rest later.
    QTest::newRow("many values at the end") << 1 << 1.0 << qsizetype(0) << runOn(200'000) << "" << false;
    QTest::newRow("many values mid-way") << 1 << 0.5 << qsizetype(0) << runOn(200'000) << "" << false;
    QTest::newRow("many values at the end, then rolls") << 1 << 1.0 << qsizetype(0) << runOn(200'000) << " 3 4 1"
                                                        << false;
}

void TestTextBoxCore::rewrapCostsWhatTheEditChanges()
{
    QFETCH(int, digits);
    QFETCH(double, at);
    QFETCH(qsizetype, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, then);
    QFETCH(bool, complete);

    QFont font;
    font.setPixelSize(13);
    const textbox::GlyphAdvances advances(font);
    QString text = runOn(100'000, 0, digits);
    textbox::TextBuffer buffer;
    buffer.assign(text);
    textbox::VisualLines lines(buffer, advances);
    lines.rebuild(150);
    const qsizetype longestLine = 150 / qsizetype(advances.at(u"1", 0)) + 2;

    const qsizetype pos = qsizetype(at * text.size()) / (digits + 1) * (digits + 1); // before a number
    text.replace(pos, removed, inserted);
    buffer.replace(pos, removed, inserted, kCapacity);
    lines.update(pos, removed, inserted.size());
    // The lines before the edit in its chunk and the one before, and one
    // screenful from the edit on, never the rest of the text nor the rest
    // of a long insert.
    const qsizetype bound = (textbox::VisualLines::kEagerLines + 3 * textbox::VisualLines::kChunkLines)
                            * longestLine;
    QVERIFY2(lines.lastUpdateCost() <= bound,
             qPrintable(QStringLiteral("%1 characters wrapped").arg(lines.lastUpdateCost())));
    if (!then.isEmpty()) {
        const qsizetype end = text.size();
        text += then;
        buffer.replace(end, 0, then, kCapacity);
        lines.update(end, 0, then.size());
        QVERIFY(lines.lastUpdateCost() <= then.size() + 3 * textbox::VisualLines::kChunkLines * longestLine);
    }
    QCOMPARE(lines.isComplete(), complete);

    // Wrapped later, in slices or all at once, the lines are the same as a
    // whole new wrap's.
    textbox::TextBuffer freshBuffer;
    freshBuffer.assign(text);
    textbox::VisualLines fresh(freshBuffer, advances);
    fresh.rebuild(150);
    QVERIFY(qAbs(lines.estimatedCount() - fresh.count()) <= fresh.count() / 20);
    lines.wrapMore(1000);
    const qsizetype count = lines.count();
    QCOMPARE(count, fresh.count());
    for (qsizetype i = 0; i < count; ++i) {
        const textbox::VisualLine a = lines.line(i), b = fresh.line(i);
        QVERIFY2(a.start == b.start && a.end == b.end && a.next == b.next && a.last == b.last,
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(lines.indexOf(text.size()), count - 1);
}

void TestTextBoxCore::rewrapMatchesFreshWrap_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<char16_t>("digit"); // of every value, or 0 for a mix
    QTest::addColumn<int>("digits");     // of every value
    QTest::addColumn<qreal>("width");
    for (quint32 seed = 1; seed <= 4; ++seed)
        QTest::addRow("mixed values, seed %u", seed) << seed << char16_t(0) << 1 << qreal(150);
    QTest::addRow("one value, seed 5") << 5u << char16_t(u'4') << 1 << qreal(150);
    QTest::addRow("a few values a line, seed 6") << 6u << char16_t(0) << 1 << qreal(37);
    QTest::addRow("narrower than a value, seed 7") << 7u << char16_t(0) << 1 << qreal(3);
    QTest::addRow("two-digit numbers, seed 8") << 8u << char16_t(0) << 2 << qreal(150);
    QTest::addRow("three-digit numbers, a few a line, seed 9") << 9u << char16_t(0) << 3 << qreal(37);
    QTest::addRow("two-digit numbers, narrower than one, seed 10") << 10u << char16_t(0) << 2 << qreal(12);
    QTest::addRow("nine-digit numbers, seed 11") << 11u << char16_t(0) << 9 << qreal(150);
}

// Seeded edits to a run-on list, the kinds that keep it a list of values
// of one width and the kinds that break it: after every few, the lines are
// a fresh wrap's, whether they were moved or wrapped.
void TestTextBoxCore::rewrapMatchesFreshWrap()
{
    QFETCH(quint32, seed);
    QFETCH(char16_t, digit);
    QFETCH(int, digits);
    QFETCH(qreal, width);

    QFont font;
    font.setPixelSize(13);
    const textbox::GlyphAdvances advances(font);
    QString text = runOn(width < 100 ? 3000 : 20'000, digit, digits);
    textbox::TextBuffer buffer;
    buffer.assign(text);
    textbox::VisualLines lines(buffer, advances);
    lines.rebuild(width);

    std::mt19937 random(seed);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    const QStringList pieces = {QStringLiteral(" 5"), QStringLiteral("5"), QStringLiteral(" "),
                                QStringLiteral("\r\n"), QStringLiteral("W"), QStringLiteral(" 12"),
                                runOn(300, digit, digits), runOn(2000, digit, digits), runOn(1, 0, digits),
                                QString(60, u'm'), QString()};
    for (int step = 0; step < 180; ++step) {
        // Mostly near the start, where an edit moves the most lines.
        const qsizetype pos = step % 3 == 0 ? below(text.size() + 1) : below(qMin<qsizetype>(text.size(), 200) + 1);
        const qsizetype removed = below(qMin<qsizetype>(text.size() - pos, 3) + 1) * (step % 4 == 1);
        const QString inserted = pieces[below(pieces.size())];
        text.replace(pos, removed, inserted);
        buffer.replace(pos, removed, inserted, kCapacity);
        lines.update(pos, removed, inserted.size());
        if (step % 5 == 4)
            lines.wrapMore(2000);
        // Some edits find the lines a long insert left for later.
        if (step % 3 != 2)
            continue;

        textbox::TextBuffer freshBuffer;
        freshBuffer.assign(text);
        textbox::VisualLines fresh(freshBuffer, advances);
        fresh.rebuild(width);
        const QByteArray where = QByteArray::number(step) + " at " + QByteArray::number(pos);
        const qsizetype count = lines.count();
        QVERIFY2(count == fresh.count(), where);
        textbox::VisualLine b = fresh.line(0);
        for (qsizetype i = 0; i < count; ++i, b = fresh.wrapFrom(b.next)) {
            const textbox::VisualLine a = lines.line(i);
            QVERIFY2(a.start == b.start && a.end == b.end && a.next == b.next && a.last == b.last,
                     where + " line " + QByteArray::number(i));
        }
        const qsizetype at = below(text.size() + 1);
        QVERIFY2(lines.indexOf(at) == fresh.indexOf(at), where);
    }
}

// A character beyond the 16-bit range is measured as its pair, once a
// font: a new font measures it again.
void TestTextBoxCore::supplementaryAdvancesFollowTheFont()
{
    const QString text = QStringLiteral("x\U0001D400\U0001F3B2y");
    QFont font;
    font.setKerning(false);
    textbox::GlyphAdvances advances;
    for (const int pixels : {13, 40, 13}) {
        font.setPixelSize(pixels);
        advances.setFont(font);
        const QFontMetricsF metrics(font);
        for (const qsizetype at : {1, 3}) {
            QCOMPARE(advances.at(text, at), metrics.horizontalAdvance(text.mid(at, 2)));
            QCOMPARE(advances.at(text, at + 1), 0.0);
        }
    }
    QVERIFY(advances.at(text, 1) > 0);
}

// Typing merges into one step, which is bounded all the same; a step larger
// than the bound on its own leaves nothing to undo.
void TestTextBoxCore::historyWeightIsBounded()
{
    using textbox::EditHistory;
    EditHistory history;
    history.record(0, QString(), u"x", false);
    const QString typed(EditHistory::kCapacity / 4, u't');
    for (int i = 0; i < 8; ++i) {
        history.record(1 + i * typed.size(), QString(), typed, true);
        QVERIFY(history.weight() <= EditHistory::kCapacity);
    }
    QVERIFY(history.canUndo());
    QVERIFY(history.nextUndo().length <= EditHistory::kCapacity); // typing past the bound began a step
    // A step heavier than the bound on its own, which the box records only
    // where it costs no copy, is kept alone; the next step takes its place.
    history.record(0, QString(), u"y", false);
    history.record(0, QString(EditHistory::kCapacity + 1, u'r'), u"", false);
    QCOMPARE(history.weight(), EditHistory::kCapacity + 1);
    QCOMPARE(history.nextUndo().text.size(), EditHistory::kCapacity + 1);
    history.undone(QString());
    QVERIFY(!history.canUndo());
    QCOMPARE(history.weight(), EditHistory::kCapacity + 1);
    history.redone(QString(EditHistory::kCapacity + 1, u'r'));
    history.record(0, QString(), u"z", false);
    QCOMPARE(history.weight(), 1);
    QCOMPARE(history.nextUndo().text, QString());
}

namespace {

// The units a caret moves by, each with its two ways.
enum class Unit { CodePoint, Cluster, Word };
using Step = qsizetype (textbox::CaretMotion::*)(qsizetype) const;
struct Steps
{
    const char *name;
    Step next;
    Step previous;
};
constexpr Steps kSteps[] = {
    {"code point", &textbox::CaretMotion::nextPos, &textbox::CaretMotion::previousPos},
    {"cluster", &textbox::CaretMotion::nextCluster, &textbox::CaretMotion::previousCluster},
    {"word", &textbox::CaretMotion::nextWord, &textbox::CaretMotion::previousWord},
};

} // namespace

void TestTextBoxCore::motions_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");
    const auto row = [](Unit unit, const char *name, const QString &text, qsizetype at, qsizetype next,
                        qsizetype previous) {
        QTest::addRow("%s: %s", kSteps[int(unit)].name, name) << int(unit) << text << at << next << previous;
    };

    // Backspace takes one code point; a CR LF is one.
    row(Unit::CodePoint, "before a CR LF", "a\r\nb", 1, 3, 0);
    row(Unit::CodePoint, "after a CR LF", "a\r\nb", 3, 4, 1);
    row(Unit::CodePoint, "inside a CR LF", "a\r\nb", 2, 3, 1);
    row(Unit::CodePoint, "a lone LF", "a\nb", 1, 2, 0);
    row(Unit::CodePoint, "LF CR is two", "a\n\rb", 2, 3, 1);
    row(Unit::CodePoint, "before a surrogate pair", QStringLiteral("a\U0001F600b"), 1, 3, 0);
    row(Unit::CodePoint, "inside a surrogate pair", QStringLiteral("a\U0001F600b"), 2, 3, 1);
    row(Unit::CodePoint, "a mark is one of its own", "ab\u0301c", 3, 4, 2);
    row(Unit::CodePoint, "past the end", "ab", 5, 2, 2);
    row(Unit::CodePoint, "before the start", "ab", -1, 0, 0);

    // Left and Right, and Delete, go by grapheme cluster; a line break is
    // one of its own. Qt's grapheme finder splits a CR LF that a spacing
    // mark follows (when a space or a line break comes before it), or that
    // follows a virama.
    row(Unit::Cluster, "before a CR LF", "a\r\nb", 1, 3, 0);
    row(Unit::Cluster, "after a CR LF", "a\r\nb", 3, 4, 1);
    row(Unit::Cluster, "CR LF before a spacing mark", "a \r\n\u0903b", 2, 4, 1);
    row(Unit::Cluster, "a spacing mark after CR LF", "a \r\n\u0903b", 4, 5, 2);
    row(Unit::Cluster, "CR LF after a virama", "\u0915\u094D\r\nb", 2, 4, 0);
    row(Unit::Cluster, "after CR LF after a virama", "\u0915\u094D\r\nb", 4, 5, 2);
    row(Unit::Cluster, "a break after a mark", "a\u0301\r\nb", 2, 4, 0);
    row(Unit::Cluster, "marks join their letter", "ab\u0301\u0308c", 1, 4, 0);
    row(Unit::Cluster, "back over a letter and its marks", "ab\u0301\u0308c", 4, 5, 1);
    row(Unit::Cluster, "a surrogate pair", QStringLiteral("a\U0001F600b"), 3, 4, 1);
    row(Unit::Cluster, "a lone LF", "a\nb", 1, 2, 0);
    row(Unit::Cluster, "a lone CR", "a\rb", 2, 3, 1);
    row(Unit::Cluster, "the start", "ab", 0, 1, 0);
    row(Unit::Cluster, "the end", "ab", 2, 2, 1);

    // Ctrl+Right and Ctrl+Left, and the deletes by word: a word and the
    // spaces after it; punctuation and a line break are words too.
    row(Unit::Word, "a word and its spaces", "ab  cd", 0, 4, 0);
    row(Unit::Word, "from the middle of a word", "ab  cd", 1, 4, 0);
    row(Unit::Word, "back over spaces", "ab  cd", 4, 6, 0);
    row(Unit::Word, "underscores and digits", "snake_case9 x", 0, 12, 0);
    row(Unit::Word, "marks are of the word", "ab\u0301c d", 0, 5, 0);
    row(Unit::Word, "punctuation", "ab.,; cd", 2, 6, 0);
    row(Unit::Word, "back to the punctuation", "ab.,; cd", 6, 8, 2);
    row(Unit::Word, "a line break", "ab\r\ncd", 2, 4, 0);
    row(Unit::Word, "back over a line break", "ab\r\ncd", 4, 6, 2);
    row(Unit::Word, "back over spaces to a line break", "ab\r\n  cd", 6, 8, 4);
    row(Unit::Word, "spaces stop at a line break", "ab  \r\ncd", 2, 4, 0);
    row(Unit::Word, "the end", "ab", 2, 2, 0);
}

void TestTextBoxCore::motions()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    QFETCH(qsizetype, at);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);

    const textbox::TextBuffer buffer = bufferOf(text);
    const textbox::CaretMotion motion(buffer);
    QCOMPARE((motion.*kSteps[unit].next)(at), next);
    QCOMPARE((motion.*kSteps[unit].previous)(at), previous);
}

void TestTextBoxCore::snap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<qsizetype>("snapped");

    QTest::newRow("inside a CR LF") << "a\r\nb" << qsizetype(2) << qsizetype(1);
    QTest::newRow("after a CR LF") << "a\r\nb" << qsizetype(3) << qsizetype(3);
    QTest::newRow("between LF and CR") << "a\n\rb" << qsizetype(2) << qsizetype(2);
    QTest::newRow("inside a surrogate pair") << QStringLiteral("a\U0001F600b") << qsizetype(2) << qsizetype(1);
    QTest::newRow("before a mark") << "ab\u0301c" << qsizetype(2) << qsizetype(2);
    QTest::newRow("past the end") << "ab" << qsizetype(5) << qsizetype(2);
    QTest::newRow("before the start") << "ab" << qsizetype(-1) << qsizetype(0);
}

// The caret never stands inside a CR LF or a surrogate pair.
void TestTextBoxCore::snap()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, at);
    QFETCH(qsizetype, snapped);

    const textbox::TextBuffer buffer = bufferOf(text);
    QCOMPARE(textbox::CaretMotion(buffer).snap(at), snapped);
}

void TestTextBoxCore::runs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");

    QTest::newRow("a word") << "ab, cd" << qsizetype(1) << qsizetype(0) << qsizetype(2);
    QTest::newRow("punctuation") << "ab,; cd" << qsizetype(2) << qsizetype(2) << qsizetype(4);
    QTest::newRow("spaces") << "ab   cd" << qsizetype(3) << qsizetype(2) << qsizetype(5);
    QTest::newRow("at the end of the text") << "ab cd" << qsizetype(5) << qsizetype(3) << qsizetype(5);
    QTest::newRow("at the end of a line") << "ab\r\ncd" << qsizetype(2) << qsizetype(0) << qsizetype(2);
    QTest::newRow("an empty line") << "a\r\n\r\nb" << qsizetype(3) << qsizetype(0) << qsizetype(0);
    QTest::newRow("an empty text") << "" << qsizetype(0) << qsizetype(0) << qsizetype(0);
}

// What a double click selects.
void TestTextBoxCore::runs()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, at);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);

    const textbox::TextBuffer buffer = bufferOf(text);
    const textbox::CaretMotion::Run run = textbox::CaretMotion(buffer).runAt(at);
    QCOMPARE(run.to - run.from, to - from);
    if (from < to) // an empty run is empty wherever it is
        QCOMPARE(run.from, from);
}

void TestTextBoxCore::direction_data()
{
    addDirectionLines();
}

// Which way a line reads and whether it needs Qt's layout, asked of the
// scan and of the caret's motions, alone and as the second of two lines.
void TestTextBoxCore::direction()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, strong);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, holdsRightToLeft);

    const textbox::StrongCharacter found = textbox::firstStrong(text);
    QCOMPARE(found.index, strong);
    QCOMPARE(found.rightToLeft, rightToLeft);
    QCOMPARE(textbox::holdsRightToLeft(text), holdsRightToLeft);

    const QString first = rightToLeft ? QStringLiteral("abc") : QStringLiteral("\u05D0");
    const textbox::TextBuffer buffer = bufferOf(first + QStringLiteral("\r\n") + text);
    const textbox::CaretMotion motion(buffer);
    for (qsizetype at = first.size() + 2; at <= buffer.size(); ++at)
        QVERIFY2(motion.isRightToLeftAt(at) == rightToLeft, qPrintable(QString::number(at)));
    QCOMPARE(motion.isRightToLeftAt(0), !rightToLeft);
}

// The direction kept for the line last asked about, followed through edits
// in and around it, answers as a search of the edited text afresh would.
void TestTextBoxCore::directionFollowsEdits()
{
    std::mt19937 random(5);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    const QString pieces[] = {
        QStringLiteral("abc"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("\u0627\u0644"),
        QStringLiteral("12"), QStringLiteral(" "), QStringLiteral("."), QStringLiteral("\r\n"),
        QStringLiteral("\U00010900"), // a Phoenician letter: right to left, beyond the BMP
    };
    const qsizetype kinds = qsizetype(std::size(pieces));
    textbox::TextBuffer buffer;
    buffer.assign(QStringLiteral("12 \u05D0 ab\r\n.. abc\r\n"));
    textbox::CaretMotion followed(buffer);
    qsizetype pos = 0;
    for (int step = 0; step < 20000; ++step) {
        // Mostly the same line again, as when typing, so that the kept
        // answer is carried through run after run of edits.
        const qsizetype size = buffer.size();
        const qsizetype asked = step % 8 == 0 ? below(size + 1) : qMin(pos, size);
        followed.isRightToLeftAt(asked);

        pos = followed.snap(qBound<qsizetype>(0, asked - 4 + below(9), size));
        const qsizetype reach = size > 120 ? 24 : 4;
        const qsizetype removed = followed.snap(pos + below(qMin(reach, size - pos) + 1)) - pos;
        QString inserted;
        for (qsizetype n = below(3); n > 0; --n)
            inserted += pieces[below(kinds)];
        const QString removedText = buffer.replace(pos, removed, inserted, kCapacity, true);
        followed.followDirection(pos, removedText, inserted);

        const textbox::CaretMotion fresh(buffer);
        const QByteArray where = QByteArray::number(step);
        for (const qsizetype at : {pos, pos + inserted.size()})
            QVERIFY2(followed.isRightToLeftAt(at) == fresh.isRightToLeftAt(at), where);
    }
}

QTEST_MAIN(TestTextBoxCore)
#include "tst_textbox_core.moc"
