// Where a window goes: the frame centred and kept on its monitor; over
// layouts of monitors made from a seed and changed as monitors are switched
// off, moved, resized, switched on or made the primary, a window shown or
// shown again lies on a monitor that is there, and one whose place still
// lies on a monitor stays put. Then with two real screens side by side
// (two-screens.json: the right one, of twice the density, is the primary
// one; the left one holds the desktop's top-left corner): a first window on
// the one under the pointer, or the primary where the pointer is on none; a
// window opened from another on that one's; a window shown again whose
// place lies on no monitor back on one that is there.

#include "fixedwindow.h"
#include "placement.h"

#include <QApplication>
#include <QCursor>
#include <QMap>
#include <QScreen>
#include <QTest>

#include <memory>
#include <random>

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
    void framePosition_data();
    void framePosition();
    void overGeneratedLayouts();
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

void TestPlacement::framePosition_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("around");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("centred on the screen") << QSize(200, 100) << screen << screen << QPoint(400, 350);
    QTest::newRow("centred on a screen that does not start at 0")
        << QSize(200, 100) << QRect(50, 30, 1000, 800) << QRect(50, 30, 1000, 800) << QPoint(450, 380);
    QTest::newRow("centred on a screen left of and above the origin")
        << QSize(200, 100) << QRect(-1000, -800, 1000, 800) << QRect(-1000, -800, 1000, 800) << QPoint(-600, -450);
    QTest::newRow("odd remainder") << QSize(201, 101) << screen << screen << QPoint(399, 349);
    QTest::newRow("exactly fits") << QSize(400, 300) << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300)
                                  << QPoint(0, 0);
    // Too large: the title bar and the top-left part stay on the screen.
    QTest::newRow("wider than the screen") << QSize(600, 100) << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300)
                                           << QPoint(0, 100);
    QTest::newRow("taller than the screen") << QSize(200, 500) << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300)
                                            << QPoint(100, 0);
    QTest::newRow("larger than a panelled screen")
        << QSize(506, 496) << QRect(0, 20, 400, 280) << QRect(0, 20, 400, 280) << QPoint(0, 20);
    QTest::newRow("centred on a window") << QSize(200, 100) << QRect(100, 100, 400, 300) << screen
                                         << QPoint(200, 200);
    QTest::newRow("around a window, pushed back onto the screen at the right")
        << QSize(600, 400) << QRect(700, 100, 300, 300) << screen << QPoint(400, 50);
    QTest::newRow("around a window, pushed back onto the screen at the top")
        << QSize(600, 400) << QRect(100, 0, 300, 100) << QRect(0, 30, 1000, 800) << QPoint(0, 30);
    QTest::newRow("around a window, larger than the screen: its top-left corner on it")
        << QSize(1200, 900) << QRect(100, 100, 300, 300) << screen << QPoint(0, 0);
}

void TestPlacement::framePosition()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, around);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    const QPoint corner = die::framePosition(frame, around, available);
    QCOMPARE(corner, expected);
    QVERIFY(die::liesOn(QRect(corner, frame), available));
}

namespace {

// A monitor as the layouts below are made: in its own pixels, at its
// scale, with the panels along its top and bottom edges.
struct MadeMonitor {
    QString name;
    QRect pixels;
    qreal scale = 1;
    int panelTop = 0, panelBottom = 0;
    bool primary = false;
};

// The monitor as placement sees it: Qt's device-independent area starts
// at the monitor's own corner and is its size divided by its scale.
die::Monitors seen(const QList<MadeMonitor> &made)
{
    die::Monitors monitors;
    for (const MadeMonitor &monitor : made) {
        const QRect geometry(monitor.pixels.topLeft(), monitor.pixels.size() / monitor.scale);
        monitors.append({monitor.name, geometry, geometry.adjusted(0, monitor.panelTop, 0, -monitor.panelBottom),
                         monitor.primary});
    }
    return monitors;
}

QString described(const QList<MadeMonitor> &made)
{
    QStringList parts;
    for (const MadeMonitor &monitor : made) {
        const QRect &p = monitor.pixels;
        parts << QStringLiteral("%1 %2x%3 at %4,%5 scale %6%7")
                     .arg(monitor.name)
                     .arg(p.width())
                     .arg(p.height())
                     .arg(p.x())
                     .arg(p.y())
                     .arg(monitor.scale)
                     .arg(monitor.primary ? QStringLiteral(" primary") : QString());
    }
    return parts.join(QStringLiteral("; "));
}

QString described(const QRect &frame)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
}

