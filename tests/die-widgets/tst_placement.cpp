// Which monitor a window opens on, with two side by side (two-screens.json:
// the right one, of twice the density, is the primary one; the left one
// holds the desktop's top-left corner): a first window on the one under the pointer,
// or the primary where the pointer is on none; a window opened from
// another on that one's; a window shown again whose place lies on no
// monitor back on one that is there.

#include "fixedwindow.h"
#include "placement.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Screens come in the order of their names, and the first is the primary.
const QString kRight = QStringLiteral("DP-1");
const QString kLeft = QStringLiteral("HDMI-1");

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    qFatal("no screen named %s", qPrintable(name));
}

std::unique_ptr<die::FixedWindow> window()
{
    return std::make_unique<die::FixedWindow>(QStringLiteral("Window"), 5970, 7050,
                                              die::FixedWindow::CloseRequest::Hides);
}

QPoint middleOf(const QString &screen)
{
    return screenNamed(screen)->geometry().center();
}

// The window's frame (offscreen has none) centred on the named screen's
// available area, and the window drawn at that screen's density.
void verifyCentredOn(const QWidget *window, const QString &name)
{
    const QScreen *expected = screenNamed(name);
    QCOMPARE(window->screen()->name(), name);
    const QRect area = expected->availableGeometry();
    QCOMPARE(window->frameGeometry().topLeft(), die::framePosition(window->frameGeometry().size(), area, area));
    QCOMPARE(window->devicePixelRatio(), expected->devicePixelRatio());
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstWindowOpensWherethePointerIs_data();
    void firstWindowOpensWherethePointerIs();
    void windowOpensOnTheScreenOfItsOrigin();
    void windowShownAgainOffEveryScreenComesBack_data();
    void windowShownAgainOffEveryScreenComesBack();
    void aroundAWindowWithinItsScreen_data();
    void aroundAWindowWithinItsScreen();
};

void TestPlacement::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->name(), kRight);
    QCOMPARE(screenNamed(kRight)->devicePixelRatio(), 2.0);
}

void TestPlacement::firstWindowOpensWherethePointerIs_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("screen");
    QTest::newRow("pointer on the left") << middleOf(kLeft) << kLeft;
    QTest::newRow("pointer on the right, of twice the density") << middleOf(kRight)
                                                                << kRight;
    QTest::newRow("pointer on neither: the primary") << QPoint(-5000, -5000) << kRight;
}

void TestPlacement::firstWindowOpensWherethePointerIs()
{
    QFETCH(QPoint, pointer);
    QFETCH(QString, screen);
    QCursor::setPos(pointer);
    auto shown = window();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    verifyCentredOn(shown.get(), screen);
}

void TestPlacement::windowOpensOnTheScreenOfItsOrigin()
{
    QCursor::setPos(middleOf(kLeft));
    auto main = window();
    main->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // The pointer has gone to the other screen; the window opened from the
    // main one follows the main one.
    QCursor::setPos(middleOf(kRight));
    auto second = window();
    second->showCentred(main.get());
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    verifyCentredOn(second.get(), kLeft);
}

void TestPlacement::windowShownAgainOffEveryScreenComesBack_data()
{
    QTest::addColumn<bool>("fromMain");
    QTest::addColumn<QString>("screen");
    QTest::newRow("opened from a window: on that one's screen") << true << kLeft;
    QTest::newRow("opened by itself: on the primary") << false << kRight;
}

void TestPlacement::windowShownAgainOffEveryScreenComesBack()
{
    QFETCH(bool, fromMain);
    QFETCH(QString, screen);
    QCursor::setPos(middleOf(kLeft));
    auto main = window();
    main->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    auto second = window();
    second->showCentred(fromMain ? main.get() : nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    second->hide();
    // Where a monitor that has gone away held it.
    second->move(8000, 300);
    second->showCentred(fromMain ? main.get() : nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    verifyCentredOn(second.get(), screen);
    if (QTest::currentTestFailed())
        return;

    // Still on a screen: it stays where the user left it.
    const QPoint moved = second->pos() + QPoint(40, 30);
    second->move(moved);
    second->hide();
    second->showCentred(fromMain ? main.get() : nullptr);
    QCOMPARE(second->pos(), moved);
}

void TestPlacement::aroundAWindowWithinItsScreen_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("around");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("centred on the window") << QSize(200, 100) << QRect(100, 100, 400, 300) << QRect(0, 0, 1000, 800)
                                           << QPoint(200, 200);
    QTest::newRow("pushed back onto the screen at the right")
        << QSize(600, 400) << QRect(700, 100, 300, 300) << QRect(0, 0, 1000, 800) << QPoint(400, 50);
    QTest::newRow("pushed back onto the screen at the top")
        << QSize(600, 400) << QRect(100, 0, 300, 100) << QRect(0, 30, 1000, 800) << QPoint(0, 30);
    QTest::newRow("larger than the screen: its top-left corner on it")
        << QSize(1200, 900) << QRect(100, 100, 300, 300) << QRect(0, 0, 1000, 800) << QPoint(0, 0);
}

void TestPlacement::aroundAWindowWithinItsScreen()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, around);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(die::framePosition(frame, around, available), expected);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
