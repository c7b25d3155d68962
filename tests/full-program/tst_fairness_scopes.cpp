// The fairness window's scopes, independence tests and convergence chart on
// the offscreen platform, for small hand-made sequences: what each part
// shows, the scope chooser, the copy buttons and the names a screen reader
// reads.

#include "convergencechart.h"
#include "fairnesstest.h"
#include "fairnesswindow.h"
#include "independencepanel.h"
#include "sequencetally.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <array>
#include <cmath>
#include <vector>

using namespace fairness;
using fairnesstest::labelText;
using fairnesstest::narrowColumns;
using fairnesstest::tableRow;

// Lets a QVariant hold a Scope, so that chooserOffersTheScopes can read the recorded signal's
// argument back with value<Scope>(). The macro has to stand outside any namespace, hence the
// qualified name.
Q_DECLARE_METATYPE(fairness::Scope)

namespace {

// Parses a list's text with listValues, the way a list box holds it, so a row may mix typed words
// in with its rolls: "typed text" before thirty values still has to give a batch of 30.
std::shared_ptr<const FaceValues> valuesOf(const QString &list)
{
    return std::make_shared<const FaceValues>(listValues(list));
}

// Faces 1 to 6 over and over, for tests that look at the number of rolls and not at their verdict.
// cycle(42) gives each face seven times; cycle(7) ends on a second 1.
std::shared_ptr<const FaceValues> cycle(int rolls)
{
    auto values = std::make_shared<FaceValues>();
    for (int i = 0; i < rolls; ++i)
        values->push_back(std::uint8_t(i % 6 + 1));
    return values;
}

// A list holding `counts[f - 1]` rolls of each face f, in an order shuffled
// by a generator of its own, so that the rows below stay the same on every
// standard library.
QString shuffledList(const std::array<int, 6> &counts, unsigned seed)
{
    // Starts with the faces sorted, so the counts hold exactly whatever the shuffle does, since it
    // merely swaps places.
    std::vector<int> faces;
    for (int face = 1; face <= 6; ++face)
        faces.insert(faces.end(), std::size_t(counts[std::size_t(face - 1)]), face);
    // A Fisher-Yates shuffle from the back: place i trades with a place from 0 to i, possibly
    // itself, and is then final. The counts must add up to at least one roll, because size() - 1
    // is unsigned and would wrap round on an empty vector.
    for (std::size_t i = faces.size() - 1; i > 0; --i) {
        // Unsigned arithmetic wraps by definition, so the sequence depends on the seed alone. The
        // next line drops the low eight bits, which repeat with short periods in a generator of
        // this kind. With seed 1 and 600 faces the first step gives 1103527590, shifted 4310654,
        // modulo 600 that is 254, so the last face trades places with the one at index 254.
        seed = seed * 1103515245u + 12345u;
        std::swap(faces[i], faces[(seed >> 8) % (i + 1)]);
    }
    // Each value gets a leading space, the two-character form that listValues reads in the other
    // rows as well.
    QString list;
    for (int face : faces)
        list += QStringLiteral(" %1").arg(face);
    return list;
}

// Finds the chart by its object name. The callers use the result without a null check, so the
// chart has to exist under this name even while it is hidden.
ConvergenceChart *convergenceOf(const QWidget &window)
{
    return window.findChild<ConvergenceChart *>(QStringLiteral("convergence"));
}

} // namespace

// Drives a FairnessWindow alone, without the main or simulation window. Each test builds its own
// window on the stack and hands it values or counts directly, so no contents or chosen scope carry
// over from one test to the next. Qt Test runs a function ending in _data first, then calls its
// partner once for each row.
class TestFairnessScopes : public QObject
{
    Q_OBJECT

private slots:
    void sequenceContents_data();
    void sequenceContents();
    void countsAloneJudgeTheFaces();
    void convergenceSeries();
    void convergenceStaysSmallForLongLists();
    void convergenceAxesHoldEveryPoint_data();
    void convergenceAxesHoldEveryPoint();
    void chooserOffersTheScopes();
    void oneScopeHasNoChooser();
    void copyButtons();
    void accessibleNames_data();
    void accessibleNames();
    void chooserIsLabelledByTheSummary();
};

