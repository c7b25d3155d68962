// The fairness window from the keyboard and to a screen reader: the chart
// is named and described by the verdict, Tab leaves the chart and visits
// the table and the verdict, then the order tests and the scope chooser,
// and Esc closes the window.

#include "fairnesswindow.h"
#include "scope.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using fairness::FairnessWindow;

class TestFairnessKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void chartIsNamedAndDescribedByTheVerdict();
    void tabVisitsTableAndVerdict();
    void tabVisitsEveryResultThenTheScope();
    void chartsShowTheFocus_data();
    void chartsShowTheFocus();
    void escCloses();

private:
    static void showBatch(FairnessWindow &window);
    static void showSequence(FairnessWindow &window);
};

void TestFairnessKeyboard::showBatch(FairnessWindow &window)
{
    window.setCounts({180, 170, 160, 150, 140, 200});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A list to judge besides the batch: the window has its scope chooser and
// the tests of the rolls' order too.
void TestFairnessKeyboard::showSequence(FairnessWindow &window)
{
    using fairness::Scope;
    window.setScopes({Scope::LastBatch, Scope::SimulationList});
    auto values = std::make_shared<fairness::FaceValues>();
    for (int roll = 0; roll < 600; ++roll)
        values->push_back(std::uint8_t(roll * 7 / 5 % 6 + 1));
    window.setContents({{}, values});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void TestFairnessKeyboard::chartIsNamedAndDescribedByTheVerdict()
{
    FairnessWindow window;
    showBatch(window);
    auto *chart = window.findChild<QChartView *>(QStringLiteral("chart"));
    QVERIFY(chart);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chart);
    QVERIFY(!node->text(QAccessible::Name).trimmed().isEmpty());
    const QString verdict = window.findChild<QLabel *>(QStringLiteral("verdict"))->text();
    QVERIFY(!verdict.isEmpty());
    QCOMPARE(node->text(QAccessible::Description), verdict);

    // A new batch, a new verdict.
    window.setCounts({1, 1, 1, 1, 1, 1});
    QCOMPARE(node->text(QAccessible::Description), window.findChild<QLabel *>(QStringLiteral("verdict"))->text());
    QVERIFY(node->text(QAccessible::Description) != verdict);
}

void TestFairnessKeyboard::tabVisitsTableAndVerdict()
{
    FairnessWindow window;
    showBatch(window);
    auto *chart = window.findChild<QChartView *>(QStringLiteral("chart"));
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("shares"));
    auto *verdict = window.findChild<QLabel *>(QStringLiteral("verdict"));
    QCOMPARE(QApplication::focusWidget(), chart);

    // Tab goes round the window's controls and comes back to the chart.
    QList<QWidget *> visited;
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        if (now == chart)
            break;
        visited << now;
    }
    QCOMPARE(QApplication::focusWidget(), chart);
    QVERIFY2(visited.contains(table), "Tab never reached the table");
    QVERIFY2(visited.contains(verdict), "Tab never reached the verdict");
    QVERIFY(visited.indexOf(table) < visited.indexOf(verdict));
}

// With a list to judge besides the batch, the window has a scope chooser
// above the results and the tests of the rolls' order beside them: it still
// opens on the chart, and Tab takes the results in reading order, left
// column first, and the chooser last.
void TestFairnessKeyboard::tabVisitsEveryResultThenTheScope()
{
    FairnessWindow window;
    showSequence(window);

    const QStringList expected{QStringLiteral("chart"),     QStringLiteral("shares"),
                               QStringLiteral("verdict"),   QStringLiteral("convergence"),
                               QStringLiteral("tests"),     QStringLiteral("overallVerdict"),
                               QStringLiteral("copyValues"), QStringLiteral("copyTable"),
                               QStringLiteral("scopeChooser")};
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chart"));
}

void TestFairnessKeyboard::chartsShowTheFocus_data()
{
    QTest::addColumn<QString>("chart");
    QTest::newRow("bar chart") << QStringLiteral("chart");
    QTest::newRow("convergence chart") << QStringLiteral("convergence");
}

// A Tab stop must show that it has the focus: a chart that Tab has reached
// is drawn otherwise than without the focus, and as before once Tab has
// gone on.
void TestFairnessKeyboard::chartsShowTheFocus()
{
    QFETCH(QString, chart);
    FairnessWindow window;
    showSequence(window);
    auto *view = window.findChild<QChartView *>(chart);
    QVERIFY(view);

    // The style shows the focus once the keyboard has moved it, as Tab does.
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    QVERIFY(QApplication::focusWidget() != view);
    const QImage without = view->grab().toImage();
    for (int step = 0; step < 10 && QApplication::focusWidget() != view; ++step)
        tab();
    QCOMPARE(QApplication::focusWidget(), view);
    const QImage with = view->grab().toImage();
    tab();
    QVERIFY(QApplication::focusWidget() != view);
    const QImage after = view->grab().toImage();

    QVERIFY2(with != without, "the chart looks the same with the focus as without");
    QCOMPARE(after, without);
}

void TestFairnessKeyboard::escCloses()
{
    FairnessWindow window;
    showBatch(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestFairnessKeyboard)
#include "tst_fairness_keyboard.moc"