// Layouts of one to three monitors from a seed, and their changes.
class Layouts
{
public:
    explicit Layouts(unsigned seed) : m_random(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    QList<MadeMonitor> layout()
    {
        QList<MadeMonitor> made;
        const int count = between(1, 3);
        QPoint corner(between(-4000, 4000), between(-3000, 3000));
        for (int i = 0; i < count; ++i) {
            MadeMonitor monitor = newMonitor(QStringLiteral("M%1").arg(i), corner);
            // The next one beside it: right, left, below or above, its edge
            // anywhere along this one's.
            const QRect p = monitor.pixels;
            switch (between(0, 3)) {
            case 0: corner = QPoint(p.right() + 1, p.top() + between(-p.height() / 2, p.height() / 2)); break;
            case 1: corner = QPoint(p.left() - between(800, 3840), p.top() + between(-p.height() / 2, p.height() / 2)); break;
            case 2: corner = QPoint(p.left() + between(-p.width() / 2, p.width() / 2), p.bottom() + 1); break;
            default: corner = QPoint(p.left() + between(-p.width() / 2, p.width() / 2), p.top() - between(600, 2160)); break;
            }
            made.append(monitor);
        }
        made[between(0, count - 1)].primary = true;
        return made;
    }

    // What may happen to the monitors while a window is hidden or shows,
    // half the time to the monitor named `often`; says what happened.
    QString change(QList<MadeMonitor> &made, const QString &often)
    {
        int which = between(0, int(made.size()) - 1);
        if (between(0, 1)) {
            for (qsizetype i = 0; i < made.size(); ++i) {
                if (made[i].name == often)
                    which = int(i);
            }
        }
        switch (between(0, 5)) {
        case 0:
            if (made.size() > 1) {
                const QPoint origin = cornerOf(made);
                const bool wasPrimary = made[which].primary;
                const QString name = made[which].name;
                made.removeAt(which);
                if (wasPrimary)
                    made.first().primary = true;
                // Often the X server then moves the others to where the
                // desktop's corner was.
                if (between(0, 1)) {
                    const QPoint shift = origin - cornerOf(made);
                    for (MadeMonitor &monitor : made)
                        monitor.pixels.translate(shift);
                    return name + QStringLiteral(" switched off, the others moved to the corner");
                }
                return name + QStringLiteral(" switched off");
            }
            [[fallthrough]];
        case 1:
            made[which].pixels.moveTopLeft(QPoint(between(-4000, 4000), between(-3000, 3000)));
            return made[which].name + QStringLiteral(" moved");
        case 2: {
            const MadeMonitor resized = newMonitor(made[which].name, made[which].pixels.topLeft());
            made[which].pixels = resized.pixels;
            made[which].scale = resized.scale;
            return made[which].name + QStringLiteral(" resized");
        }
        case 3:
            for (MadeMonitor &monitor : made)
                monitor.primary = false;
            made[which].primary = true;
            return made[which].name + QStringLiteral(" made the primary");
        case 4:
            if (made.size() < 3) {
                const QRect last = made.last().pixels;
                made.append(newMonitor(QStringLiteral("M%1").arg(made.size() + 3), QPoint(last.right() + 1, last.top())));
                return made.last().name + QStringLiteral(" switched on");
            }
            [[fallthrough]];
        default:
            made[which].panelTop = between(0, 1) ? between(20, 48) : 0;
            return made[which].name + QStringLiteral(" given another panel");
        }
    }

    // A frame of one of the windows' sizes: the two main windows, the
    // simulation window, the fairness window.
    QSize frame()
    {
        static const QSize sizes[] = {{261, 489}, {508, 491}, {400, 491}, {1100, 820}};
        return sizes[between(0, 3)];
    }

    // The pointer on a monitor, off every one, or not known (Wayland).
    std::optional<QPoint> pointer(const die::Monitors &monitors)
    {
        switch (between(0, 3)) {
        case 0: return std::nullopt;
        case 1: return QPoint(-20000, -20000);
        default: {
            const QRect area = monitors[between(0, int(monitors.size()) - 1)].area;
            return QPoint(between(area.left(), area.right()), between(area.top(), area.bottom()));
        }
        }
    }

private:
    MadeMonitor newMonitor(const QString &name, QPoint corner)
    {
        MadeMonitor monitor;
        monitor.name = name;
        monitor.pixels = QRect(corner, QSize(between(800, 3840), between(600, 2160)));
        monitor.scale = 1 + between(0, 4) / 4.0;
        monitor.panelTop = between(0, 3) == 0 ? between(20, 48) : 0;
        monitor.panelBottom = between(0, 3) == 0 ? between(20, 48) : 0;
        return monitor;
    }

    static QPoint cornerOf(const QList<MadeMonitor> &made)
    {
        QRect all;
        for (const MadeMonitor &monitor : made)
            all |= monitor.pixels;
        return all.topLeft();
    }

    std::mt19937 m_random;
};

bool liesOnSome(const die::Monitors &monitors, const QRect &frame)
{
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const die::Monitor &monitor) { return die::liesOn(frame, monitor.area); });
}

