// The text box's parts that need no widget, on a plain QGuiApplication: the
// text with its gap, the wrap and what an edit costs it, and the bound on
// the edit history.

#include "edithistory.h"
#include "glyphadvances.h"
#include "runon.h"
#include "textbuffer.h"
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
    QTest::addColumn<double>("at"); // where in the text, as a fraction of it
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("then"); // appended afterwards, as the program does
    QTest::addColumn<bool>("complete"); // nothing is left to wrap later

    // A value typed into a run-on list moves every later line by one
    // value; the lines of a list of values of one width move without a
    // wrap, as each is as long as the next.
    QTest::newRow("a value at the start") << 0.0 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a value mid-way") << 0.5 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a digit at the start") << 0.0 << qsizetype(0) << "7" << "" << true;
    QTest::newRow("a digit mid-way, into a value") << 0.5 << qsizetype(0) << "7" << "" << true;
    QTest::newRow("a value deleted near the start") << 0.001 << qsizetype(2) << "" << "" << true;
    QTest::newRow("a value near the end") << 0.999 << qsizetype(0) << " 7" << "" << true;
    QTest::newRow("a line break at the start") << 0.0 << qsizetype(0) << "\r\n" << "" << true;
    QTest::newRow("a value at the start, then rolls") << 0.0 << qsizetype(0) << " 7" << " 3 4 1" << true;
    QTest::newRow("a long word at the start, then rolls") << 0.0 << qsizetype(0) << QString(500, u'w')
                                                          << "12 5" << true;
    // A many-roll click appends its values in one piece: a screenful of
    // them is wrapped at once, the rest later.
    QTest::newRow("many values at the end") << 1.0 << qsizetype(0) << runOn(200'000) << "" << false;
    QTest::newRow("many values mid-way") << 0.5 << qsizetype(0) << runOn(200'000) << "" << false;
    QTest::newRow("many values at the end, then rolls") << 1.0 << qsizetype(0) << runOn(200'000) << " 3 4 1"
                                                        << false;
}

void TestTextBoxCore::rewrapCostsWhatTheEditChanges()
{
    QFETCH(double, at);
    QFETCH(qsizetype, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, then);
    QFETCH(bool, complete);

    QFont font;
    font.setPixelSize(13);
    const textbox::GlyphAdvances advances(font);
    QString text = runOn(100'000);
    textbox::TextBuffer buffer;
    buffer.assign(text);
    textbox::VisualLines lines(buffer, advances);
    lines.rebuild(150);
    const qsizetype longestLine = 150 / qsizetype(advances.at(u"1", 0)) + 2;

    const qsizetype pos = qsizetype(at * text.size()) & ~qsizetype(1); // before a value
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
    QTest::addColumn<qreal>("width");
    for (quint32 seed = 1; seed <= 4; ++seed)
        QTest::addRow("mixed values, seed %u", seed) << seed << char16_t(0) << qreal(150);
    QTest::addRow("one value, seed 5") << 5u << char16_t(u'4') << qreal(150);
    QTest::addRow("a few values a line, seed 6") << 6u << char16_t(0) << qreal(37);
    QTest::addRow("narrower than a value, seed 7") << 7u << char16_t(0) << qreal(3);
}

// Seeded edits to a run-on list, the kinds that keep it a list of values
// of one width and the kinds that break it: after every few, the lines are
// a fresh wrap's, whether they were moved or wrapped.
void TestTextBoxCore::rewrapMatchesFreshWrap()
{
    QFETCH(quint32, seed);
    QFETCH(char16_t, digit);
    QFETCH(qreal, width);

    QFont font;
    font.setPixelSize(13);
    const textbox::GlyphAdvances advances(font);
    QString text = runOn(width < 100 ? 3000 : 20'000, digit);
    textbox::TextBuffer buffer;
    buffer.assign(text);
    textbox::VisualLines lines(buffer, advances);
    lines.rebuild(width);

    std::mt19937 random(seed);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    const QStringList pieces = {QStringLiteral(" 5"), QStringLiteral("5"), QStringLiteral(" "),
                                QStringLiteral("\r\n"), QStringLiteral("W"), QStringLiteral(" 12"),
                                runOn(300, digit), runOn(2000, digit), QString(60, u'm'), QString()};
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
    history.record(0, QString(), u"y", false);
    history.record(0, QString(EditHistory::kCapacity + 1, u'r'), u"", false);
    QVERIFY(!history.canUndo());
    QCOMPARE(history.weight(), 0);
}

QTEST_MAIN(TestTextBoxCore)
#include "tst_textboxcore.moc"
