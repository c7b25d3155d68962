// The cube picture at scale 1: its size, its two colours, and every stroke
// of the nine visible edges where the drawing puts it.

#include "cubepicture.h"
#include "pipmodel.h"

#include <QTest>

namespace {

// Where both windows' tables put the picture, in twips.
constexpr QPoint kPictureTwips(270, 765);

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The black runs of one row between two columns, inclusive.
QList<QPair<int, int>> blackRuns(const QImage &image, int y, int from, int to)
{
    QList<QPair<int, int>> runs;
    for (int x = from; x <= to; ++x) {
        if (!isBlack(image, x, y))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

} // namespace

class TestCubePicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_picture = die::drawCubePicture(1.0); }
    void sizeAndColours();
    void axisStrokes_data();
    void axisStrokes();
    void whiteMargins();
    void recedingEdges_data();
    void recedingEdges();
    void facesAreBlank();
    void discsTouchNoLine();

private:
    QImage m_picture;
};

void TestCubePicture::sizeAndColours()
{
    QCOMPARE(m_picture.size(), QSize(221, 235));
    QCOMPARE(m_picture.devicePixelRatio(), 1.0);
    for (int y = 0; y < m_picture.height(); ++y)
        for (int x = 0; x < m_picture.width(); ++x)
            QVERIFY2(isBlack(m_picture, x, y) || isWhite(m_picture, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestCubePicture::axisStrokes_data()
{
    // Inclusive pixel ranges that must be wholly black.
    QTest::addColumn<QRect>("stroke");
    QTest::newRow("front left side") << QRect(QPoint(1, 75), QPoint(3, 223));
    QTest::newRow("front right side") << QRect(QPoint(141, 75), QPoint(143, 223));
    QTest::newRow("front top side") << QRect(QPoint(1, 75), QPoint(143, 77));
    QTest::newRow("front bottom side") << QRect(QPoint(1, 221), QPoint(143, 223));
    QTest::newRow("top face back edge") << QRect(QPoint(75, 1), QPoint(215, 3));
    QTest::newRow("right face back edge") << QRect(QPoint(213, 1), QPoint(215, 151));
}

void TestCubePicture::axisStrokes()
{
    QFETCH(QRect, stroke);
    for (int y = stroke.top(); y <= stroke.bottom(); ++y)
        for (int x = stroke.left(); x <= stroke.right(); ++x)
            QVERIFY2(isBlack(m_picture, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // Exactly 3 pixels thick: the pixels just outside the stroke's thin
    // side are white where no other stroke meets it.
    if (stroke.width() == 3) {
        const int y = (stroke.top() + stroke.bottom()) / 2 + 20;
        QVERIFY(isWhite(m_picture, stroke.left() - 1, y) || stroke.left() == 1);
        QVERIFY(isWhite(m_picture, stroke.right() + 1, y));
    } else {
        const int x = stroke.left() + 20 + 30;
        QVERIFY(isWhite(m_picture, x, stroke.bottom() + 1));
        QVERIFY(isWhite(m_picture, x, stroke.top() - 1));
    }
}

void TestCubePicture::whiteMargins()
{
    for (int x = 0; x < 221; ++x) {
        QVERIFY(isWhite(m_picture, x, 0));
        for (int y = 224; y < 235; ++y)
            QVERIFY(isWhite(m_picture, x, y));
    }
    for (int y = 0; y < 235; ++y) {
        QVERIFY(isWhite(m_picture, 0, y));
        for (int x = 216; x < 221; ++x)
            QVERIFY(isWhite(m_picture, x, y));
    }
}

void TestCubePicture::recedingEdges_data()
{
    // A row band crossed by one receding edge only, and the columns to
    // search it in; each row must hold one run of 4 black pixels, and the
    // run starts at the given columns in the band's first and last rows.
    // Row by row down the band the run moves one column left or stays, so
    // the 45-degree edges move left in every row, and the top-right edge,
    // 72 across for 74 down, stays put in just two rows.
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<int>("firstStart");
    QTest::addColumn<int>("lastStart");
    QTest::newRow("top-left") << 4 << 72 << 4 << 120 << 72 << 4;
    QTest::newRow("top-right") << 4 << 70 << 144 << 212 << 209 << 145;
    QTest::newRow("bottom-right") << 152 << 218 << 144 << 215 << 211 << 145;
}

void TestCubePicture::recedingEdges()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, fromColumn);
    QFETCH(int, toColumn);
    QFETCH(int, firstStart);
    QFETCH(int, lastStart);

    int previousStart = -1;
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto runs = blackRuns(m_picture, y, fromColumn, toColumn);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].second - runs[0].first + 1, 4);
        if (y == firstRow)
            QCOMPARE(runs[0].first, firstStart);
        else {
            const int moved = runs[0].first - previousStart;
            QVERIFY2(moved == -1 || moved == 0, qPrintable(QStringLiteral("row %1 moved %2").arg(y).arg(moved)));
        }
        previousStart = runs[0].first;
    }
    QCOMPARE(previousStart, lastStart);
}

void TestCubePicture::facesAreBlank()
{
    // Inside each face, away from the edges, nothing is drawn.
    for (int y = 80; y <= 218; ++y)
        QCOMPARE(blackRuns(m_picture, y, 6, 138).size(), 0);
    for (int y = 80; y <= 148; ++y)
        QCOMPARE(blackRuns(m_picture, y, 146, 210).size(), 0);
}

void TestCubePicture::discsTouchNoLine()
{
    for (int spot = 0; spot < die::PipModel::kSpotCount; ++spot) {
        const QRect square = die::PipModel::discRect(spot, kPictureTwips).toAlignedRect();
        QCOMPARE(square.size(), QSize(17, 17));
        const QRect margin = square.adjusted(-1, -1, 1, 1);
        for (int y = margin.top(); y <= margin.bottom(); ++y)
            for (int x = margin.left(); x <= margin.right(); ++x)
                QVERIFY2(isWhite(m_picture, x, y), qPrintable(QStringLiteral("spot %1 at %2,%3").arg(spot).arg(x).arg(y)));
    }
}

QTEST_GUILESS_MAIN(TestCubePicture)
#include "tst_cubepicture.moc"
