// The pip board's model: the spot table, the face pattern table, and how
// ClearPips and ShowFace change which spots are shown.

#include "pipmodel.h"

#include <QTest>

#include <set>
#include <vector>

using die::Face;
using die::PipModel;

namespace {

// Pins down the two tables behind the pip board and the way ClearPips and ShowFace change what is
// shown. Most boards are built by boardShowing, then read back as a set of spot numbers through
// shownSpots or as counts per face through pipsOn. The pattern table is checked both directly and
// through the board it produces. The last tests run over ranges of values to check rules that hold
// across the patterns, not in one row.
std::set<int> shownSpots(const PipModel &model)
{
    std::set<int> shown;
    for (int spot = 0; spot < PipModel::kSpotCount; ++spot) {
        if (model.isShown(spot))
            shown.insert(spot);
    }
    return shown;
}

// Clears first because a new model has every spot shown. Nothing is cleared between values, so the
// result is the union of their patterns, and an empty list gives a blank board.
PipModel boardShowing(std::initializer_list<die::FaceValue> values)
{
    PipModel model;
    model.ClearPips();
    for (die::FaceValue value : values)
        model.ShowFace(value);
    return model;
}

} // namespace

// Test columns hold their values by Qt metatype, and std::vector<int> and die::Face are column
// types below. The macro has to stand at global scope, hence its place after the unnamed
// namespace.
Q_DECLARE_METATYPE(std::set<int>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(die::Face)

class TestPipModel : public QObject
{
    Q_OBJECT

private slots:
    void createdWithEverySpotShown();
    void spotTable_data();
    void spotTable();
    void showFace_data();
    void showFace();
    void showFaceAddsWithoutClearing();
    void clearPipsHidesEverything_data();
    void clearPipsHidesEverything();
    void sideMiddlesNeverShow();
    void opposingFacesNeverInView();
};

void TestPipModel::createdWithEverySpotShown()
{
    QCOMPARE(PipModel().shownCount(), PipModel::kSpotCount);
}

void TestPipModel::spotTable_data()
{
    // Every spot's face, its layout box in the host window (twips) and its
    // disc's centre in the cube picture's pixels, the picture standing at
    // 270, 765 twips as both windows place it. The boxes are off the grid
    // in two places: spot 6 lies 45 twips below spot 5, spot 10 45 twips
    // above spots 9 and 11.
    QTest::addColumn<int>("spot");
    QTest::addColumn<Face>("face");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<int>("boxTop");
    QTest::addColumn<QPointF>("centre");
    // A pixel is 15 twips. For spot 0 the box starts (450 - 270) / 15 = 12 pixels across and (2205
    // - 765) / 15 = 96 down. Half the 33 by 17 pixel box, 16.5 and 8.5, brings the centre to 28.5,
    // 104.5.
    QTest::newRow("0") << 0 << Face::Front << 450 << 2205 << QPointF(28.5, 104.5);
    QTest::newRow("1") << 1 << Face::Front << 1710 << 2205 << QPointF(112.5, 104.5);
    QTest::newRow("2") << 2 << Face::Front << 450 << 2925 << QPointF(28.5, 152.5);
    QTest::newRow("3") << 3 << Face::Front << 1080 << 2925 << QPointF(70.5, 152.5);
    QTest::newRow("4") << 4 << Face::Front << 1710 << 2925 << QPointF(112.5, 152.5);
    QTest::newRow("5") << 5 << Face::Front << 450 << 3555 << QPointF(28.5, 194.5);
    QTest::newRow("6") << 6 << Face::Front << 1710 << 3600 << QPointF(112.5, 197.5);
    QTest::newRow("7") << 7 << Face::Top << 1935 << 1575 << QPointF(127.5, 62.5);
    QTest::newRow("8") << 8 << Face::Top << 585 << 1575 << QPointF(37.5, 62.5);
    QTest::newRow("9") << 9 << Face::Top << 2250 << 1260 << QPointF(148.5, 41.5);
    QTest::newRow("10") << 10 << Face::Top << 1665 << 1215 << QPointF(109.5, 38.5);
    QTest::newRow("11") << 11 << Face::Top << 900 << 1260 << QPointF(58.5, 41.5);
    QTest::newRow("12") << 12 << Face::Top << 2565 << 945 << QPointF(169.5, 20.5);
    QTest::newRow("13") << 13 << Face::Top << 1260 << 945 << QPointF(82.5, 20.5);
    QTest::newRow("14") << 14 << Face::Right << 3060 << 2565 << QPointF(202.5, 128.5);
    QTest::newRow("15") << 15 << Face::Right << 2430 << 3285 << QPointF(160.5, 176.5);
    QTest::newRow("16") << 16 << Face::Right << 3060 << 1935 << QPointF(202.5, 86.5);
    QTest::newRow("17") << 17 << Face::Right << 2745 << 2295 << QPointF(181.5, 110.5);
    QTest::newRow("18") << 18 << Face::Right << 2430 << 2700 << QPointF(160.5, 137.5);
    QTest::newRow("19") << 19 << Face::Right << 3060 << 1395 << QPointF(202.5, 50.5);
    QTest::newRow("20") << 20 << Face::Right << 2385 << 2025 << QPointF(157.5, 92.5);
}

void TestPipModel::spotTable()
{
    QFETCH(int, spot);
    QFETCH(Face, face);
    QFETCH(int, boxLeft);
    QFETCH(int, boxTop);
    QFETCH(QPointF, centre);

    const die::Spot &s = PipModel::spots()[std::size_t(spot)];
    QCOMPARE(s.face, face);
    QCOMPARE(s.boxLeft, boxLeft);
    QCOMPARE(s.boxTop, boxTop);
    // The disc is narrower than its box and centred in it, with (33 - 17) / 2 = 8 pixels free on
    // either side. The offset passed in must be the one the centre column assumes.
    const QRectF disc = PipModel::discRect(spot, QPoint(270, 765));
    QCOMPARE(disc.center(), centre);
    QCOMPARE(disc.size(), QSizeF(17, 17)); // 255 twips, as high as the box
    QCOMPARE(QSize(PipModel::kBoxWidthTwips, PipModel::kBoxHeightTwips), QSize(495, 255));
}

void TestPipModel::showFace_data()
{
    // The face pattern table: the spots each value shows, and what each
    // face then shows.
    QTest::addColumn<int>("value");
    // A vector and not a set, because the order of the spots is part of what is checked.
    QTest::addColumn<std::vector<int>>("spots");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");

    // Spot 3 is on the front, 7, 8, 12 and 13 are on the top, and 14 and 20 are on the right,
    // which gives the counts 1, 4 and 2.
    QTest::newRow("1") << 1 << std::vector<int>{3, 14, 20, 7, 8, 12, 13} << 1 << 4 << 2;
    QTest::newRow("2") << 2 << std::vector<int>{0, 6, 10, 14, 15, 19, 20} << 2 << 1 << 4;
    QTest::newRow("3") << 3 << std::vector<int>{0, 3, 6, 7, 13, 17} << 3 << 2 << 1;
    QTest::newRow("4") << 4 << std::vector<int>{0, 1, 5, 6, 10, 14, 20} << 4 << 1 << 2;
    QTest::newRow("5") << 5 << std::vector<int>{0, 1, 3, 5, 6, 17, 7, 8, 12, 13} << 5 << 4 << 1;
    // Shared by the rows below, since a value outside 1 to 6 falls to the same pattern as 6, out
    // to both ends of the 16-bit range.
    const std::vector<int> six{0, 1, 2, 4, 5, 6, 7, 13, 14, 17, 20};
    QTest::newRow("6") << 6 << six << 6 << 2 << 3;
    QTest::newRow("0 shows six") << 0 << six << 6 << 2 << 3;
    QTest::newRow("7 shows six") << 7 << six << 6 << 2 << 3;
    QTest::newRow("-1 shows six") << -1 << six << 6 << 2 << 3;
    QTest::newRow("largest shows six") << 32767 << six << 6 << 2 << 3;
    QTest::newRow("smallest shows six") << -32768 << six << 6 << 2 << 3;
}

void TestPipModel::showFace()
{
    QFETCH(int, value);
    QFETCH(std::vector<int>, spots);
    QFETCH(int, front);
    QFETCH(int, top);
    QFETCH(int, right);

    const PipModel model = boardShowing({die::FaceValue(value)});
    QCOMPARE(shownSpots(model), std::set<int>(spots.begin(), spots.end()));
    QCOMPARE(model.pipsOn(Face::Front), front);
    QCOMPARE(model.pipsOn(Face::Top), top);
    QCOMPARE(model.pipsOn(Face::Right), right);
}

void TestPipModel::showFaceAddsWithoutClearing()
{
    const PipModel model = boardShowing({1, 3});
    // The union of the patterns for 1 and 3. Spots 3, 7 and 13 belong to both and stay shown, so
    // showing a spot twice does not toggle it off.
    QCOMPARE(shownSpots(model), (std::set<int>{0, 3, 6, 7, 8, 12, 13, 14, 17, 20}));
}

void TestPipModel::clearPipsHidesEverything_data()
{
    QTest::addColumn<PipModel>("before");
    QTest::newRow("as created") << PipModel();
    QTest::newRow("showing a six") << boardShowing({6});
    // Clearing a board that is already blank must leave it blank.
    QTest::newRow("blank") << boardShowing({});
}

void TestPipModel::clearPipsHidesEverything()
{
    // QFETCH makes a local copy, so clearing it leaves the stored row as it was.
    QFETCH(PipModel, before);
    before.ClearPips();
    QCOMPARE(before.shownCount(), 0);
}

void TestPipModel::sideMiddlesNeverShow()
{
    // Every value in turn, and every pair of values without a clear between.
    for (int first = -1; first <= 7; ++first) {
        // From -1 to 7 takes in the six faces and values on either side of them, 81 ordered pairs
        // in all. Spots 9 and 11 are on the top and 16 and 18 on the right, and no pattern lists
        // them.
        for (int second = -1; second <= 7; ++second) {
            const PipModel model = boardShowing({die::FaceValue(first), die::FaceValue(second)});
            for (int spot : {9, 11, 16, 18})
                QVERIFY2(!model.isShown(spot), qPrintable(QStringLiteral("%1 after %2, %3").arg(spot).arg(first).arg(second)));
        }
    }
}

void TestPipModel::opposingFacesNeverInView()
{
    for (int value = 1; value <= 6; ++value) {
        const PipModel model = boardShowing({die::FaceValue(value)});
        const int front = model.pipsOn(Face::Front), top = model.pipsOn(Face::Top), right = model.pipsOn(Face::Right);
        // The rolled value is always the count on the front; the top and right only complete the
        // view.
        QCOMPARE(front, value);
        // Opposite faces of a die add up to 7, so no two faces seen together may. For 6 the counts
        // are 6, 2 and 3, with sums of 8, 9 and 5.
        QVERIFY(front + top != 7 && front + right != 7 && top + right != 7);
    }
}

// Needs no display, as the model is tested through numbers and plain geometry types. The moc file
// is included after the class because a Q_OBJECT class declared in a source file needs its
// generated code there.
QTEST_GUILESS_MAIN(TestPipModel)
#include "tst_pipmodel.moc"
