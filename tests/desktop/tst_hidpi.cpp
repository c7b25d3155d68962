// The windows on a high-density screen. Run with QT_SCALE_FACTOR set (2 and
// 1.5, see CMakeLists.txt): the pip board is drawn for the device's pixels
// (strokes of whole device pixels, black on white, discs round), and the
// layout keeps its device-independent geometry while the window's device
// size grows by the scale.

#include "fonts.h"
#include "pipboard.h"
#include "programwindows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cmath>

namespace {
// The board's row in both main windows' layout tables, in twips.
constexpr die::TwipsRect kImage1{270, 765, 3315, 3525};
} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strokesAtDeviceSize_data();
    void strokesAtDeviceSize();
    void recedingEdgesSteppedPerDeviceRow();
    void discsAreRound();
    void layoutScales_data();
    void layoutScales();

private:
    QImage grabBoard(int value);
    qreal m_scale = 1;
};

void TestHiDpi::initTestCase()
{
    die::installFontSubstitutions();
    m_scale = qApp->devicePixelRatio();
    QVERIFY2(m_scale > 1, "run with QT_SCALE_FACTOR above 1");
}

QImage TestHiDpi::grabBoard(int value)
{
    die::PipBoard board(kImage1);
    board.ClearPips();
    if (value > 0)
        board.ShowFace(die::FaceValue(value));
    board.resize(board.sizeHint());
    return board.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Picture rows and columns at scale 1 (inclusive ranges) that are black
// through a stroke or white, from the cube's geometry.
void TestHiDpi::strokesAtDeviceSize_data()
{
    QTest::addColumn<bool>("column"); // a run of columns, else of rows
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("along"); // a place across the run, in the picture
    QTest::addColumn<bool>("black");
    QTest::newRow("front left side") << true << 1 << 3 << 150 << true;
    QTest::newRow("front right side") << true << 141 << 143 << 150 << true;
    QTest::newRow("front top side") << false << 75 << 77 << 70 << true;
    QTest::newRow("front bottom side") << false << 221 << 223 << 70 << true;
    QTest::newRow("top back edge") << false << 1 << 3 << 150 << true;
    QTest::newRow("right back edge") << true << 213 << 215 << 80 << true;
    QTest::newRow("column 0") << true << 0 << 0 << 150 << false;
    QTest::newRow("row 0") << false << 0 << 0 << 150 << false;
    QTest::newRow("columns right of the cube") << true << 216 << 220 << 80 << false;
    QTest::newRow("rows below the cube") << false << 224 << 234 << 70 << false;
}

void TestHiDpi::strokesAtDeviceSize()
{
    QFETCH(bool, column);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, along);
    QFETCH(bool, black);
    const QImage image = grabBoard(0);
    QCOMPARE(image.size(), (QSizeF(221, 235) * m_scale).toSize());
    QCOMPARE(image.devicePixelRatio(), m_scale);

    // The run in device pixels, as whole pixels: at scale 2 exactly twice
    // as many as at scale 1.
    const int from = int(std::lround(first * m_scale));
    const int to = int(std::lround((last + 1) * m_scale)); // exclusive
    if (m_scale == 2)
        QCOMPARE(to - from, 2 * (last - first + 1));
    const int at = int(std::lround((along + 0.5) * m_scale));
    const QRgb expected = black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    for (int d = from; d < to; ++d) {
        const QRgb pixel = column ? image.pixel(d, at) : image.pixel(at, d);
        QVERIFY2(pixel == expected, qPrintable(QStringLiteral("device %1 %2 at %3 is %4")
                                                   .arg(column ? "column" : "row")
                                                   .arg(d)
                                                   .arg(at)
                                                   .arg(pixel, 6, 16)));
    }
    // Beside a stroke the picture is white again: the stroke is no thicker.
    if (black) {
        const QRgb before = column ? image.pixel(from - 1, at) : image.pixel(at, from - 1);
        const QRgb after = column ? image.pixel(to, at) : image.pixel(at, to);
        QCOMPARE(before, qRgb(255, 255, 255));
        QCOMPARE(after, qRgb(255, 255, 255));
    }
    // The picture has two colours only (the discs are drawn above it).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("grey pixel %1 at %2,%3").arg(p, 6, 16).arg(x).arg(y)));
        }
}