// One row is one batch with the texts expected for it. The three lists follow the columns of the
// tests table: statistic, p, adjusted p and result. Holm's correction multiplies the smallest p by
// the number of judged tests, the next by one less, and never lets an adjusted value fall below
// the one before. In the row of three judged tests 0.0049 becomes 0.015, 0.48 becomes 0.96, and
// 0.56 times one is raised to 0.96.
void TestFairnessScopes::sequenceContents_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("facesVerdict");
    QTest::addColumn<QString>("statistic");

    // Stands in both p columns of a test that is not judged; its statistic is shown all the same.
    const QString dash = QStringLiteral("—");
    const QString facesConsistent =
        QStringLiteral("Verdict: consistent with a fair die (faces, Holm's correction at the 0.01 level)");
    QString cycled;
    for (int i = 0; i < 360; ++i)
        cycled += QStringLiteral(" %1").arg(i % 6 + 1);
    // The faces are perfectly even, so the order alone gives the cycle away. The 360 rolls form
    // 180 separate pairs in three cells of 60, where 5 are expected in each of 36: 3 * 3600 / 5 -
    // 180 = 1980. No roll repeats the one before, against 359 / 6 = 59.8 expected. The pairs' p
    // lies below the smallest double, about 4.9e-324, so the row also checks that it is not shown
    // as 0.
    QTest::newRow("the cycle 1 to 6, 360 rolls")
        << cycled << QStringLiteral("Scope: the last batch, 360 rolls")
        << QStringList{"chi-square = 0.00, 5 df", "1", "1", "consistent"}
        << QStringList{"chi-square = 1980.00, 35 df", "3.6e-395", "1.1e-394", "unlikely"}
        << QStringList{"0 repeats, 59.8 expected", "7.5e-29", "1.5e-28", "unlikely"}
        << QStringLiteral("Overall verdict: unlikely from a fair die (successive pairs, adjusted p = 1.1e-394) "
                          "(3 of 3 tests, Holm's correction at the 0.01 level)")
        << facesConsistent
        << QStringLiteral("Chi-square = 0.00 with 5 degrees of freedom, p = 1");

    // Five of each face in a row, then the next: 30 rolls, 24 repeats of
    // 29 chances, 15 pairs in 9 cells (six of them twice), so chi-square is
    // 27 / (15/36) - 15.
    QString blocks;
    for (int face = 1; face <= 6; ++face)
        for (int i = 0; i < 5; ++i)
            blocks += QStringLiteral(" %1").arg(face);
    // Thirty rolls are just enough for the faces and one short of the 31 that the repeats need.
    // The adjusted p stays 1 because one test is judged, and the overall verdict counts it as 1 of
    // 3 although the other two statistics look extreme.
    QTest::newRow("blocks of five, 30 rolls")
        << QStringLiteral("typed text") + blocks << QStringLiteral("Scope: the last batch, 30 rolls")
        << QStringList{"chi-square = 0.00, 5 df", "1", "1", "consistent"}
        << QStringList{"chi-square = 49.80, 35 df", dash, dash, "not judged: needs at least 360 rolls"}
        << QStringList{"24 repeats, 4.8 expected", dash, dash, "not judged: needs at least 31 rolls"}
        << QStringLiteral("Overall verdict: consistent with a fair die (1 of 3 tests, Holm's correction at the "
                          "0.01 level)")
        << facesConsistent
        << QStringLiteral("Chi-square = 0.00 with 5 degrees of freedom, p = 1");

    // Chi-square of the faces (29^2 + 29^2) / 100 = 16.82 with 5 degrees of
    // freedom, p = 0.0049, under 0.01 alone; as the smallest p of three it
    // is adjusted to three times that, 0.015, and the faces line below the
    // bars must agree with the overall verdict.
    QTest::newRow("faces at p = 0.0049 among three tests")
        << shuffledList({129, 71, 100, 100, 100, 100}, 1) << QStringLiteral("Scope: the last batch, 600 rolls")
        << QStringList{"chi-square = 16.82, 5 df", "0.0049", "0.015", "consistent"}
        << QStringList{"chi-square = 34.80, 35 df", "0.48", "0.96", "consistent"}
        << QStringList{"94 repeats, 99.8 expected", "0.56", "0.96", "consistent"}
        << QStringLiteral("Overall verdict: consistent with a fair die (3 of 3 tests, Holm's correction at the "
                          "0.01 level)")
        << facesConsistent
        << QStringLiteral("Chi-square = 16.82 with 5 degrees of freedom, p = 0.0049");
    // Chi-square 19.00, p = 0.0019; two tests judged, so adjusted 0.0038.
    QTest::newRow("faces at p = 0.0019 among two tests")
        << shuffledList({20, 4, 8, 7, 6, 15}, 1) << QStringLiteral("Scope: the last batch, 60 rolls")
        << QStringList{"chi-square = 19.00, 5 df", "0.0019", "0.0038", "unlikely"}
        << QStringList{"chi-square = 46.80, 35 df", dash, dash, "not judged: needs at least 360 rolls"}
        << QStringList{"13 repeats, 9.8 expected", "0.35", "0.35", "consistent"}
        << QStringLiteral("Overall verdict: unlikely from a fair die (faces, adjusted p = 0.0038) (2 of 3 tests, "
                          "Holm's correction at the 0.01 level)")
        << QStringLiteral("Verdict: unlikely from a fair die (faces, adjusted p = 0.0038)")
        << QStringLiteral("Chi-square = 19.00 with 5 degrees of freedom, p = 0.0019");

    // The smallest batch that has values. Each face expects 1/6 of a roll, so chi-square is
    // (5/6)^2 / (1/6) + 5 * (1/6) = 5. There is no pair and no chance of a repeat, and both
    // statistics must come out as zero instead of a division by nothing. The singular "1 roll" is
    // checked too.
    QTest::newRow("one roll") << QStringLiteral(" 4") << QStringLiteral("Scope: the last batch, 1 roll")
                              << QStringList{"chi-square = 5.00, 5 df", dash, dash, "not judged: needs at least 30 rolls"}
                              << QStringList{"chi-square = 0.00, 35 df", dash, dash, "not judged: needs at least 360 rolls"}
                              << QStringList{"0 repeats, 0.0 expected", dash, dash, "not judged: needs at least 31 rolls"}
                              << QStringLiteral("Overall verdict: too small to judge")
                              << QStringLiteral("Verdict: too small to judge (1 roll; a verdict needs at least 30)")
                              << QStringLiteral("Chi-square = 5.00 with 5 degrees of freedom, not judged: needs at least 30 rolls");
}

