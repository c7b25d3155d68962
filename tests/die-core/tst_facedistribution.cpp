// Whether the faces actually rolled through DrawFace are those of a fair die,
// in each way the windows roll: reseeding before every draw (a single roll),
// reseeding once and then drawing (a simulation batch), and reseeding before
// every draw while the clock reading does not change (many rolls within one
// tick of the clock, as one click of a large count makes).
//
// Two chi-square tests a path: the six faces over kRolls rolls, and the 36
// ordered pairs of faces over kRolls / 2 disjoint successive pairs, which
// would catch a reseed that made a roll depend on the one before. Each test
// fails a fair die with probability 1e-6.

#include "facedraw.h"
#include "fairdie.h"

#include <QTest>

#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr long kRolls = 12'000'000;

using fairdie::chiSquare;
using fairdie::kCritical35;
using fairdie::kCritical5;
using fairdie::kPValue;

using Draw = std::function<die::FaceValue()>;

} // namespace

class TestFaceDistribution : public QObject
{
    Q_OBJECT

private slots:
    void criticalValuesHaveTheirPValue();
    void fairDie_data();
    void fairDie();
};

void TestFaceDistribution::criticalValuesHaveTheirPValue()
{
    QCOMPARE(fairdie::survivalOdd(5, kCritical5) / kPValue, 1.0);
    QCOMPARE(fairdie::survivalOdd(35, kCritical35) / kPValue, 1.0);
    // And the series itself, against a known point: for one degree of
    // freedom 3.841458820694124 is the 0.05 quantile.
    QCOMPARE(fairdie::survivalOdd(1, 3.841458820694124), 0.05);
}

void TestFaceDistribution::fairDie_data()
{
    QTest::addColumn<Draw>("draw");

    QTest::newRow("reseed before every draw") << Draw([] {
        die::ReseedFromClock();
        return die::DrawFace();
    });

    die::ReseedFromClock();
    QTest::newRow("reseed once, then draw") << Draw([] { return die::DrawFace(); });

    // The same reading every time: the reseed must still move the state on.
    QTest::newRow("reseed in a tight loop, clock standing still") << Draw([] {
        static die::Generator generator;
        static const std::uint64_t reading = die::clockReading();
        generator.reseed(reading);
        return die::faceFromUnit(generator.nextUnit());
    });
}

void TestFaceDistribution::fairDie()
{
    QFETCH(Draw, draw);

    std::array<long, 6> faces{};
    std::array<long, 36> pairs{};
    for (long i = 0; i < kRolls / 2; ++i) {
        const die::FaceValue first = draw();
        const die::FaceValue second = draw();
        QVERIFY2(first >= 1 && first <= 6 && second >= 1 && second <= 6, "a face outside 1..6");
        ++faces[std::size_t(first - 1)];
        ++faces[std::size_t(second - 1)];
        ++pairs[std::size_t((first - 1) * 6 + (second - 1))];
    }

    const double faceStatistic = chiSquare(faces, kRolls);
    const double pairStatistic = chiSquare(pairs, kRolls / 2);
    qInfo("faces: chi-square %.3f (critical %.3f); pairs: chi-square %.3f (critical %.3f)", faceStatistic,
          kCritical5, pairStatistic, kCritical35);
    QVERIFY2(faceStatistic < kCritical5, qPrintable(QStringLiteral("faces unevenly spread: chi-square %1")
                                                        .arg(faceStatistic)));
    QVERIFY2(pairStatistic < kCritical35, qPrintable(QStringLiteral("successive faces depend on each other: "
                                                                    "chi-square %1")
                                                         .arg(pairStatistic)));
}

QTEST_GUILESS_MAIN(TestFaceDistribution)
#include "tst_facedistribution.moc"
