// The pip board as it paints: after each face, every spot of the pattern is
// a black disc 17 pixels across at its table place in the picture, with
// white just outside it, and every other spot shows the blank picture.

#include "pipboard.h"

#include <QImage>
#include <QTest>

namespace {

// The board's row in both main windows' layout tables, in twips.
constexpr die::TwipsRect kImage1{270, 765, 3315, 3525};

bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The pixel of the picture that holds the disc centre of `spot`, from the
// spot table's centres (x.5, y.5 in picture pixels).
QPoint centrePixel(int spot)
{
    static constexpr int centres[21][2] = {
        {28, 104},  {112, 104}, {28, 152},  {70, 152},  {112, 152}, {28, 194},  {112, 197},
        {127, 62},  {37, 62},   {148, 41},  {109, 38},  {58, 41},   {169, 20},  {82, 20},
        {202, 128}, {160, 176}, {202, 86},  {181, 110}, {160, 137}, {202, 50},  {157, 92},
    };
    return QPoint(centres[spot][0], centres[spot][1]);
}

} // namespace

class TestPipBoard : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheFace_data();
    void paintsTheFace();
};

void TestPipBoard::paintsTheFace_data()
{
    QTest::addColumn<int>("value");
    for (int value = 1; value <= 6; ++value)
        QTest::newRow(qPrintable(QString::number(value))) << value;
}

void TestPipBoard::paintsTheFace()
{
    QFETCH(int, value);
    die::PipBoard board(kImage1);
    QCOMPARE(board.geometry(), QRect(18, 51, 221, 235));
    board.ClearPips();
    board.ShowFace(die::FaceValue(value));
    const QImage image = board.grab().toImage().convertToFormat(QImage::Format_RGB32);

    for (int spot = 0; spot < die::PipModel::kSpotCount; ++spot) {
        const QPoint c = centrePixel(spot);
        const QString where = QStringLiteral("spot %1 around %2,%3").arg(spot).arg(c.x()).arg(c.y());
        if (!board.model().isShown(spot)) {
            QVERIFY2(isWhite(image, c.x(), c.y()), qPrintable(where + QStringLiteral(" is hidden but drawn")));
            continue;
        }
        // The disc reaches 8 pixels from its centre pixel each way, and the
        // pixel beyond that is the picture's white.
        for (const QPoint step : {QPoint(0, 1), QPoint(0, -1), QPoint(1, 0), QPoint(-1, 0)}) {
            const QPoint edge = c + 8 * step, outside = c + 9 * step;
            QVERIFY2(isDark(image, c.x(), c.y()) && isDark(image, edge.x(), edge.y()),
                     qPrintable(where + QStringLiteral(": not black out to %1,%2").arg(edge.x()).arg(edge.y())));
            QVERIFY2(isWhite(image, outside.x(), outside.y()),
                     qPrintable(where + QStringLiteral(": not white at %1,%2").arg(outside.x()).arg(outside.y())));
        }
    }
}

QTEST_MAIN(TestPipBoard)
#include "tst_pipboard.moc"