// Shows one batch and compares each text the window derives from it. The faces line below the bars
// and the tests table have to tell the same story, as both depend on the corrected p.
void TestFairnessScopes::sequenceContents()
{
    QFETCH(QString, list);
    QFETCH(QString, scope);
    QFETCH(QStringList, faces);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, runs);
    QFETCH(QString, verdict);
    QFETCH(QString, facesVerdict);
    QFETCH(QString, statistic);

    FairnessWindow window;
    // The first member is left empty, so the counts behind the expected texts have to come from
    // the values.
    window.setContents({{}, valuesOf(list)});
    // The window must be on screen before the checks below: isVisible() is false for the children
    // of a hidden window, and column widths are not settled until it is laid out.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(labelText(window, "scope"), scope);
    // The enumerators of IndependenceStats double as row numbers of the tests table, so reordering
    // them without the table breaks these three lines.
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Faces), faces);
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Pairs), pairs);
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Runs), runs);
    QCOMPARE(labelText(window, "overallVerdict"), verdict);
    QCOMPARE(labelText(window, "verdict"), facesVerdict);
    // A screen reader cannot see the bars, so the chart's description has to carry the same
    // verdict as the line below it.
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("chart"))->accessibleDescription(), facesVerdict);
    QCOMPARE(labelText(window, "statistic"), statistic);
    // Joined into one string so that a failure prints the names of the narrow columns and not just
    // their number.
    QCOMPARE(narrowColumns(window).join(QStringLiteral(", ")), QString());
    QVERIFY(convergenceOf(window)->isVisible());
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("copyValues"))->isEnabled());
}

// The same counts as the 60-roll row of sequenceContents, but without values. What depends on
// order has to say that it is unknown, which is a different reason from too few rolls.
void TestFairnessScopes::countsAloneJudgeTheFaces()
{
    // A batch the list had no room for: its counts, not its order.
    FairnessWindow window;
    window.setCounts({20, 4, 8, 7, 6, 15});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(labelText(window, "scope"), QStringLiteral("Scope: the last batch, 60 rolls"));
    // value(3) gives an empty string when the row is missing or short, so the comparison fails
    // with a message instead of reading past the end.
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Faces).value(3), QStringLiteral("unlikely"));
    const QString unknown = QStringLiteral("not judged: the order of the rolls is not known");
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Pairs).value(3), unknown);
    QCOMPARE(tableRow(window, "tests", IndependenceStats::Runs).value(3), unknown);
    // With one test judged the factor is one, so the adjusted p stays 0.0019. The same counts with
    // their order known are judged by two tests and give 0.0038.
    QCOMPARE(labelText(window, "overallVerdict"),
             QStringLiteral("Overall verdict: unlikely from a fair die (faces, adjusted p = 0.0019) (1 of 3 tests, "
                            "Holm's correction at the 0.01 level)"));
    // Without the order there are no running shares to draw and no values to copy, so the chart is
    // hidden and the button disabled.
    QVERIFY(!convergenceOf(window)->isVisible());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("copyValues"))->isEnabled());
}

