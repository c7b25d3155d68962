// The text box's parts that need no widget, on a plain QGuiApplication: the
// text with its gap, the wrap and what an edit costs it, and the bound on
// the edit history.

#include "edithistory.h"
#include "glyphadvances.h"
#include "runon.h"
#include "textbuffer.h"
#include "visuallines.h"

#include <QFont>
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
    die::TextBuffer buffer;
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

    // A value typed into a run-on list moves every later line by one value.
    QTest::newRow("a value at the start") << 0.0 << qsizetype(0) << " 7" << "";
    QTest::newRow("a value mid-way") << 0.5 << qsizetype(0) << " 7" << "";
    QTest::newRow("a digit at the start") << 0.0 << qsizetype(0) << "7" << "";
    QTest::newRow("a value deleted near the start") << 0.001 << qsizetype(2) << "" << "";
    QTest::newRow("a value near the end") << 0.999 << qsizetype(0) << " 7" << "";
    QTest::newRow("a line break at the start") << 0.0 << qsizetype(0) << "\r\n" << "";
    QTest::newRow("a value at the start, then rolls") << 0.0 << qsizetype(0) << " 7" << " 3 4 1";
    QTest::newRow("a long word at the start, then rolls") << 0.0 << qsizetype(0) << QString(500, u'w')
                                                          << "12 5";
    // A many-roll click appends its values in one piece: a screenful of
    // them is wrapped at once, the rest later.
    QTest::newRow("many values at the end") << 1.0 << qsizetype(0) << runOn(200'000) << "";
    QTest::newRow("many values mid-way") << 0.5 << qsizetype(0) << runOn(200'000) << "";
    QTest::newRow("many values at the end, then rolls") << 1.0 << qsizetype(0) << runOn(200'000) << " 3 4 1";
}

void TestTextBoxCore::rewrapCostsWhatTheEditChanges()
{
    QFETCH(double, at);
    QFETCH(qsizetype, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, then);

    QFont font;
    font.setPixelSize(13);
    const die::GlyphAdvances advances(font);
    QString text = runOn(100'000);
    die::TextBuffer buffer;
    buffer.assign(text);
    die::VisualLines lines(buffer, advances);
    lines.rebuild(150);
    const qsizetype longestLine = 150 / qsizetype(advances.at(u"1", 0)) + 2;

    const qsizetype pos = qsizetype(at * text.size()) & ~qsizetype(1); // before a value
    text.replace(pos, removed, inserted);
    buffer.replace(pos, removed, inserted, kCapacity);
    lines.update(pos, removed, inserted.size());
    // The lines before the edit in its chunk and the one before, and one
    // screenful from the edit on, never the rest of the text nor the rest
    // of a long insert.
    const qsizetype bound = (die::VisualLines::kEagerLines + 3 * die::VisualLines::kChunkLines)
                            * longestLine;
    QVERIFY2(lines.lastUpdateCost() <= bound,
             qPrintable(QStringLiteral("%1 characters wrapped").arg(lines.lastUpdateCost())));
    if (!then.isEmpty()) {
        const qsizetype end = text.size();
        text += then;
        buffer.replace(end, 0, then, kCapacity);
        lines.update(end, 0, then.size());
        QVERIFY(lines.lastUpdateCost() <= then.size() + 3 * die::VisualLines::kChunkLines * longestLine);
    }

    // Wrapped later, in slices or all at once, the lines are the same as a
    // whole new wrap's.
    die::TextBuffer freshBuffer;
    freshBuffer.assign(text);
    die::VisualLines fresh(freshBuffer, advances);
    fresh.rebuild(150);
    QVERIFY(qAbs(lines.estimatedCount() - fresh.count()) <= fresh.count() / 20);
    lines.wrapMore(1000);
    const qsizetype count = lines.count();
    QCOMPARE(count, fresh.count());
    for (qsizetype i = 0; i < count; ++i) {
        const die::VisualLine a = lines.line(i), b = fresh.line(i);
        QVERIFY2(a.start == b.start && a.end == b.end && a.next == b.next && a.last == b.last,
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(lines.indexOf(text.size()), count - 1);
}

// Typing merges into one step, which is bounded all the same; a step larger
// than the bound on its own leaves nothing to undo.
void TestTextBoxCore::historyWeightIsBounded()
{
    using die::EditHistory;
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
