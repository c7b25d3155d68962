// What every window shares as a top-level window: where it is placed, the
// white face of its buttons, and that it keeps its size and comes back from
// a minimise whatever the platform's window states say.

#include "fixedwindow.h"
#include "placement.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <memory>

class TestFixedWindow : public QObject
{
    Q_OBJECT

private slots:
    void framePlacement_data();
    void framePlacement();
    void buttonFaceIsPlainWhite();
    void keepsItsSizeInEveryWindowState_data();
    void keepsItsSizeInEveryWindowState();
    void showingAgainUndoesAMinimise();

private:
    static std::unique_ptr<die::FixedWindow> window()
    {
        auto made = std::make_unique<die::FixedWindow>(QStringLiteral("Window"), 3885, 7020,
                                                       die::FixedWindow::CloseRequest::Hides);
        made->addFocusSink({4500, 5175, 825, 555}, QStringLiteral("Nothing yet"));
        made->addWhiteButton("cmdRoll", QStringLiteral("Roll "), {720, 900, 1545, 510});
        return made;
    }
};

void TestFixedWindow::framePlacement_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("centred") << QSize(200, 100) << QRect(0, 0, 1000, 800) << QPoint(400, 350);
    QTest::newRow("centred in an area that does not start at 0")
        << QSize(200, 100) << QRect(50, 30, 1000, 800) << QPoint(450, 380);
    QTest::newRow("odd remainder") << QSize(201, 101) << QRect(0, 0, 1000, 800) << QPoint(399, 349);
    QTest::newRow("exactly fits") << QSize(400, 300) << QRect(0, 0, 400, 300) << QPoint(0, 0);
    // Too large: the title bar and the top-left part stay on the screen.
    QTest::newRow("wider than the screen") << QSize(600, 100) << QRect(0, 0, 400, 300) << QPoint(0, 100);
    QTest::newRow("taller than the screen") << QSize(200, 500) << QRect(0, 0, 400, 300) << QPoint(100, 0);
    QTest::newRow("larger than a panelled screen")
        << QSize(506, 496) << QRect(0, 20, 400, 280) << QPoint(0, 20);
}

void TestFixedWindow::framePlacement()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(die::framePosition(frame, available, available), expected);
}

// Every pixel down a column of the button clear of its caption, from just
// inside the top border to just inside the bottom one.
static QList<QColor> faceColumn(QPushButton *button)
{
    const QImage face = button->grab().toImage();
    QList<QColor> column;
    for (int y = 3; y < face.height() - 3; ++y)
        column.append(face.pixelColor(6, y));
    return column;
}

void TestFixedWindow::buttonFaceIsPlainWhite()
{
    auto shown = window();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *button = shown->findChild<QPushButton *>(QStringLiteral("cmdRoll"));

    const QList<QColor> atRest = faceColumn(button);
    QVERIFY(!atRest.isEmpty());
    for (const QColor &pixel : atRest)
        QCOMPARE(pixel, QColor(255, 255, 255));
    // The style's border is still drawn around the face.
    const QImage whole = button->grab().toImage();
    QVERIFY(whole.pixelColor(6, 1) != QColor(255, 255, 255) || whole.pixelColor(6, 0) != QColor(255, 255, 255));

    // Pressed, the style's own cue shows.
    button->setDown(true);
    const QList<QColor> pressed = faceColumn(button);
    QVERIFY(std::any_of(pressed.begin(), pressed.end(), [](const QColor &pixel) { return pixel != Qt::white; }));
}

void TestFixedWindow::keepsItsSizeInEveryWindowState_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("full screen") << Qt::WindowFullScreen;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

void TestFixedWindow::keepsItsSizeInEveryWindowState()
{
    QFETCH(Qt::WindowState, state);
    auto shown = window();
    const QSize fixed = shown->size();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    shown->setWindowState(state);
    QTest::qWait(50);
    QTRY_COMPARE(shown->size(), fixed);
    QCOMPARE(shown->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized), Qt::WindowNoState);
    // The focus sink beyond the right edge stays out of sight.
    auto *sink = shown->findChild<QPushButton *>(QStringLiteral("cmdTab"));
    QVERIFY(sink->x() >= shown->width());

    // A resize from outside, as a window manager may send one.
    shown->windowHandle()->resize(fixed * 2);
    QTest::qWait(50);
    QTRY_COMPARE(shown->size(), fixed);
}

void TestFixedWindow::showingAgainUndoesAMinimise()
{
    auto shown = window();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    shown->showMinimized();
    QTRY_VERIFY(shown->isMinimized());

    shown->showCentred();
    QTRY_VERIFY(!shown->isMinimized());
    QVERIFY(shown->isVisible());
}

QTEST_MAIN(TestFixedWindow)
#include "tst_fixedwindow.moc"