void TestHiDpi::recedingEdgesSteppedPerDeviceRow()
{
    // The edge from the front square's top-left corner runs at 45 degrees:
    // drawn for the device, its left end moves one device pixel a device
    // row. A scale-1 picture blown up would move in steps of whole picture
    // pixels instead.
    const QImage image = grabBoard(0);
    const auto leftEnd = [&](int row) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, row) == qRgb(0, 0, 0))
                return x;
        return -1;
    };
    for (int row = int(20 * m_scale); row < int(60 * m_scale); ++row) {
        const int step = leftEnd(row) - leftEnd(row + 1);
        QVERIFY2(step >= 0 && step <= 1, qPrintable(QStringLiteral("device rows %1 and %2: the edge moves by %3").arg(row).arg(row + 1).arg(step)));
    }
}

void TestHiDpi::discsAreRound()
{
    // Six shows spots 0, 1, 2, 4, 5, 6 on the front face, clear of every line.
    const QImage image = grabBoard(6);
    for (int spot : {0, 1, 2, 4, 5, 6}) {
        const QRectF disc = die::PipModel::discRect(spot, QPoint(kImage1.left, kImage1.top));
        const QRect device = QRectF(disc.topLeft() * m_scale, disc.size() * m_scale).toAlignedRect().adjusted(-2, -2, 2, 2);
        double dark = 0;
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x) {
                const double coverage = 1.0 - qGray(image.pixel(x, y)) / 255.0;
                dark += coverage;
                if (coverage > 0.5) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        const double diameter = 17 * m_scale;
        // As wide as high, the size asked for, and the area of a circle.
        QVERIFY2(std::abs((maxX - minX) - (maxY - minY)) <= 1, qPrintable(QString::number(spot)));
        QVERIFY2(std::abs((maxX - minX + 1) - diameter) <= 1.5, qPrintable(QString::number(spot)));
        const double circle = M_PI * diameter * diameter / 4;
        QVERIFY2(std::abs(dark - circle) / circle < 0.03,
                 qPrintable(QStringLiteral("spot %1 covers %2 device pixels, a disc %3").arg(spot).arg(dark).arg(circle)));
    }
}

void TestHiDpi::layoutScales_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("hasBoard");
    const auto kinds = programwindows::all();
    const auto boardWindows = programwindows::mainWindows().size();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i << (std::size_t(i) < boardWindows);
}

void TestHiDpi::layoutScales()
{
    QFETCH(int, index);
    QFETCH(bool, hasBoard);
    auto window = programwindows::all()[std::size_t(index)].make();
    const QSize logical = window->size();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Device-independent geometry is the table's; the device size scales.
    QCOMPARE(window->size(), logical);
    QCOMPARE(window->devicePixelRatioF(), m_scale);
    const QPixmap shot = window->grab();
    QCOMPARE(shot.size(), (QSizeF(logical) * m_scale).toSize());
    // The board stands at its table place times the scale: the front
    // square's left side (picture column 2, board at 270, 765 twips) is
    // black there in the window's device pixels, and white just left of it.
    auto *board = window->findChild<die::PipBoard *>(QStringLiteral("Image1"));
    QCOMPARE(board != nullptr, hasBoard);
    if (!hasBoard)
        return; // the simulation window: its layout is checked above
    QCOMPARE(board->pos(), QPoint(18, 51));
    const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    const int y = int((51 + 150.5) * m_scale);
    QCOMPARE(image.pixel(int((18 + 2.5) * m_scale), y), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(int((18 + 0.5) * m_scale), y), qRgb(255, 255, 255));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
