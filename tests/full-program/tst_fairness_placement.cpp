// Where the fairness window opens: centred on the window whose menu opened
// it, on that window's monitor and no larger than the monitor's free area,
// and still resizable, as a chart window is. Run on small screens
// (1024x768, 800x600) as well as the usual one.

#include "fairnessactions.h"
#include "fairnesswindow.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>

class TestFairnessPlacement : public QObject
{
    Q_OBJECT

private slots:
    void opensCentredOnItsOriginWithinTheScreen_data();
    void opensCentredOnItsOriginWithinTheScreen();
};

void TestFairnessPlacement::opensCentredOnItsOriginWithinTheScreen_data()
{
    QTest::addColumn<QPoint>("origin"); // where the window that opens it stands, from the screen's corner
    QTest::newRow("origin in the middle") << QPoint(-1, -1);
    QTest::newRow("origin at the top-left corner") << QPoint(0, 0);
}

void TestFairnessPlacement::opensCentredOnItsOriginWithinTheScreen()
{
    QFETCH(QPoint, origin);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget host;
    host.resize(398, 470);
    host.move(origin.x() < 0 ? available.center() - QPoint(199, 235) : available.topLeft() + origin);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    fairness::FairnessActions entries({fairness::Scope::LastBatch}, {}, &host);
    // With a batch, the window holds its charts and tables, whose room it
    // must find on a small screen too.
    entries.batchRolled({40, 35, 52, 44, 38, 31});
    entries.fairnessAction(fairness::Scope::LastBatch)->trigger();
    QWidget *window = entries.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QRect frame = window->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("the window's frame %1,%2 %3x%4 leaves the screen's area %5x%6")
                                                       .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                       .arg(frame.height()).arg(available.width()).arg(available.height())));
    // Centred on the host, unless that would take it off the screen.
    const QPoint offset = frame.center() - host.frameGeometry().center();
    const bool pushed = frame.left() == available.left() || frame.top() == available.top()
                        || frame.right() == available.right() || frame.bottom() == available.bottom();
    if (!pushed)
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 off the host's centre").arg(offset.x()).arg(offset.y())));
    QVERIFY(window->minimumSize() != window->maximumSize());
}

QTEST_MAIN(TestFairnessPlacement)
#include "tst_fairness_placement.moc"
