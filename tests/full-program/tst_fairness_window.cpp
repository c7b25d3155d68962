// The fairness window on the offscreen platform: what it shows for batches
// of known counts, with no batch and with a batch too small to judge, and
// that a new batch or Clear List replaces what an open window shows.

#include "fairnesstest.h"
#include "fairnesswindow.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <cmath>

using fairness::FaceCounts;
using fairness::FairnessWindow;
using fairnesstest::kNoBatch;
using fairnesstest::labelText;
using fairnesstest::showsNoBatch;
using fairnesstest::showsResults;
using fairnesstest::tableRow;

// Each test builds its own FairnessWindow, feeds it, shows it, waits until the platform reports it
// exposed, and then reads labels, table rows and chart series back through the object names of the
// child widgets. The helpers below reduce the chart to plain numbers, so that bars, expected line
// and axis can be compared with the counts that went in. Two tests take their rows from a matching
// _data slot. The others change the contents of an open window, to show that nothing of the
// earlier state stays behind.
Q_DECLARE_METATYPE(FaceCounts)
Q_DECLARE_METATYPE(fairness::Scope)

namespace {

// Finds the chart view by its object name and returns null if there is none. barValues() and
// linePoints() dereference the result directly, so they are meant for windows that have the chart.
QChart *chartOf(const QWidget &window)
{
    const auto *view = window.findChild<QChartView *>(QStringLiteral("chart"));
    return view ? view->chart() : nullptr;
}

// Collects the first bar set of each bar series, in series order. With one series of one set that
// gives six values, face 1 first, which is the order the tests compare.
QList<qreal> barValues(const QWidget &window)
{
    QList<qreal> values;
    for (QAbstractSeries *series : chartOf(window)->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(series)) {
            const QBarSet *set = bars->barSets().value(0);
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
        }
    }
    return values;
}

// Returns the points of the first line series and skips the bars; without a line series the list
// is empty, and the callers' size or value check fails.
QList<QPointF> linePoints(const QWidget &window)
{
    for (QAbstractSeries *series : chartOf(window)->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series))
            return line->points();
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name.
class TestFairnessWindow : public QObject
{
    Q_OBJECT

private slots:
    void aPlainTopLevelWindow();
    void noBatchUntilCountsAreSet();
    void contents_data();
    void contents();
    void updatesWhileOpen();
    void clearingShowsNoBatchAgain();
    void emptyScopeSaysNothingToJudge_data();
    void emptyScopeSaysNothingToJudge();
};

void TestFairnessWindow::aPlainTopLevelWindow()
{
    FairnessWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Fairness of the last batch"));
    QVERIFY(window.isWindow());
    QCOMPARE(window.windowModality(), Qt::NonModal);
}

void TestFairnessWindow::noBatchUntilCountsAreSet()
{
    FairnessWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.hasBatch());
    QVERIFY(showsNoBatch(window));
}

