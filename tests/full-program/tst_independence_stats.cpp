// The sequence statistics against values worked out independently: tail
// probabilities from closed forms, from the printed chi-square table and
// from 30-digit evaluations of the incomplete gamma function and of
// binomial sums; Holm's correction from worked examples; list parsing and
// the one-pass tally on small hand-made lists.

#include "independencestats.h"
#include "listvalues.h"
#include "sequencetally.h"
#include "tailprobability.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <random>

using namespace fairness;

Q_DECLARE_METATYPE(FaceValues)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

QString mismatch(double got, double expected)
{
    return QStringLiteral("got %1, expected %2").arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17);
}

// Fills `values` with the rolls of a fair die that `generator` makes.
void roll(FaceValues &values, std::mt19937 &generator)
{
    std::uniform_int_distribution<int> face(1, 6);
    for (std::uint8_t &value : values)
        value = std::uint8_t(face(generator));
}

// log10 of the chi-square tail with 5 degrees of freedom in its closed
// form, Q(x) = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) (1 + x/3), taken
// through e^(-x/2) and erfc's asymptotic series where Q underflows: a
// formula of its own to hold the general incomplete gamma function against.
double log10ClosedFormFive(double x)
{
    const double q = std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2) * (1 + x / 3);
    if (q >= 1e-300)
        return std::log10(q);
    const double s = std::sqrt(x / 2);
    const double erfcx = 1 / (s * std::sqrt(std::numbers::pi)) * (1 - 1 / (2 * s * s) + 3 / (4 * s * s * s * s));
    return -x / (2 * std::numbers::ln10) + std::log10(erfcx + std::sqrt(2 * x / std::numbers::pi) * (1 + x / 3));
}

FaceValues cycle(int rolls)
{
    FaceValues values;
    for (int i = 0; i < rolls; ++i)
        values.push_back(std::uint8_t(i % 6 + 1));
    return values;
}

} // namespace

class TestIndependenceStats : public QObject
{
    Q_OBJECT

private slots:
    void upperGamma_data();
    void upperGamma();
    void chiSquare35Table_data();
    void chiSquare35Table();
    void matchesTheFiveDegreeClosedForm();
    void binomialTails_data();
    void binomialTails();
    void runsP_data();
    void runsP();
    void holm_data();
    void holm();
    void pValueText_data();
    void pValueText();
    void listValues_data();
    void listValues();
    void valuesCsv();
    void tally();
    void convergencePoints();
    void tallyMatchesACountByHand();
    void calibratedOnAFairGenerator();
    void verdicts();
    void holmCanClearASingleAlarm();
};

void TestIndependenceStats::upperGamma_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("log10q");

    // Closed forms: Q(1, x) = e^-x, Q(1/2, x) = erfc(sqrt x),
    // Q(3, x) = e^-x (1 + x + x²/2).
    for (double x : {0.001, 0.5, 2.0, 10.0, 100.0, 800.0}) {
        QTest::addRow("Q(1, %g)", x) << 1.0 << x << -x / std::numbers::ln10;
        QTest::addRow("Q(3, %g)", x) << 3.0 << x << (-x + std::log(1 + x + x * x / 2)) / std::numbers::ln10;
    }
    for (double x : {0.01, 0.3, 1.4, 1.6, 9.0, 25.0})
        QTest::addRow("Q(1/2, %g)", x) << 0.5 << x << std::log10(std::erfc(std::sqrt(x)));
    // 30-digit values, on both sides of x = a + 1 and far in the tail.
    QTest::newRow("Q(17.5, 10)") << 17.5 << 10.0 << -0.008671603803388072284;
    QTest::newRow("Q(17.5, 17)") << 17.5 << 17.0 << -0.28715406908022679122;
    QTest::newRow("Q(17.5, 19)") << 17.5 << 19.0 << -0.47585158946698977694;
    QTest::newRow("Q(17.5, 500)") << 17.5 << 500.0 << -186.5323440485977828;
    QTest::newRow("Q(17.5, 5000)") << 17.5 << 5000.0 << -2124.3706203640092637;
    QTest::newRow("Q(2.5, 40000)") << 2.5 << 40000.0 << -17364.999806056878648;
    QTest::newRow("Q(100.5, 50)") << 100.5 << 50.0 << -9.745454462802051118e-11;
    QTest::newRow("Q(a, 0) = 1") << 17.5 << 0.0 << 0.0;
}

