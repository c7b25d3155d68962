// The fairness arithmetic against values worked out independently: p-values
// from the regularised incomplete gamma function Q(5/2, x/2) at 30 digits,
// chi-square quantiles from the printed tables, and Wilson intervals at 30
// digits.

#include "fairnessstats.h"
#include "tailprobability.h"

#include <QTest>

#include <cmath>

using fairness::FaceCounts;
using fairness::FairnessStats;
using fairness::Verdict;

// Makes the counts type usable as a test data column, which addColumn and QFETCH handle through
// Qt's metatype system. It has to stand at global scope, ahead of the functions that use the type
// that way.
Q_DECLARE_METATYPE(FaceCounts)

namespace {

// The chi-square tail with the faces' 5 degrees of freedom.
double survival5(double x)
{
    return std::pow(10.0, fairness::log10ChiSquareSurvival(x, 5));
}

} // namespace

class TestFairnessStats : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data isn't run as a test, but fills the table
    // for the slot without that ending, which then runs once per row. Renaming one means renaming
    // the other.
    void survival_data();
    void survival();
    void log10Survival_data();
    void log10Survival();
    void batch_data();
    void batch();
    void wilson_data();
    void wilson();
    void shares();
    void csv_data();
    void csv();
};

// Each row carries its own tolerance, because the table quantiles are rounded to a few digits
// while the later rows are good to nearly full double precision.
void TestFairnessStats::survival_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("relativeTolerance");

    // Table quantiles of chi-square with 5 degrees of freedom, rounded as
    // printed, so the tolerance is that of the rounding.
    QTest::newRow("11.07 is the 5% point") << 11.07 << 0.05 << 1e-3;
    // Needs twice the slack of the row above: at 15.09 the true value is 0.0099846, about 1.5e-3
    // away from 0.01 in relative terms.
    QTest::newRow("15.09 is the 1% point") << 15.09 << 0.01 << 2e-3;
    QTest::newRow("9.23636 is the 10% point") << 9.23636 << 0.10 << 1e-5;
    QTest::newRow("20.515 is the 0.1% point") << 20.515 << 0.001 << 1e-5;
    QTest::newRow("4.35146 is the median") << 4.35146 << 0.5 << 1e-5;
    QTest::newRow("1.14548 is the 95% point") << 1.14548 << 0.95 << 1e-5;

    // Exact values, to the precision of a double.
    QTest::newRow("0") << 0.0 << 1.0 << 0.0;
    QTest::newRow("0.5543") << 0.5543 << 0.98999992000163 << 1e-12;
    QTest::newRow("11.0705") << 11.0705 << 0.0499999554280436 << 1e-12;
    QTest::newRow("15.0863") << 15.0863 << 0.00999988635960246 << 1e-12;
    QTest::newRow("15.09") << 15.09 << 0.00998462495806041 << 1e-12;
    QTest::newRow("50") << 50.0 << 1.38579733670096e-9 << 1e-11;
    QTest::newRow("200") << 200.0 << 2.84062289864153e-41 << 1e-11;
    QTest::newRow("1000") << 1000.0 << 6.0100776879208e-214 << 1e-11;
}

void TestFairnessStats::survival()
{
    QFETCH(double, x);
    QFETCH(double, p);
    QFETCH(double, relativeTolerance);
    const double got = survival5(x);
    QVERIFY2(std::abs(got - p) <= relativeTolerance * p,
             qPrintable(QStringLiteral("Q(%1) = %2, expected %3").arg(x).arg(got, 0, 'g', 17).arg(p, 0, 'g', 17)));
}

void TestFairnessStats::log10Survival_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("log10p");

    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("50, direct") << 50.0 << -8.8583002776520458;
    QTest::newRow("1000, direct") << 1000.0 << -213.22111991415080;
    // About 2.9e-322, under the smallest normal double of roughly 2.2e-308, where few significant
    // digits remain. Taking the logarithm of a p-value held as a double could not meet the 1e-9
    // tolerance here.
    QTest::newRow("1500, below a double") << 1500.0 << -321.53103743304024;
    QTest::newRow("163835, one face only in 32767 rolls") << 163835.0 << -35569.071784522262;
}

void TestFairnessStats::log10Survival()
{
    QFETCH(double, x);
    QFETCH(double, log10p);
    const double got = fairness::log10ChiSquareSurvival(x, 5);
    QVERIFY2(std::abs(got - log10p) < 1e-9,
             qPrintable(QStringLiteral("log10 Q(%1) = %2, expected %3").arg(x).arg(got, 0, 'g', 15).arg(log10p)));
}