// Each row must stream its values in the order of the addColumn calls and with the same types,
// because contents() fetches them by column name and type.
void TestFairnessWindow::contents_data()
{
    QTest::addColumn<FaceCounts>("counts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("face1");
    QTest::addColumn<QStringList>("face6");

    // Used by the row with no rolls alone: the expected count is 0 there, and chi-square divides
    // by it.
    const QString notComputed = QStringLiteral("Chi-square: not computed for fewer than 30 rolls");
    const QString dash = QStringLiteral("—");

    // The expected count is 32767 / 6 = 5461.17, shown with one decimal. The squared deviations
    // add up to about 702.8, and 702.8 / 5461.17 gives the 0.13.
    QTest::newRow("32767, fair-looking")
        << FaceCounts{5461, 5455, 5470, 5449, 5480, 5452}
        << QStringLiteral("32767 rolls; a fair die gives 5461.2 of each face")
        << QStringLiteral("Chi-square = 0.13 with 5 degrees of freedom, p = 1")
        << QStringLiteral("Verdict: consistent with a fair die (tested at the 0.01 level)")
        << QStringList{"5461", "16.67%", "16.14% – 17.20%"} << QStringList{"5452", "16.64%", "16.12% – 17.18%"};
    // Ten of each face are expected, so chi-square is (100 + 36 + 4 + 9 + 16 + 25) / 10 = 19.00.
    // Its p of 0.0019 lies below the 0.01 level, so the verdict turns and quotes p.
    QTest::newRow("60, p below 0.01")
        << FaceCounts{20, 4, 8, 7, 6, 15} << QStringLiteral("60 rolls; a fair die gives 10.0 of each face")
        << QStringLiteral("Chi-square = 19.00 with 5 degrees of freedom, p = 0.0019")
        << QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)")
        << QStringList{"20", "33.33%", "20.03% – 49.96%"} << QStringList{"15", "25.00%", "13.60% – 41.38%"};
    // The most lopsided batch possible: with all n rolls on one face chi-square is 5n, here 5 *
    // 32767 = 163835. The p-value is far below the smallest double, so it can't reach the text
    // through an ordinary double, which would show 0.
    QTest::newRow("32767, one face only")
        << FaceCounts{32767, 0, 0, 0, 0, 0} << QStringLiteral("32767 rolls; a fair die gives 5461.2 of each face")
        << QStringLiteral("Chi-square = 163835.00 with 5 degrees of freedom, p = 8.5e-35570")
        << QStringLiteral("Verdict: unlikely from a fair die, p = 8.5e-35570 (tested at the 0.01 level)")
        << QStringList{"32767", "100.00%", "99.98% – 100.00%"} << QStringList{"0", "0.00%", "0.00% – 0.02%"};
    // One roll under the limit of 30. Chi-square is still shown, (5 * 0.0278 + 0.6944) / 4.8333 =
    // 0.17, but without a p-value or a judgement.
    QTest::newRow("29, too small")
        << FaceCounts{5, 5, 5, 5, 5, 4} << QStringLiteral("29 rolls; a fair die gives 4.8 of each face")
        << QStringLiteral("Chi-square = 0.17 with 5 degrees of freedom, not judged: needs at least 30 rolls")
        << QStringLiteral("Verdict: too small to judge (29 rolls; a verdict needs at least 30)")
        << QStringList{"5", "17.24%", "5.94% – 40.74%"} << QStringList{"4", "13.79%", "4.20% – 36.87%"};
    // Each count is 0.5 away from the expected 0.5, so chi-square is 6 * 0.25 / 0.5 = 3.00. A face
    // that never came up still has a wide range: 68.86% is 6.635 / (3 + 6.635), as in a 99% Wilson
    // score interval.
    QTest::newRow("3, a few")
        << FaceCounts{0, 1, 1, 0, 1, 0} << QStringLiteral("3 rolls; a fair die gives 0.5 of each face")
        << QStringLiteral("Chi-square = 3.00 with 5 degrees of freedom, not judged: needs at least 30 rolls")
        << QStringLiteral("Verdict: too small to judge (3 rolls; a verdict needs at least 30)")
        << QStringList{"0", "0.00%", "0.00% – 68.86%"} << QStringList{"0", "0.00%", "0.00% – 68.86%"};
    // A batch of zero rolls is still a batch: the results are shown, not the "no batch" message.
    // Shares would be 0 / 0, so a dash stands in for them and their ranges.
    QTest::newRow("0, a Roll of count 0")
        << FaceCounts{} << QStringLiteral("0 rolls; a fair die gives 0.0 of each face") << notComputed
        << QStringLiteral("Verdict: too small to judge (0 rolls; a verdict needs at least 30)")
        << QStringList{"0", dash, dash} << QStringList{"0", dash, dash};
}