void TestIndependenceStats::upperGamma()
{
    QFETCH(double, a);
    QFETCH(double, x);
    QFETCH(double, log10q);
    const double got = log10UpperGamma(a, x);
    // Relative in Q itself, so absolute in its logarithm.
    QVERIFY2(std::abs(got - log10q) <= 1e-12 * std::max(1.0, std::abs(log10q)), qPrintable(mismatch(got, log10q)));
}

void TestIndependenceStats::chiSquare35Table_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("p");

    // Upper points of chi-square with 35 degrees of freedom, as printed to
    // three decimals.
    QTest::newRow("0.99") << 18.509 << 0.99;
    QTest::newRow("0.95") << 22.465 << 0.95;
    QTest::newRow("0.50") << 34.336 << 0.50;
    QTest::newRow("0.05") << 49.802 << 0.05;
    QTest::newRow("0.01") << 57.342 << 0.01;
    QTest::newRow("0.001") << 66.619 << 0.001;
}

void TestIndependenceStats::chiSquare35Table()
{
    QFETCH(double, x);
    QFETCH(double, p);
    const double got = std::pow(10.0, log10ChiSquareSurvival(x, 35));
    // A change of 0.0005 in x moves p by under 0.01% of itself here.
    QVERIFY2(std::abs(got - p) <= 1e-4 * p, qPrintable(mismatch(got, p)));
}

void TestIndependenceStats::matchesTheFiveDegreeClosedForm()
{
    for (double x : {0.2, 4.35146, 11.07, 15.09, 50.0, 1000.0, 163835.0}) {
        const double closed = log10ClosedFormFive(x);
        const double got = log10ChiSquareSurvival(x, 5);
        QVERIFY2(std::abs(got - closed) <= 1e-11 * std::max(1.0, std::abs(closed)), qPrintable(mismatch(got, closed)));
    }
}

void TestIndependenceStats::binomialTails_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("log10AtMost");
    QTest::addColumn<double>("log10AtLeast");

    // Sums of binomial terms at 30 digits, p = 1/6.
    QTest::newRow("5 of 30") << 5.0 << 30.0 << -0.21010424626474222234 << -0.23983310443390045678;
    QTest::newRow("10 of 30") << 10.0 << 30.0 << -0.0029394099298098890177 << -1.7053952676941894341;
    QTest::newRow("1666 of 9999") << 1666.0 << 9999.0 << -0.29999797336118471236 << -0.29284262055891942875;
    QTest::newRow("1800 of 9999") << 1800.0 << 9999.0 << -0.000080075823545597000756 << -3.6909694257670866133;
    QTest::newRow("1500 of 9999") << 1500.0 << 9999.0 << -5.4962903775740814226 << -1.2155953653417423483e-6;
    QTest::newRow("1666000 of 9999999") << 1666000.0 << 9999999.0 << -0.54360667074159912054 << -0.14613725550746119349;
    QTest::newRow("1670000 of 9999999") << 1670000.0 << 9999999.0 << -0.0010172453544953794012 << -2.6297166391110146009;
    QTest::newRow("1660000 of 9999999") << 1660000.0 << 9999999.0 << -8.1189986863126938208 << -3.2857621492435787775e-9;
    // Closed forms at the ends: (5/6)^n, 1 - (5/6)^n and (1/6)^n.
    const double n = 9999999;
    QTest::newRow("0 of 9999999") << 0.0 << n << n * std::log10(5.0 / 6) << 0.0;
    QTest::newRow("1 of 30") << 1.0 << 30.0 << -1.530339341414488001 << std::log10(1 - std::pow(5.0 / 6, 30));
    QTest::newRow("all of 9999999") << n << n << 0.0 << -n * std::log10(6.0);
}

