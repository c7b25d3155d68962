// The two ways a handler treats a failing statement: skip-on-error goes on
// with the next statement; anywhere else the failure is named in a message
// and the program ends, and no input reaches a handler after that.

#include "failure.h"
#include "onerror.h"
#include "program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
    auto *button = new QPushButton(QStringLiteral("Later"), &window);
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
    window.show();
    const int ends = die::endProgramCount();
    QString shown;
    bool message = false;
    int endsWhenNamed = -1;
    bool windowWhenNamed = false;
    // The message is modal: read it and close whatever is modal from inside
    // its own loop, so a missing message fails below instead of hanging.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = true;
            shown = box->text();
            endsWhenNamed = die::endProgramCount() - ends;
            windowWhenNamed = window.isVisible();
        }
        if (modal)
            modal->close();
    });

    die::runHandler([&] { throw die::Failure(die::Failure::Kind(kind)); });

    QVERIFY(message);
    QVERIFY2(shown.contains(name), qPrintable(shown));
    // Named while the program still runs, with its window in view; ended
    // after.
    QCOMPARE(endsWhenNamed, 0);
    QVERIFY(windowWhenNamed);
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!window.isVisible());
    // No handler runs once the program has ended, whatever input follows.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks, 0);
}

// The program's own application, which keeps input from the handlers once
// the program ends.
int main(int argc, char **argv)
{
    die::Application app("rondelay");
    TestOnError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onerror.moc"