void TestFairnessStats::batch_data()
{
    QTest::addColumn<FaceCounts>("counts");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("chiSquare");
    QTest::addColumn<double>("p");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("verdictText");

    const QString consistent = QStringLiteral("consistent with a fair die");
    const QString tooSmall = QStringLiteral("too small to judge");

    QTest::newRow("perfectly flat") << FaceCounts{5000, 5000, 5000, 5000, 5000, 5000} << 30000.0 << 0.0 << 1.0
                                    << Verdict::Consistent << consistent;
    QTest::newRow("fully biased") << FaceCounts{0, 0, 0, 0, 0, 32767} << 32767.0 << 163835.0 << 0.0
                                  << Verdict::Unlikely << QStringLiteral("unlikely from a fair die, p = 8.5e-35570");
    QTest::newRow("fair-looking 32767") << FaceCounts{5461, 5455, 5470, 5449, 5480, 5452} << 32767.0
                                        << 0.12869655446028 << 0.999698112233 << Verdict::Consistent << consistent;
    QTest::newRow("uneven but p above 0.01") << FaceCounts{16, 5, 9, 7, 6, 17} << 60.0 << 13.6 << 0.0183601964095
                                             << Verdict::Consistent << consistent;
    QTest::newRow("p below 0.01") << FaceCounts{20, 4, 8, 7, 6, 15} << 60.0 << 19.0 << 0.00192213682094
                                  << Verdict::Unlikely << QStringLiteral("unlikely from a fair die, p = 0.0019");
    QTest::newRow("p below 0.0001") << FaceCounts{1, 2, 3, 4, 5, 15} << 30.0 << 26.0 << 8.9235983345e-5
                                    << Verdict::Unlikely << QStringLiteral("unlikely from a fair die, p = 8.9e-05");
    QTest::newRow("30 rolls are judged") << FaceCounts{5, 5, 5, 5, 5, 5} << 30.0 << 0.0 << 1.0
                                         << Verdict::Consistent << consistent;
    QTest::newRow("29 rolls are not") << FaceCounts{5, 5, 5, 5, 5, 4} << 29.0 << 0.172413793103448
                                      << 0.999382538248 << Verdict::TooSmall << tooSmall;
    QTest::newRow("29 biased rolls are not either") << FaceCounts{29, 0, 0, 0, 0, 0} << 29.0 << 145.0
                                                    << survival5(145) << Verdict::TooSmall
                                                    << tooSmall;
    QTest::newRow("no rolls") << FaceCounts{} << 0.0 << 0.0 << 1.0 << Verdict::TooSmall << tooSmall;
}

void TestFairnessStats::batch()
{
    QFETCH(FaceCounts, counts);
    QFETCH(double, total);
    QFETCH(double, chiSquare);
    QFETCH(double, p);
    QFETCH(Verdict, verdict);
    QFETCH(QString, verdictText);

    const FairnessStats stats(counts);
    QCOMPARE(stats.total(), total);
    QCOMPARE(stats.expected(), total / 6);
    // Relative above 1 and absolute below it, because a purely relative tolerance would leave no
    // room for rounding when the expected statistic is 0.
    QVERIFY2(std::abs(stats.chiSquare() - chiSquare) <= 1e-9 * std::max(1.0, chiSquare),
             qPrintable(QString::number(stats.chiSquare(), 'g', 17)));
    // Purely relative, so the fully biased row, with p = 0, demands an exact 0.
    QVERIFY2(std::abs(stats.pValue() - p) <= 1e-9 * p, qPrintable(QString::number(stats.pValue(), 'g', 17)));
    QCOMPARE(stats.verdict(), verdict);
    QCOMPARE(stats.verdictText(), verdictText);
}

// The bounds are those of a 99% interval, with z² about 6.635: for 0 of 10 the upper bound is
// 6.635 / 16.635 = 0.39885.
void TestFairnessStats::wilson_data()
{
    QTest::addColumn<double>("successes");
    QTest::addColumn<double>("trials");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");

    // Upper bound z²/(n+z²) when nothing came up, lower n/(n+z²) when all did.
    QTest::newRow("0 of 10") << 0.0 << 10.0 << 0.0 << 0.398854093305;
    QTest::newRow("10 of 10") << 10.0 << 10.0 << 0.601145906695 << 1.0;
    QTest::newRow("50 of 100") << 50.0 << 100.0 << 0.375279625045 << 0.624720374955;
    QTest::newRow("1 of 30") << 1.0 << 30.0 << 0.0039256885654 << 0.231775716438;
    QTest::newRow("5461 of 32767") << 5461.0 << 32767.0 << 0.16142610284 << 0.172032023825;
    QTest::newRow("0 of 32767") << 0.0 << 32767.0 << 0.0 << 0.000202446162043;
    QTest::newRow("32767 of 32767") << 32767.0 << 32767.0 << 0.999797553838 << 1.0;
    QTest::newRow("no trials: nothing known") << 0.0 << 0.0 << 0.0 << 1.0;
}