void TestIndependenceStats::binomialTails()
{
    QFETCH(double, k);
    QFETCH(double, n);
    QFETCH(double, log10AtMost);
    QFETCH(double, log10AtLeast);
    const double p = 1.0 / 6;
    const double atMost = log10BinomialAtMost(k, n, p);
    const double atLeast = log10BinomialAtLeast(k, n, p);
    // Absolute in the logarithm, so relative in the probability; the
    // extreme rows lose a few digits to lgamma of ten million.
    const double tolerance = 1e-9 * std::max(1.0, std::abs(log10AtMost) + std::abs(log10AtLeast));
    QVERIFY2(std::abs(atMost - log10AtMost) <= tolerance, qPrintable(mismatch(atMost, log10AtMost)));
    QVERIFY2(std::abs(atLeast - log10AtLeast) <= tolerance, qPrintable(mismatch(atLeast, log10AtLeast)));
}

void TestIndependenceStats::runsP_data()
{
    QTest::addColumn<double>("repeats");
    QTest::addColumn<double>("rolls");
    QTest::addColumn<double>("log10p");

    // Twice the smaller tail of repeats among rolls - 1 chances, at most 1.
    QTest::newRow("10 repeats in 31 rolls") << 10.0 << 31.0 << std::log10(2.0) - 1.7053952676941894341;
    QTest::newRow("1500 in 10000") << 1500.0 << 10000.0 << std::log10(2.0) - 5.4962903775740814226;
    QTest::newRow("none in 360, the cycle 1 to 6") << 0.0 << 360.0 << std::log10(2.0) + 359 * std::log10(5.0 / 6);
    QTest::newRow("1666 in 10000: both tails above 1/2") << 1666.0 << 10000.0 << 0.0;
    QTest::newRow("one roll: nothing to compare") << 0.0 << 1.0 << 0.0;
}

void TestIndependenceStats::runsP()
{
    QFETCH(double, repeats);
    QFETCH(double, rolls);
    QFETCH(double, log10p);
    const double got = IndependenceStats::log10RunsP(repeats, rolls);
    QVERIFY2(std::abs(got - log10p) <= 1e-10 * std::max(1.0, std::abs(log10p)), qPrintable(mismatch(got, log10p)));
}

void TestIndependenceStats::holm_data()
{
    QTest::addColumn<std::vector<double>>("p");
    QTest::addColumn<std::vector<double>>("adjusted");

    QTest::newRow("0.01, 0.04, 0.03") << std::vector<double>{0.01, 0.04, 0.03} << std::vector<double>{0.03, 0.06, 0.06};
    QTest::newRow("capped at 1") << std::vector<double>{0.5, 0.9, 0.2} << std::vector<double>{1.0, 1.0, 0.6};
    QTest::newRow("0.004 among three is no alarm") << std::vector<double>{0.004, 0.006, 0.02}
                                                   << std::vector<double>{0.012, 0.012, 0.02};
    QTest::newRow("ties") << std::vector<double>{0.002, 0.002, 0.9} << std::vector<double>{0.006, 0.006, 0.9};
    QTest::newRow("a single test is left alone") << std::vector<double>{0.004} << std::vector<double>{0.004};
    QTest::newRow("none") << std::vector<double>{} << std::vector<double>{};
}

