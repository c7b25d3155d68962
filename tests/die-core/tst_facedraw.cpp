// The face draw: the conversion from a uniform number to a face, the
// generator's output range, and reseeding that keeps draws varied even when
// the clock does not tick between them.

#include "facedraw.h"
#include "fairdie.h"

#include <QTest>

#include <array>
#include <chrono>
#include <cmath>

using die::FaceValue;

using fairdie::chiSquareOfFaces;
using fairdie::kCritical5;

class TestFaceDraw : public QObject
{
    Q_OBJECT

private slots:
    void faceFromUnit_data();
    void faceFromUnit();
    void everyUnitMapsEvenly();
    void unitsAreTwentyFourBitsBelowOne();
    void reseedWithOneReadingKeepsDrawsFlat_data();
    void reseedWithOneReadingKeepsDrawsFlat();
    void reseedMixesIntoTheRunningState();
    void drawFaceAfterClockReseedsIsFlat();
    void clockReadingIsTheTimeOfDay();
};

void TestFaceDraw::faceFromUnit_data()
{
    QTest::addColumn<float>("u");
    QTest::addColumn<int>("face");

    const float sixth = 1.0f / 6.0f; // a touch above 1/6 as a float
    QTest::newRow("zero") << 0.0f << 1;
    QTest::newRow("just below a sixth") << std::nextafter(sixth, 0.0f) << 1;
    QTest::newRow("a sixth") << sixth << 2;
    QTest::newRow("half") << 0.5f << 4;
    // 5/6 as a float lies just below 5/6; the next float lies above it.
    QTest::newRow("five sixths as a float") << 5.0f / 6.0f << 5;
    QTest::newRow("next float above five sixths") << std::nextafter(5.0f / 6.0f, 1.0f) << 6;
    QTest::newRow("largest below one") << std::nextafter(1.0f, 0.0f) << 6;
}

void TestFaceDraw::faceFromUnit()
{
    QFETCH(float, u);
    QFETCH(int, face);
    QCOMPARE(int(die::faceFromUnit(u)), face);
}

void TestFaceDraw::everyUnitMapsEvenly()
{
    // All 2^24 values the generator can yield: each face gets a sixth of
    // them, give or take one, and nothing falls outside 1..6.
    std::array<qint64, 8> counts{};
    for (std::uint32_t k = 0; k < (1u << 24); ++k) {
        const FaceValue face = die::faceFromUnit(float(k) * 0x1.0p-24f);
        ++counts[std::size_t(std::clamp<int>(face, 0, 7))];
    }
    QCOMPARE(counts[0], 0);
    QCOMPARE(counts[7], 0);
    for (int face = 1; face <= 6; ++face)
        QVERIFY2(std::abs(counts[std::size_t(face)] - (1 << 24) / 6.0) <= 1.0, qPrintable(QString::number(face)));
}

void TestFaceDraw::unitsAreTwentyFourBitsBelowOne()
{
    die::Generator generator(12345);
    float largest = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const float u = generator.nextUnit();
        QVERIFY(u >= 0.0f && u < 1.0f);
        const float scaled = u * 0x1.0p24f;
        QCOMPARE(scaled, std::floor(scaled));
        largest = std::max(largest, u);
    }
    QVERIFY(largest > 0.999f); // the whole range is reached
}

void TestFaceDraw::reseedWithOneReadingKeepsDrawsFlat_data()
{
    QTest::addColumn<bool>("reseed");
    QTest::newRow("reseeded before every draw, same reading") << true;
    QTest::newRow("never reseeded") << false;
}

void TestFaceDraw::reseedWithOneReadingKeepsDrawsFlat()
{
    // Many rolls fall within one tick of the clock: reseeding with the same
    // reading before each draw must give faces as varied as no reseed does.
    QFETCH(bool, reseed);
    die::Generator generator(987654321);
    const double chiSquare = chiSquareOfFaces(600'000, [&] {
        if (reseed)
            generator.reseed(1'700'000'000'000'000'000ULL);
        return die::faceFromUnit(generator.nextUnit());
    });
    QVERIFY2(chiSquare < kCritical5, qPrintable(QString::number(chiSquare)));
}

void TestFaceDraw::reseedMixesIntoTheRunningState()
{
    // Two generators in different states reseeded with the same reading
    // stay apart: the reading alone never decides the state.
    die::Generator a(1), b(2);
    a.reseed(42);
    b.reseed(42);
    QVERIFY(a.state() != b.state());

    // Reseeding twice with one reading does not undo itself.
    die::Generator c(7);
    const auto start = c.state();
    c.reseed(42);
    c.reseed(42);
    QVERIFY(c.state() != start);
}

void TestFaceDraw::drawFaceAfterClockReseedsIsFlat()
{
    // The program's own path: the shared generator, reseeded from the real
    // clock before every roll, as a single roll does.
    const double chiSquare = chiSquareOfFaces(600'000, [] {
        die::ReseedFromClock();
        return die::DrawFace();
    });
    QVERIFY2(chiSquare < kCritical5, qPrintable(QString::number(chiSquare)));
}

void TestFaceDraw::clockReadingIsTheTimeOfDay()
{
    // Nanoseconds since the epoch, not since boot: a coarse clock may lag
    // the fine one by a tick, never by more than a fraction of a second.
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const std::int64_t before = now();
    const auto reading = std::int64_t(die::clockReading());
    const std::int64_t after = now();
    constexpr std::int64_t kSlack = 100'000'000;
    QVERIFY2(reading >= before - kSlack && reading <= after + kSlack,
             qPrintable(QStringLiteral("%1 not within %2..%3").arg(reading).arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(TestFaceDraw)
#include "tst_facedraw.moc"