void TestFairnessStats::wilson()
{
    QFETCH(double, successes);
    QFETCH(double, trials);
    QFETCH(double, lower);
    QFETCH(double, upper);
    const fairness::Interval interval = FairnessStats::wilsonInterval(successes, trials);
    QVERIFY2(std::abs(interval.lower - lower) < 1e-11, qPrintable(QString::number(interval.lower, 'g', 17)));
    QVERIFY2(std::abs(interval.upper - upper) < 1e-11, qPrintable(QString::number(interval.upper, 'g', 17)));
    // The tolerance above would let a bound stray just outside 0 to 1 through rounding, so the
    // range is checked strictly as well.
    QVERIFY(interval.lower >= 0);
    QVERIFY(interval.upper <= 1);
}

// Faces are numbered from 1 while the counts start at index 0, so faces 1 and 6 check both ends of
// that mapping. The interval for face 1 must equal the Wilson row for 5461 of 32767.
void TestFairnessStats::shares()
{
    const FairnessStats stats(FaceCounts{5461, 5455, 5470, 5449, 5480, 5452});
    QCOMPARE(stats.share(1), 5461.0 / 32767);
    QCOMPARE(stats.share(6), 5452.0 / 32767);
    const fairness::Interval first = stats.shareInterval(1);
    QVERIFY(std::abs(first.lower - 0.16142610284) < 1e-11);
    QVERIFY(std::abs(first.upper - 0.172032023825) < 1e-11);

    const FairnessStats empty(FaceCounts{});
    // Without rolls the share is a plain 0 rather than 0 / 0, while the interval spans the whole
    // range because nothing is known.
    QCOMPARE(empty.share(3), 0.0);
    QCOMPARE(empty.shareInterval(3).lower, 0.0);
    QCOMPARE(empty.shareInterval(3).upper, 1.0);
}

void TestFairnessStats::csv_data()
{
    QTest::addColumn<FaceCounts>("counts");
    QTest::addColumn<QString>("text");

    QTest::newRow("30 rolls") << FaceCounts{1, 2, 3, 4, 5, 15}
                              << QStringLiteral("face,count,expected,share\r\n"
                                                "1,1,5.000000,0.033333\r\n"
                                                "2,2,5.000000,0.066667\r\n"
                                                "3,3,5.000000,0.100000\r\n"
                                                "4,4,5.000000,0.133333\r\n"
                                                "5,5,5.000000,0.166667\r\n"
                                                "6,15,5.000000,0.500000\r\n");
    QTest::newRow("32767 rolls") << FaceCounts{5461, 5455, 5470, 5449, 5480, 5452}
                                 << QStringLiteral("face,count,expected,share\r\n"
                                                   "1,5461,5461.166667,0.166662\r\n"
                                                   "2,5455,5461.166667,0.166478\r\n"
                                                   "3,5470,5461.166667,0.166936\r\n"
                                                   "4,5449,5461.166667,0.166295\r\n"
                                                   "5,5480,5461.166667,0.167241\r\n"
                                                   "6,5452,5461.166667,0.166387\r\n");
    // The share field stays empty here, although share() returns 0 for the same counts, so a
    // reader of the CSV can tell no data from a face that never came up.
    QTest::newRow("no rolls: no share") << FaceCounts{}
                                        << QStringLiteral("face,count,expected,share\r\n"
                                                          "1,0,0.000000,\r\n"
                                                          "2,0,0.000000,\r\n"
                                                          "3,0,0.000000,\r\n"
                                                          "4,0,0.000000,\r\n"
                                                          "5,0,0.000000,\r\n"
                                                          "6,0,0.000000,\r\n");
}

// Compares the whole text, so field order, six decimals and the CR LF after every line, the last
// included, are all fixed by the rows.
void TestFairnessStats::csv()
{
    QFETCH(FaceCounts, counts);
    QFETCH(QString, text);
    QCOMPARE(FairnessStats(counts).csv(), text);
}

// The tests need only arithmetic and strings, so they run on a QCoreApplication and work without a
// display.
QTEST_GUILESS_MAIN(TestFairnessStats)
#include "tst_fairness_stats.moc"