const die::Monitor *named(const die::Monitors &monitors, const QString &name)
{
    for (const die::Monitor &monitor : monitors) {
        if (monitor.name == name)
            return &monitor;
    }
    return nullptr;
}

int primaryOf(const die::Monitors &monitors)
{
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary)
            return int(i);
    }
    return -1;
}

// What a window shown again, or showing while the monitors change, must
// do: lie on a monitor; stay put where its place still lies on one (so
// also where its monitor is still there as it was); come onto the monitor
// it overlaps most where it lies partly off; where it lies on none, come
// centred onto its origin's monitor, else the primary. Returns what is
// wrong, or nothing.
QString wrongAgain(const die::Monitors &monitors, const QRect &last, const QPoint &corner,
                   std::optional<QRect> from)
{
    const QRect placed(corner, last.size());
    if (!liesOnSome(monitors, placed))
        return QStringLiteral("placed at %1 on no monitor").arg(described(placed));
    if (liesOnSome(monitors, last)) {
        if (placed != last)
            return QStringLiteral("moved to %1 though it lay on a monitor").arg(described(placed));
        return {};
    }
    const int under = die::monitorUnder(monitors, last);
    if (under >= 0 && !die::liesOn(placed, monitors[under].area))
        return QStringLiteral("moved to %1, off the monitor it lay on the most").arg(described(placed));
    if (under < 0) {
        int origin = from ? die::monitorUnder(monitors, *from) : -1;
        if (origin < 0)
            origin = primaryOf(monitors);
        const QRect area = monitors[origin].area;
        if (corner != die::framePosition(last.size(), area, area))
            return QStringLiteral("placed at %1, not centred on %2").arg(described(placed), monitors[origin].name);
    }
    return {};
}

// What a window must do when the monitors change from `before` to
// `after`: lie on a monitor; go along with the monitor it lay on the most
// where that is still there: stay put where it is as it was, move as far as
// it moved where it only moved, stay on it where it was resized; where that
// monitor is gone, do as a window shown again. Returns what is wrong, or
// nothing.
QString wrongAfter(const die::Monitors &before, const die::Monitors &after, const QRect &last,
                   const QPoint &corner, std::optional<QRect> from)
{
    const QRect placed(corner, last.size());
    if (!liesOnSome(after, placed))
        return QStringLiteral("placed at %1 on no monitor").arg(described(placed));
    const int was = die::monitorUnder(before, last);
    const die::Monitor *still = was >= 0 ? named(after, before[was].name) : nullptr;
    if (!still)
        return wrongAgain(after, last, corner, from);
    const die::Monitor &then = before[was];
    const bool layOnIt = die::liesOn(last, then.area);
    if (*still == then && layOnIt && placed != last)
        return QStringLiteral("moved to %1 though its monitor is as it was").arg(described(placed));
    const QPoint moved = still->geometry.topLeft() - then.geometry.topLeft();
    if (still->geometry.size() == then.geometry.size() && still->area == then.area.translated(moved) && layOnIt
        && placed != last.translated(moved))
        return QStringLiteral("at %1, not moved along with %2").arg(described(placed), then.name);
    if (!die::liesOn(placed, still->area))
        return QStringLiteral("moved to %1, off %2, which is still there").arg(described(placed), then.name);
    return {};
}

} // namespace