// Checks the plotted points against shares worked out by hand. Face 6 comes up at rolls 1, 2 and
// 5, so its share goes 1, 1, 2/3, 2/4, 3/5.
void TestFairnessScopes::convergenceSeries()
{
    FairnessWindow window;
    window.setContents({{}, valuesOf(QStringLiteral(" 6 6 1 2 6"))});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ConvergenceChart *chart = convergenceOf(window);

    // Running shares after each of the five rolls.
    const QList<QPointF> six{{1, 1.0}, {2, 1.0}, {3, 2.0 / 3}, {4, 0.5}, {5, 0.6}};
    QCOMPARE(chart->faceSeries(6)->points(), six);
    const QList<QPointF> one{{1, 0.0}, {2, 0.0}, {3, 1.0 / 3}, {4, 0.25}, {5, 0.2}};
    QCOMPARE(chart->faceSeries(1)->points(), one);
    // Face 4 is not in the list. Its line is still drawn, at zero.
    for (const QPointF &point : chart->faceSeries(4)->points())
        QCOMPARE(point.y(), 0.0);

    // The fair share across the whole axis, and the band 1/6 ± z sqrt(5/36/n)
    // within [0, 1].
    for (const QPointF &point : chart->fairLine()->points())
        QCOMPARE(point.y(), 1.0 / 6);
    // A short list gets a band point for each roll; a long one is thinned out, as the next test
    // shows.
    const QList<QPointF> upper = chart->bandUpper()->points(), lower = chart->bandLower()->points();
    QCOMPARE(upper.size(), 5);
    QCOMPARE(lower.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const double n = i + 1;
        // The share of one face after n rolls has the variance (1/6)(5/6)/n, that is 5/36/n. At n
        // = 1 the half width is about 0.96, so the upper edge is cut from 1.13 to 1. At n = 5 it
        // is still 0.43, more than 1/6, so the lower edge is cut to 0 at all five points.
        const double half = 2.5758293035489004 * std::sqrt(5.0 / 36 / n);
        QCOMPARE(upper.at(i).x(), n);
        QCOMPARE(upper.at(i).y(), std::min(1.0, 1.0 / 6 + half));
        QCOMPARE(lower.at(i).y(), std::max(0.0, 1.0 / 6 - half));
    }
    // The square root of 10,000 is 100, which leaves a half width of about 0.0096.
    QCOMPARE(ConvergenceChart::bandHalfWidth(10'000), 2.5758293035489004 * std::sqrt(5.0 / 36) / 100);

    // A logarithmic axis has no zero, so it starts at roll 1. Its upper end is checked as a bound,
    // since the axis may run on past the last roll.
    QCOMPARE(chart->rollAxis()->base(), 10.0);
    QCOMPARE(chart->rollAxis()->min(), 1.0);
    QVERIFY(chart->rollAxis()->max() >= 5);
    QCOMPARE(chart->shareAxis()->min(), 0.0);
}

// Ten million rolls must not become ten million points. The window is not shown here, because the
// series and labels can be read without it.
void TestFairnessScopes::convergenceStaysSmallForLongLists()
{
    auto values = std::make_shared<FaceValues>(10'000'000);
    // 7 leaves 1 when divided by 6, so i * 7 % 6 equals i % 6 and the values are again the cycle 1
    // to 6.
    for (std::size_t i = 0; i < values->size(); ++i)
        (*values)[i] = std::uint8_t(i * 7 % 6 + 1);
    FairnessWindow window;
    window.setContents({{}, values});
    ConvergenceChart *chart = convergenceOf(window);
    for (int face = 1; face <= 6; ++face) {
        const QList<QPointF> points = chart->faceSeries(face)->points();
        // The limit holds for each face's line by itself. Thinning must keep the last roll, or the
        // lines would stop short of the final shares.
        QVERIFY2(points.size() < 1500, qPrintable(QString::number(points.size())));
        QCOMPARE(points.last().x(), 10'000'000.0);
    }
    QCOMPARE(chart->rollAxis()->max(), 10'000'000.0);
    QCOMPARE(labelText(window, "scope"), QStringLiteral("Scope: the last batch, 10000000 rolls"));
}

// Lists whose shares swing in different ways. The first roll always gives its own face a share of
// 1 and the others 0, so the axis has to allow for both extremes even when the later shares settle
// near 1/6.
void TestFairnessScopes::convergenceAxesHoldEveryPoint_data()
{
    QTest::addColumn<QString>("list");
    // Face 4's running shares are 1, 0.5 and 0.67.
    QTest::newRow("three rolls") << QStringLiteral(" 4 1 4");
    QTest::newRow("five rolls") << QStringLiteral(" 6 6 1 2 6");
    QString ones, cycled;
    for (int i = 0; i < 40; ++i)
        ones += QStringLiteral(" 1");
    for (int i = 0; i < 600; ++i)
        cycled += QStringLiteral(" %1").arg(i % 6 + 1);
    // Face 1 keeps a share of 1 to the end while the other five stay at 0, so the extremes are not
    // just a matter of the first few rolls.
    QTest::newRow("forty ones") << ones;
    QTest::newRow("600 rolls, a cycle") << cycled;
    // The same counts and seed as in sequenceContents, hence the same order of rolls.
    QTest::newRow("600 rolls, shuffled") << shuffledList({129, 71, 100, 100, 100, 100}, 1);
}

// Every running share, the fair line and the band's edges lie inside the
// chart's axes, at every roll count.
void TestFairnessScopes::convergenceAxesHoldEveryPoint()
{
    QFETCH(QString, list);
    FairnessWindow window;
    window.setContents({{}, valuesOf(list)});
    ConvergenceChart *chart = convergenceOf(window);
    const QValueAxis *shares = chart->shareAxis();
    const QLogValueAxis *rolls = chart->rollAxis();
    QList<QLineSeries *> series{chart->fairLine(), chart->bandUpper(), chart->bandLower()};
    for (int face = 1; face <= 6; ++face)
        series << chart->faceSeries(face);
    for (const QLineSeries *line : series) {
        // A line without points would pass the loop below unchecked.
        QVERIFY(!line->points().isEmpty());
        for (const QPointF &point : line->points()) {
            QVERIFY2(point.y() >= shares->min() && point.y() <= shares->max(),
                     qPrintable(QStringLiteral("%1 at roll %2 outside %3 to %4")
                                    .arg(point.y()).arg(point.x()).arg(shares->min()).arg(shares->max())));
            QVERIFY2(point.x() >= rolls->min() && point.x() <= rolls->max(),
                     qPrintable(QStringLiteral("roll %1 outside %2 to %3").arg(point.x()).arg(rolls->min()).arg(rolls->max())));
        }
    }
}

// Starts with no contents at all and changes the scope by keyboard, to see that title, message and
// summary follow the choice before any values arrive.
void TestFairnessScopes::chooserOffersTheScopes()
{
    FairnessWindow window;
    window.setScopes({Scope::LastBatch, Scope::SimulationList});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *chooser = window.findChild<QComboBox *>(QStringLiteral("scopeChooser"));
    QVERIFY(chooser && chooser->isVisible());
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Last batch"));
    QCOMPARE(chooser->itemText(1), QStringLiteral("Whole list"));
    // The first scope given to setScopes is the one in force until the user picks another.
    QCOMPARE(window.scope(), Scope::LastBatch);
    QCOMPARE(window.windowTitle(), QStringLiteral("Fairness of the last batch"));
    QCOMPARE(labelText(window, "message"), fairnesstest::kNoBatch);

    // Set up after setScopes and show, so that the single emission counted below comes from the
    // key press.
    QSignalSpy chosen(&window, &FairnessWindow::scopeChosen);
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).value<Scope>(), Scope::SimulationList);
    QCOMPARE(window.scope(), Scope::SimulationList);
    QCOMPARE(window.windowTitle(), QStringLiteral("Fairness of the simulation list"));
    QCOMPARE(labelText(window, "message"), QStringLiteral("Nothing to judge yet: the simulation window's list holds no rolled values. Roll a batch, and the list is judged here."));
    // Without contents the summary reads "no rolls", not "0 rolls".
    QCOMPARE(labelText(window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, no rolls"));

    // New contents belong to the scope chosen now, so the summary keeps naming the list, and the
    // message gives way to the results.
    window.setContents({{}, cycle(42)});
    QCOMPARE(labelText(window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 42 rolls"));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("message"))->isVisible());
}

// With a single scope there is nothing to choose. The combo box still exists as a child of the
// window but stays hidden.
void TestFairnessScopes::oneScopeHasNoChooser()
{
    FairnessWindow window;
    window.setScopes({Scope::MainList});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<QComboBox *>(QStringLiteral("scopeChooser"))->isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Fairness of the main list"));
    QCOMPARE(labelText(window, "message"), QStringLiteral("Nothing to judge yet: the main window's list holds no rolled values. Roll, and the list is judged here."));
    window.setContents({{}, cycle(7)});
    QCOMPARE(labelText(window, "scope"), QStringLiteral("Scope: every value in the main window's list, 7 rolls"));
}

void TestFairnessScopes::copyButtons()
{
    FairnessWindow window;
    window.setContents({{}, valuesOf(QStringLiteral(" 3 1 6 6"))});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Emptied first, so text left on the clipboard by something else cannot make the comparison
    // pass.
    QApplication::clipboard()->clear();

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("copyValues")), Qt::LeftButton);
    // A heading, then one value per line in the order rolled, each line ended by CR LF, the last
    // one too.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("value\r\n3\r\n1\r\n6\r\n6\r\n"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("copyTable")), Qt::LeftButton);
    // All six faces get a line, rolled or not. Four rolls expect 4 / 6 = 0.666667 of each, and a
    // face rolled once has the share 1 / 4. Numbers carry six decimals and a point, since a
    // decimal comma would split the columns.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("face,count,expected,share\r\n"
                                                               "1,1,0.666667,0.250000\r\n"
                                                               "2,0,0.666667,0.000000\r\n"
                                                               "3,1,0.666667,0.250000\r\n"
                                                               "4,0,0.666667,0.000000\r\n"
                                                               "5,0,0.666667,0.000000\r\n"
                                                               "6,2,0.666667,0.500000\r\n"));
}

