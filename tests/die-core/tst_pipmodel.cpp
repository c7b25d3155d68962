// The pip board's model: the face pattern table, and how ClearPips and
// ShowFace change which spots are shown.

#include "pipmodel.h"

#include <QTest>

#include <set>

using die::Face;
using die::PipModel;

namespace {

std::set<int> shownSpots(const PipModel &model)
{
    std::set<int> shown;
    for (int spot = 0; spot < PipModel::kSpotCount; ++spot) {
        if (model.isShown(spot))
            shown.insert(spot);
    }
    return shown;
}

PipModel boardShowing(std::initializer_list<die::FaceValue> values)
{
    PipModel model;
    model.ClearPips();
    for (die::FaceValue value : values)
        model.ShowFace(value);
    return model;
}

} // namespace

Q_DECLARE_METATYPE(std::set<int>)

class TestPipModel : public QObject
{
    Q_OBJECT

private slots:
    void createdWithEverySpotShown();
    void showFace_data();
    void showFace();
    void showFaceAddsWithoutClearing();
    void clearPipsHidesEverything_data();
    void clearPipsHidesEverything();
    void sideMiddlesNeverShow();
    void opposingFacesNeverInView();
    void patternOrder();
};

void TestPipModel::createdWithEverySpotShown()
{
    QCOMPARE(PipModel().shownCount(), PipModel::kSpotCount);
}

void TestPipModel::showFace_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<std::set<int>>("spots");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");

    QTest::newRow("1") << 1 << std::set<int>{3, 7, 8, 12, 13, 14, 20} << 1 << 4 << 2;
    QTest::newRow("2") << 2 << std::set<int>{0, 6, 10, 14, 15, 19, 20} << 2 << 1 << 4;
    QTest::newRow("3") << 3 << std::set<int>{0, 3, 6, 7, 13, 17} << 3 << 2 << 1;
    QTest::newRow("4") << 4 << std::set<int>{0, 1, 5, 6, 10, 14, 20} << 4 << 1 << 2;
    QTest::newRow("5") << 5 << std::set<int>{0, 1, 3, 5, 6, 7, 8, 12, 13, 17} << 5 << 4 << 1;
    const std::set<int> six{0, 1, 2, 4, 5, 6, 7, 13, 14, 17, 20};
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
    QFETCH(std::set<int>, spots);
    QFETCH(int, front);
    QFETCH(int, top);
    QFETCH(int, right);

    const PipModel model = boardShowing({die::FaceValue(value)});
    QCOMPARE(shownSpots(model), spots);
    QCOMPARE(model.pipsOn(Face::Front), front);
    QCOMPARE(model.pipsOn(Face::Top), top);
    QCOMPARE(model.pipsOn(Face::Right), right);
}

void TestPipModel::showFaceAddsWithoutClearing()
{
    const PipModel model = boardShowing({1, 3});
    QCOMPARE(shownSpots(model), (std::set<int>{0, 3, 6, 7, 8, 12, 13, 14, 17, 20}));
}

void TestPipModel::clearPipsHidesEverything_data()
{
    QTest::addColumn<PipModel>("before");
    QTest::newRow("as created") << PipModel();
    QTest::newRow("showing a six") << boardShowing({6});
    QTest::newRow("blank") << boardShowing({});
}

void TestPipModel::clearPipsHidesEverything()
{
    QFETCH(PipModel, before);
    before.ClearPips();
    QCOMPARE(before.shownCount(), 0);
}

void TestPipModel::sideMiddlesNeverShow()
{
    // Every value in turn, and every pair of values without a clear between.
    for (int first = -1; first <= 7; ++first) {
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
        QCOMPARE(front, value);
        QVERIFY(front + top != 7 && front + right != 7 && top + right != 7);
    }
}

void TestPipModel::patternOrder()
{
    // ShowFace shows the spots in the table's order; five shows its front
    // face before the right face's centre and then the top face.
    const auto five = PipModel::pattern(5);
    QCOMPARE((std::vector<int>(five.begin(), five.end())), (std::vector<int>{0, 1, 3, 5, 6, 17, 7, 8, 12, 13}));
}

QTEST_GUILESS_MAIN(TestPipModel)
#include "tst_pipmodel.moc"