void TestIndependenceStats::holm()
{
    QFETCH(std::vector<double>, p);
    QFETCH(std::vector<double>, adjusted);
    std::vector<double> log10p;
    for (double value : p)
        log10p.push_back(std::log10(value));
    const std::vector<double> got = IndependenceStats::holm(log10p);
    QCOMPARE(got.size(), adjusted.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        QVERIFY2(std::abs(std::pow(10.0, got[i]) - adjusted[i]) < 1e-12, qPrintable(mismatch(std::pow(10.0, got[i]), adjusted[i])));
}

void TestIndependenceStats::pValueText_data()
{
    QTest::addColumn<double>("log10p");
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << 0.0 << QStringLiteral("1");
    QTest::newRow("0.43") << std::log10(0.43) << QStringLiteral("0.43");
    QTest::newRow("3.1e-07") << std::log10(3.1e-7) << QStringLiteral("3.1e-07");
    QTest::newRow("below a double") << -35569.071784522262 << QStringLiteral("8.5e-35570");
    QTest::newRow("rounds up to the next power") << -400.0001 << QStringLiteral("1.0e-400");
}

void TestIndependenceStats::pValueText()
{
    QFETCH(double, log10p);
    QFETCH(QString, text);
    QCOMPARE(fairness::pValueText(log10p), text);
}

void TestIndependenceStats::listValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FaceValues>("values");

    QTest::newRow("empty") << QString() << FaceValues{};
    QTest::newRow("one roll") << QStringLiteral(" 3") << FaceValues{3};
    QTest::newRow("every face") << QStringLiteral(" 1 2 3 4 5 6") << FaceValues{1, 2, 3, 4, 5, 6};
    QTest::newRow("not faces") << QStringLiteral(" 0 7 9") << FaceValues{};
    QTest::newRow("typed before") << QStringLiteral("abc 4 5") << FaceValues{4, 5};
    QTest::newRow("typed onto a value") << QStringLiteral(" 4 5x 6") << FaceValues{4, 6};
    QTest::newRow("a typed number") << QStringLiteral(" 12 3") << FaceValues{3};
    QTest::newRow("two spaces") << QStringLiteral("  3") << FaceValues{3};
    QTest::newRow("after a line break") << QStringLiteral("\r\n 2 2") << FaceValues{2, 2};
    QTest::newRow("a trailing space") << QStringLiteral(" 3 ") << FaceValues{3};
    QTest::newRow("words") << QStringLiteral("hello world") << FaceValues{};
    QTest::newRow("a report line is not a list") << QStringLiteral("\r\n 1 -  17") << FaceValues{1};
}

void TestIndependenceStats::listValues()
{
    QFETCH(QString, text);
    QFETCH(FaceValues, values);
    QCOMPARE(fairness::listValues(text), values);
}

void TestIndependenceStats::valuesCsv()
{
    QCOMPARE(fairness::valuesCsv(FaceValues{3, 1, 6}), QStringLiteral("value\r\n3\r\n1\r\n6\r\n"));
    QCOMPARE(fairness::valuesCsv(FaceValues{}), QStringLiteral("value\r\n"));
}

void TestIndependenceStats::tally()
{
    const FaceValues values{1, 1, 2, 3, 3, 3, 6, 5, 4};
    const SequenceTally tally = tallySequence(values);
    QCOMPARE(tally.rolls, 9.0);
    QCOMPARE(tally.counts, (FaceCounts{2, 1, 3, 1, 1, 1}));
    // (1,1), (2,3), (3,3), (6,5); the ninth roll has no partner.
    QCOMPARE(tally.pairs, 4.0);
    std::array<double, 36> pairs{};
    pairs[0] = pairs[6 * 1 + 2] = pairs[6 * 2 + 2] = pairs[6 * 5 + 4] = 1;
    QCOMPARE(tally.pairCounts, pairs);
    QCOMPARE(tally.repeats, 3.0); // 1 after 1, 3 after 3 twice

    // A first roll of 1 repeats nothing.
    QCOMPARE(tallySequence(FaceValues{1}).repeats, 0.0);
    QCOMPARE(tallySequence(FaceValues{1, 2, 1, 2}).repeats, 0.0);
    const SequenceTally none = tallySequence(FaceValues{});
    QCOMPARE(none.rolls, 0.0);
    QVERIFY(none.convergence.empty());

    // Pearson over the 36 cells: 4 pairs, expected 1/9 each.
    const double e = 4.0 / 36;
    QCOMPARE(IndependenceStats::pairChiSquare(tally), 4 * (1 - e) * (1 - e) / e + 32 * e);
}