// Sets the counts before the first show, so it checks how the window fills from the start;
// updatesWhileOpen() covers changes made after that.
void TestFairnessWindow::contents()
{
    QFETCH(FaceCounts, counts);
    QFETCH(QString, title);
    QFETCH(QString, statistic);
    QFETCH(QString, verdict);
    QFETCH(QStringList, face1);
    QFETCH(QStringList, face6);

    FairnessWindow window;
    window.setCounts(counts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(window.hasBatch());
    QVERIFY(showsResults(window));
    QCOMPARE(chartOf(window)->title(), title);
    QCOMPARE(labelText(window, "statistic"), statistic);
    QCOMPARE(labelText(window, "verdict"), verdict);
    QCOMPARE(tableRow(window, "shares", 0), face1);
    QCOMPARE(tableRow(window, "shares", 5), face6);
    // Rows are numbered from 0, so face 2 is row 1. Faces 1 and 6 were compared in full above; for
    // the middle ones the count column is enough to prove the order.
    for (int face = 2; face <= 5; ++face)
        QCOMPARE(tableRow(window, "shares", face - 1).value(0), QString::number(counts.at(face - 1)));

    // One bar per face, and the expected count as a line across all six.
    QCOMPARE(barValues(window), (QList<qreal>{counts.begin(), counts.end()}));
    const double expected = (counts[0] + counts[1] + counts[2] + counts[3] + counts[4] + counts[5]) / 6;
    const QList<QPointF> line = linePoints(window);
    // A failed QCOMPARE returns from the test, so at(0) and at(1) below are reached only with two
    // points present.
    QCOMPARE(line.size(), 2);
    QCOMPARE(line.at(0).y(), expected);
    QCOMPARE(line.at(1).y(), expected);
    // The bars are centred on 0 to 5 and a category reaches half a unit to each side, so the line
    // has to run from -0.5 to 5.5 to cross all six.
    QVERIFY(line.at(0).x() <= -0.5 && line.at(1).x() >= 5.5);
    // The tallest bar and the line both fit under the count axis.
    const auto axes = chartOf(window)->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    const auto *countAxis = qobject_cast<QValueAxis *>(axes.first());
    QVERIFY(countAxis);
    QCOMPARE(countAxis->min(), 0.0);
    QVERIFY(countAxis->max() >= *std::max_element(counts.begin(), counts.end()));
    QVERIFY(countAxis->max() >= expected);
    // Counts are whole, and so are the axis's ticks: no label twice.
    const double step = (countAxis->max() - countAxis->min()) / (countAxis->tickCount() - 1);
    // Small batches are the hard case: with a highest count of 1, an axis from 0 to 1 with 5 ticks
    // would step by 0.25 and fail here. An axis of zero height, possible with no rolls, fails too.
    QVERIFY2(step >= 1 && step == std::floor(step),
             qPrintable(QStringLiteral("ticks %1 apart from 0 to %2").arg(step).arg(countAxis->max())));
}

// Goes from a batch too small to judge to a rejected one and then to a large, consistent one,
// without showing the window again, so each text, bar and axis must be refreshed by setCounts()
// itself.
void TestFairnessWindow::updatesWhileOpen()
{
    FairnessWindow window;
    window.setCounts({5, 5, 5, 5, 5, 4});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(labelText(window, "verdict").contains(QStringLiteral("too small to judge")));

    window.setCounts({20, 4, 8, 7, 6, 15});
    QCOMPARE(labelText(window, "verdict"),
             QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));
    QCOMPARE(barValues(window), (QList<qreal>{20, 4, 8, 7, 6, 15}));
    QCOMPARE(linePoints(window).value(0).y(), 10.0);
    QCOMPARE(tableRow(window, "shares", 0).value(0), QStringLiteral("20"));

    // A much larger batch rescales the count axis to fit it.
    window.setCounts({5461, 5455, 5470, 5449, 5480, 5452});
    // The axis is looked up after the update, so the check holds whether the window rescales its
    // axis or replaces it.
    const auto *countAxis = qobject_cast<QValueAxis *>(chartOf(window)->axes(Qt::Vertical).value(0));
    QVERIFY(countAxis && countAxis->max() >= 5480);
    QCOMPARE(labelText(window, "verdict"),
             QStringLiteral("Verdict: consistent with a fair die (tested at the 0.01 level)"));
}

