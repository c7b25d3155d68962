// The values a click adds to a list: what the list can still take, the
// values added whole while it lasts, and those left out once it is spent,
// as appending each value in turn would leave the list.

#include "listtail.h"
#include "numbertext.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using die::ListTail;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

constexpr qsizetype kCapacity = 20; // of the list in the table below

// What the list ends as when each value is appended in turn and a value
// that would take it past `capacity` is left out.
QString appendedInTurn(QString list, qsizetype capacity, const std::vector<int> &values)
{
    for (int value : values) {
        const QString text = die::NumberToText(value);
        if (list.size() + text.size() <= capacity)
            list += text;
    }
    return list;
}

QString through(ListTail &tail, const std::vector<int> &values)
{
    for (int value : values)
        tail.append(die::FaceValue(value));
    return tail.take();
}

} // namespace

class TestListTail : public QObject
{
    Q_OBJECT

private slots:
    void onAList_data();
    void onAList();
    void asAppendingInTurn();
    void takeHandsOverAndLeavesNoRoom();
    void movedTailKeepsItsValues();
};

void TestListTail::onAList_data()
{
    // The list before the click in a box that holds kCapacity characters,
    // the values the click said it would add, and the values added.
    QTest::addColumn<QString>("list");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<std::vector<int>>("appended");
    QTest::addColumn<QString>("tail");

    const std::vector<int> three{4, 2, 6};
    QTest::newRow("empty list") << QString() << qint64(3) << three << " 4 2 6";
    QTest::newRow("a list ending in typed text") << "abc" << qint64(3) << three << " 4 2 6";
    // 17 characters leave room for one value and half of another.
    QTest::newRow("typed text leaves half a value") << QString(15, u'x') + "ab" << qint64(3) << three << " 4";
    QTest::newRow("one value short of the capacity") << QString(18, u'x') << qint64(3) << three << " 4";
    QTest::newRow("half a value short of the capacity") << QString(19, u'x') << qint64(3) << three << "";
    QTest::newRow("a full list") << QString(20, u'x') << qint64(3) << three << "";
    QTest::newRow("a full list, one value") << QString(20, u'x') << qint64(1) << std::vector<int>{5} << "";
    QTest::newRow("a count larger than the room")
        << QString(13, u'x') << qint64(1000) << std::vector<int>{1, 2, 3, 4, 5} << " 1 2 3";
    QTest::newRow("none announced") << QString() << qint64(0) << three << " 4 2 6";
    QTest::newRow("fewer announced than added") << "ab" << qint64(1) << three << " 4 2 6";
    QTest::newRow("fewer announced, past the room") << QString(14, u'x') << qint64(1) << std::vector<int>{1, 2, 3, 4} << " 1 2 3";
    QTest::newRow("more announced than added") << QString() << qint64(100) << three << " 4 2 6";
    QTest::newRow("a negative count announced") << QString() << qint64(-5) << three << " 4 2 6";
    // No roll draws these, but they are added as NumberToText writes them.
    QTest::newRow("values outside 0 to 6") << QString() << qint64(4) << std::vector<int>{10, -1, 0, 32767} << " 10-1 0 32767";
    QTest::newRow("a longer value past the room, a shorter one after it")
        << QString(16, u'x') << qint64(3) << std::vector<int>{6, 10, 3} << " 6 3";
    QTest::newRow("the room ends inside a longer value") << QString(16, u'x') << qint64(2) << std::vector<int>{-32768, 1} << " 1";
}

void TestListTail::onAList()
{
    QFETCH(QString, list);
    QFETCH(qint64, announced);
    QFETCH(std::vector<int>, appended);
    QFETCH(QString, tail);

    ListTail values(kCapacity - list.size(), announced);
    QCOMPARE(through(values, appended), tail);
}

// Rooms, counts and values drawn at random, each tail against the list
// that appending its values in turn leaves.
void TestListTail::asAppendingInTurn()
{
    QRandomGenerator random(0x5eed);
    for (int run = 0; run < 5000; ++run) {
        const qsizetype capacity = random.bounded(40);
        const QString list(random.bounded(int(capacity) + 1), u'x');
        const qint64 announced = random.bounded(-2, 30);
        std::vector<int> values(std::size_t(random.bounded(30)));
        for (int &value : values)
            value = random.bounded(8) == 0 ? random.bounded(-20, 200) : random.bounded(1, 7);

        ListTail tail(capacity - list.size(), announced);
        const QString made = through(tail, values);
        const QString expected = appendedInTurn(list, capacity, values);
        QVERIFY2(list + made == expected,
                 qPrintable(QStringLiteral("run %1: capacity %2, list of %3, %4 announced: \"%5\", not \"%6\"")
                                .arg(run).arg(capacity).arg(list.size()).arg(announced)
                                .arg(made, expected.sliced(list.size()))));
    }
}

void TestListTail::takeHandsOverAndLeavesNoRoom()
{
    ListTail tail(10, 2);
    tail.append(3);
    tail.append(5);
    QCOMPARE(tail.size(), 4);
    QCOMPARE(tail.take(), QStringLiteral(" 3 5"));
    QCOMPARE(tail.size(), 0);
    tail.append(1);
    QCOMPARE(tail.take(), QString());
    ListTail none;
    QCOMPARE(through(none, {1, 2}), QString()); // made with no room
}

void TestListTail::movedTailKeepsItsValues()
{
    ListTail first(10, 4);
    first.append(1);
    ListTail second = std::move(first);
    second.append(2);
    first.append(6); // a moved-from tail has no room and writes nowhere
    QCOMPARE(first.take(), QString());
    QCOMPARE(second.take(), QStringLiteral(" 1 2"));

    ListTail third;
    third = ListTail(10, 1);
    third.append(4);
    third.append(4); // past the storage made, within the room
    QCOMPARE(third.take(), QStringLiteral(" 4 4"));
}

QTEST_GUILESS_MAIN(TestListTail)
#include "tst_listtail.moc"