void TestIndependenceStats::convergencePoints()
{
    std::mt19937 generator(13);
    FaceValues values(200'000);
    roll(values, generator);
    const SequenceTally tally = tallySequence(values);

    // Every roll number up to about a hundred, then log-spaced, and the last.
    QVERIFY(tally.convergence.size() < 1200);
    QCOMPARE(tally.convergence.front().rolls, 1.0);
    QCOMPARE(tally.convergence.back().rolls, 200'000.0);
    for (int i = 0; i < 80; ++i)
        QCOMPARE(tally.convergence.at(std::size_t(i)).rolls, double(i + 1));
    for (std::size_t i = 1; i < tally.convergence.size(); ++i) {
        const double before = tally.convergence[i - 1].rolls, now = tally.convergence[i].rolls;
        QVERIFY(now > before);
        QVERIFY2(now <= std::max(before + 1, before * 1.013), qPrintable(mismatch(now, before)));
    }
    // Each point holds the counts of the rolls up to it.
    FaceCounts counts{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        counts[values[i] - 1u] += 1;
        if (double(i + 1) == tally.convergence.at(next).rolls)
            QCOMPARE(tally.convergence.at(next++).counts, counts);
    }
    QCOMPARE(next, tally.convergence.size());
    QCOMPARE(tally.counts, counts);

    // Some 200 points a decade, so a few thousand even at ten million.
    const FaceValues many(10'000'000, 4);
    QVERIFY(tallySequence(many).convergence.size() < 1500);
}

void TestIndependenceStats::tallyMatchesACountByHand()
{
    std::mt19937 generator(7);
    FaceValues values(100'001);
    roll(values, generator);
    const SequenceTally tally = tallySequence(values);

    std::array<double, 36> pairs{};
    double repeats = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        repeats += values[i] == values[i - 1];
        if (i % 2 == 1)
            pairs[std::size_t(6 * (values[i - 1] - 1) + values[i] - 1)] += 1;
    }
    QCOMPARE(tally.pairs, 50'000.0);
    QCOMPARE(tally.pairCounts, pairs);
    QCOMPARE(tally.repeats, repeats);
}

void TestIndependenceStats::calibratedOnAFairGenerator()
{
    // Over many sequences from a good generator each test's p-value is
    // spread evenly: about 5% of them fall under 0.05 and half under 0.5.
    // A wrong number of degrees of freedom, or pairs that overlap, shifts
    // these shares far outside the ranges below. The seeds are fixed, so the
    // shares are the same on every run.
    constexpr int kSequences = 1000;
    std::array<int, IndependenceStats::TestCount> under5{}, underHalf{};
    std::mt19937 generator(2026);
    FaceValues values(3600);
    for (int s = 0; s < kSequences; ++s) {
        roll(values, generator);
        const IndependenceStats stats(tallySequence(values));
        for (int t = 0; t < IndependenceStats::TestCount; ++t) {
            const double p = std::pow(10.0, stats.tests()[std::size_t(t)].log10P);
            under5[std::size_t(t)] += p < 0.05;
            underHalf[std::size_t(t)] += p < 0.5;
        }
    }
    for (int t = 0; t < IndependenceStats::TestCount; ++t) {
        const QString counts = QStringLiteral("test %1: %2 under 0.05, %3 under 0.5 of %4")
                                   .arg(t).arg(under5[std::size_t(t)]).arg(underHalf[std::size_t(t)]).arg(kSequences);
        // About four standard deviations of the binomial spread either side
        // (6.9 and 15.8 at 1000 sequences); 30 degrees of freedom for the
        // pairs instead of 35 puts 134 under 0.05 and 746 under 0.5.
        QVERIFY2(under5[std::size_t(t)] >= 25 && under5[std::size_t(t)] <= 80, qPrintable(counts));
        QVERIFY2(underHalf[std::size_t(t)] >= 430 && underHalf[std::size_t(t)] <= 570, qPrintable(counts));
    }
}

void TestIndependenceStats::verdicts()
{
    // The cycle 1 to 6: perfectly balanced, never repeating, and only three
    // of the 36 pairs.
    const IndependenceStats cycled(tallySequence(cycle(360)));
    const auto &tests = cycled.tests();
    QCOMPARE(cycled.judgedCount(), 3);
    QCOMPARE(tests[IndependenceStats::Faces].log10P, 0.0);
    QVERIFY(!tests[IndependenceStats::Faces].rejected);
    QCOMPARE(tests[IndependenceStats::Pairs].statistic, QStringLiteral("chi-square = 1980.00, 35 df"));
    const double pairP = -394.44891585271695123; // Q(17.5, 990) at 30 digits
    QVERIFY(std::abs(tests[IndependenceStats::Pairs].log10P - pairP) < 1e-9 * 395);
    QVERIFY(std::abs(tests[IndependenceStats::Pairs].log10AdjustedP - (pairP + std::log10(3.0))) < 1e-9 * 395);
    QCOMPARE(tests[IndependenceStats::Runs].statistic, QStringLiteral("0 repeats, 59.8 expected"));
    QVERIFY(std::abs(tests[IndependenceStats::Runs].log10P - -28.125037335433331957) < 1e-9);
    QVERIFY(tests[IndependenceStats::Pairs].rejected && tests[IndependenceStats::Runs].rejected);
    QCOMPARE(cycled.verdict(), Verdict::Unlikely);
    QCOMPARE(cycled.verdictText(), QStringLiteral("unlikely from a fair die (successive pairs, adjusted p = 1.1e-394)"));

    // Enough for the faces and the runs, not for the pairs.
    const IndependenceStats small(tallySequence(cycle(100)));
    QCOMPARE(small.judgedCount(), 2);
    QVERIFY(!small.tests()[IndependenceStats::Pairs].judged);
    QCOMPARE(small.tests()[IndependenceStats::Pairs].requirement, QStringLiteral("needs at least 360 rolls"));
    // No repeat in 99 chances: 2 (5/6)^99 = 2.9e-8, doubled by Holm over two tests.
    QCOMPARE(small.verdictText(), QStringLiteral("unlikely from a fair die (runs, adjusted p = 5.8e-08)"));

    // 30 rolls judge the faces alone; fewer judge nothing.
    QCOMPARE(IndependenceStats(tallySequence(cycle(30))).judgedCount(), 1);
    QCOMPARE(IndependenceStats(tallySequence(cycle(30))).verdictText(), QStringLiteral("consistent with a fair die"));
    const IndependenceStats tiny(tallySequence(cycle(29)));
    QCOMPARE(tiny.judgedCount(), 0);
    QCOMPARE(tiny.verdict(), Verdict::TooSmall);
    QCOMPARE(tiny.verdictText(), QStringLiteral("too small to judge"));
    QCOMPARE(IndependenceStats(tallySequence(FaceValues{})).verdict(), Verdict::TooSmall);
}

void TestIndependenceStats::holmCanClearASingleAlarm()
{
    // Faces at p = 0.0065 would be an alarm alone; with two quiet tests
    // beside it Holm multiplies it by three.
    SequenceTally tally;
    tally.rolls = 360;
    tally.counts = {82, 38, 60, 60, 60, 60};
    tally.pairs = 180;
    tally.pairCounts.fill(5);
    tally.repeats = 60;
    const IndependenceStats stats(tally);
    const TestOutcome &faces = stats.tests()[IndependenceStats::Faces];
    QVERIFY(std::abs(std::pow(10.0, faces.log10P) - 0.006473533827152795337) < 1e-15);
    QVERIFY(std::abs(std::pow(10.0, faces.log10AdjustedP) - 3 * 0.006473533827152795337) < 1e-14);
    QVERIFY(!faces.rejected);
    QCOMPARE(stats.verdict(), Verdict::Consistent);
}

QTEST_GUILESS_MAIN(TestIndependenceStats)
#include "tst_independence_stats.moc"