void TestPlacement::overGeneratedLayouts()
{
    constexpr unsigned kSeed = 20250611;
    constexpr int kCases = 2000;
    Layouts layouts(kSeed);
    int stayed = 0, cameBack = 0, followed = 0, lostTheirs = 0;
    QMap<QString, int> changes;
    for (int i = 0; i < kCases; ++i) {
        QList<MadeMonitor> made = layouts.layout();
        const die::Monitors before = seen(made);
        const QString where = QStringLiteral("case %1 of seed %2, monitors %3").arg(i).arg(kSeed).arg(described(made));

        // The first window opens on the monitor under the pointer, else on
        // the primary, centred.
        const std::optional<QPoint> pointer = layouts.pointer(before);
        const int opening = die::openingMonitor(before, std::nullopt, pointer);
        QVERIFY2(opening >= 0, qPrintable(where));
        const bool pointerOnIt = pointer && before[opening].area.contains(*pointer);
        const bool pointerOnAny = pointer && std::any_of(before.begin(), before.end(), [&](const die::Monitor &m) {
                                      return m.area.contains(*pointer);
                                  });
        QVERIFY2(pointerOnAny ? pointerOnIt : before[opening].primary, qPrintable(where));
        const QRect mainArea = before[opening].area;
        QRect main(QPoint(), layouts.frame());
        main.moveTopLeft(die::framePosition(main.size(), mainArea, mainArea));
        QVERIFY2(die::liesOn(main, mainArea), qPrintable(where + QStringLiteral(": main at ") + described(main)));

        // A second window opens from it, on the monitor it lies on the most
        // whatever the pointer; the user may then move it anywhere, partly
        // off too, and it is hidden and shown again.
        const int second = die::openingMonitor(before, main, layouts.pointer(before));
        QVERIFY2(second >= 0 && second == die::monitorUnder(before, main), qPrintable(where));
        QRect other(QPoint(), layouts.frame());
        other.moveTopLeft(die::framePosition(other.size(), before[second].area, before[second].area));
        if (layouts.between(0, 2) == 0)
            other.translate(layouts.between(-other.width(), other.width()), layouts.between(-other.height(), 400));
        const QPoint shownAgain = die::framePositionAgain(before, other, main);
        QString wrong = wrongAgain(before, other, shownAgain, main);
        QVERIFY2(wrong.isEmpty(), qPrintable(where + QStringLiteral("; second window at ") + described(other)
                                             + QStringLiteral(" shown again: ") + wrong));
        if (shownAgain == other.topLeft())
            ++stayed;
        else
            ++cameBack;
        other.moveTopLeft(shownAgain);

        // The monitors change while the main window shows, and the second
        // one shows or is hidden; both follow.
        const int mainMonitor = die::monitorUnder(before, main);
        const QString change = layouts.change(made, before[mainMonitor].name);
        const die::Monitors after = seen(made);
        const QString then = where + QStringLiteral("; then ") + change + QStringLiteral(": ") + described(made);
        const QPoint mainCorner = die::framePositionAfter(before, after, main, std::nullopt);
        wrong = wrongAfter(before, after, main, mainCorner, std::nullopt);
        QVERIFY2(wrong.isEmpty(), qPrintable(then + QStringLiteral("; main window at ") + described(main)
                                             + QStringLiteral(" ") + wrong));
        const QRect mainAfter(mainCorner, main.size());
        const QPoint otherCorner = die::framePositionAfter(before, after, other, mainAfter);
        wrong = wrongAfter(before, after, other, otherCorner, mainAfter);
        QVERIFY2(wrong.isEmpty(), qPrintable(then + QStringLiteral("; second window at ") + described(other)
                                             + QStringLiteral(" ") + wrong));
        // Shown again after that, it stays where it went.
        const QRect otherAfter(otherCorner, other.size());
        QCOMPARE(die::framePositionAgain(after, otherAfter, mainAfter), otherCorner);

        const int was = die::monitorUnder(before, other);
        if (was >= 0 && named(after, before[was].name))
            ++followed;
        else
            ++lostTheirs;
        ++changes[change.section(QLatin1Char(' '), 1)];
    }
    qInfo("%d cases: shown again, the second window stayed put in %d and came back onto a monitor in %d; "
          "as the monitors changed, it followed its monitor in %d and lost it in %d",
          kCases, stayed, cameBack, followed, lostTheirs);
    for (auto kind = changes.cbegin(); kind != changes.cend(); ++kind)
        qInfo("  a monitor %s: %d", qPrintable(kind.key()), kind.value());
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