// Object names paired with the spoken names expected for the four rolls 3, 1, 6, 6. Some of these
// names contain the current results, so they have to be renewed whenever the contents change.
void TestFairnessScopes::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("scope summary") << "scope" << "Scope: the last batch, 4 rolls";
    QTest::newRow("faces table") << "shares" << "Face counts and shares";
    QTest::newRow("tests table") << "tests" << "Tests of balance and independence";
    QTest::newRow("overall verdict") << "overallVerdict" << "Overall verdict: too small to judge";
    QTest::newRow("convergence chart") << "convergence"
                                       << "Convergence of the face shares: Running share of each face over 4 rolls";
    QTest::newRow("copy values") << "copyValues" << "Copy values as CSV";
    QTest::newRow("copy table") << "copyTable" << "Copy table as CSV";
}

// The names a screen reader reads, as it gets them.
void TestFairnessScopes::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    FairnessWindow window;
    window.setContents({{}, valuesOf(QStringLiteral(" 3 1 6 6"))});
    auto *part = window.findChild<QWidget *>(name);
    QVERIFY(part);
    // Asks for the interface that Qt hands to assistive tools, which also covers names Qt takes
    // from a widget's text and not just those set by hand.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(part);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), accessibleName);
}

// Qt on Linux names a combo box by its current entry; the summary beside
// it is its label.
void TestFairnessScopes::chooserIsLabelledByTheSummary()
{
    FairnessWindow window;
    window.setScopes({Scope::LastBatch, Scope::SimulationList});
    QAccessibleInterface *chooser =
        QAccessible::queryAccessibleInterface(window.findChild<QComboBox *>(QStringLiteral("scopeChooser")));
    QAccessibleInterface *summary = QAccessible::queryAccessibleInterface(window.findChild<QLabel *>(QStringLiteral("scope")));
    QVERIFY(chooser && summary);
    QStringList labels;
    // Each relation pairs another interface with the kind of its relation; here the ones that
    // label the chooser are collected. Comparing the whole list proves that the summary is the
    // label and that there is no second one.
    for (const auto &relation : chooser->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{summary->text(QAccessible::Name)});
    QCOMPARE(labels.value(0), QStringLiteral("Scope: the last batch, no rolls"));
}

// Creates the QApplication that widgets need and runs the private slots. The include after it
// brings in the meta-object code, which is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestFairnessScopes)
#include "tst_fairness_scopes.moc"
