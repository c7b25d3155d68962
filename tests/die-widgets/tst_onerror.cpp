// The two ways a handler treats a failing statement: skip-on-error goes on
// with the next statement; anywhere else the failure is named in a message
// and the program ends.

#include "failure.h"
#include "onerror.h"
#include "program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestOnError : public QObject
{
    Q_OBJECT

private slots:
    void skipOnErrorGoesOn();
    void unhandledFailureIsNamedThenEnds_data();
    void unhandledFailureIsNamedThenEnds();
};

void TestOnError::skipOnErrorGoesOn()
{
    QStringList ran;
    const long skippedBefore = die::SkipOnError::skippedCount();
    die::SkipOnError step;
    const bool first = step([&] { ran << "first"; });
    const bool failing = step([&] {
        ran << "failing";
        throw die::Failure(die::Failure::Kind::Overflow);
        ran << "after the failure"; // never reached
    });
    const bool last = step([&] { ran << "last"; });
    QVERIFY(first && !failing && last);
    QCOMPARE(ran, (QStringList{"first", "failing", "last"}));
    QCOMPARE(die::SkipOnError::skippedCount(), skippedBefore + 1);
}

void TestOnError::unhandledFailureIsNamedThenEnds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("overflow") << int(die::Failure::Kind::Overflow) << "Overflow";
    QTest::newRow("subscript") << int(die::Failure::Kind::SubscriptOutOfRange) << "Subscript out of range";
    QTest::newRow("string space") << int(die::Failure::Kind::OutOfStringSpace) << "Out of string space";
}

void TestOnError::unhandledFailureIsNamedThenEnds()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    QWidget window;
    window.show();
    QString shown;
    bool message = false;
    // The message is modal: read it and close whatever is modal from inside
    // its own loop, so a missing message fails below instead of hanging.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = true;
            shown = box->text();
        }
        if (modal)
            modal->close();
    });

    const int ends = die::endProgramCount();
    bool after = false;
    die::runHandler([&] {
        throw die::Failure(die::Failure::Kind(kind));
        after = true;
    });

    QVERIFY(!after);
    QVERIFY(message);
    QVERIFY2(shown.contains(name), qPrintable(shown));
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestOnError)
#include "tst_onerror.moc"