void TestFairnessWindow::clearingShowsNoBatchAgain()
{
    FairnessWindow window;
    window.setCounts({5461, 5455, 5470, 5449, 5480, 5452});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(showsResults(window));

    window.clearCounts();
    QVERIFY(!window.hasBatch());
    QVERIFY(showsNoBatch(window));

    // Clearing must not be final: the next batch has to bring the results back, with its own
    // statistic and not that of the first batch.
    window.setCounts({20, 4, 8, 7, 6, 15});
    QVERIFY(showsResults(window));
    QCOMPARE(labelText(window, "statistic"),
             QStringLiteral("Chi-square = 19.00 with 5 degrees of freedom, p = 0.0019"));
}

void TestFairnessWindow::emptyScopeSaysNothingToJudge_data()
{
    QTest::addColumn<fairness::Scope>("scope");
    QTest::addColumn<QString>("message");
    QTest::newRow("last batch") << fairness::Scope::LastBatch << kNoBatch;
    QTest::newRow("simulation list")
        << fairness::Scope::SimulationList
        << QStringLiteral("Nothing to judge yet: the simulation window's list holds no rolled values. Roll a batch, "
                          "and the list is judged here.");
    QTest::newRow("main list") << fairness::Scope::MainList
                               << QStringLiteral("Nothing to judge yet: the main window's list holds no rolled "
                                                 "values. Roll, and the list is judged here.");
}

// A scope with no roll shows one plain message where the results go, and
// a keyboard or screen-reader user lands on it; once there are rolls, on
// the chart again.
void TestFairnessWindow::emptyScopeSaysNothingToJudge()
{
    QFETCH(fairness::Scope, scope);
    QFETCH(QString, message);
    FairnessWindow window;
    // The scope under test is always among those offered: the main list alone, or the last batch
    // together with the simulation list. The offer is made before the choice.
    window.setScopes(scope == fairness::Scope::MainList
                         ? QList<fairness::Scope>{scope}
                         : QList<fairness::Scope>{fairness::Scope::LastBatch, fairness::Scope::SimulationList});
    window.setScope(scope);
    window.show();
    // QApplication::focusWidget() reports focus only within the active window, so the focus checks
    // below need the window active and not just exposed.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (int round = 0; round < 2; ++round) { // at first, and after rolls and a clear
        const auto *label = window.findChild<QLabel *>(QStringLiteral("message"));
        QVERIFY(label);
        QCOMPARE(label->text(), message);
        QVERIFY(label->isVisible());
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("results"))->isVisible());
        // In place of the results: the whole width, most of the height.
        QCOMPARE(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(label->width() >= window.width() * 9 / 10);
        // Retries while events are processed, since the layout may need a few passes before the
        // label has its final height.
        QTRY_VERIFY2(label->height() >= window.height() / 2,
                     qPrintable(QStringLiteral("%1 of %2").arg(label->height()).arg(window.height())));
        QCOMPARE(QApplication::focusWidget(), label);

        // One call supplies the contents, among them a list of the faces 1, 2 and 3; results must
        // then show in whichever scope the row chose.
        window.setContents({{}, std::make_shared<const fairness::FaceValues>(fairness::FaceValues{1, 2, 3})});
        QVERIFY(showsResults(window));
        // The message that held the focus is hidden now, so the focus must have moved on to the
        // chart.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chart"));
        // Empties the scope the way that fits it, a cleared batch or an empty list, so that the
        // second round starts from the state the first one began with.
        if (scope == fairness::Scope::LastBatch)
            window.clearCounts();
        else
            window.setListValues(std::make_shared<const fairness::FaceValues>());
    }
}

// Widgets need a QApplication, which QTEST_MAIN creates; the .moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFairnessWindow)
#include "tst_fairness_window.moc"
