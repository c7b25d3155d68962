#include "placement.h"

#include "windowhints.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace die {

int monitorUnder(const Monitors &monitors, const QRect &frame)
{
    int under = -1;
    qint64 most = 0;
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const QRect shared = monitors[i].area.intersected(frame);
        const qint64 overlap = qint64(shared.width()) * shared.height();
        if (!shared.isEmpty() && overlap > most) {
            most = overlap;
            under = int(i);
        }
    }
    return under;
}

namespace {

int primaryMonitor(const Monitors &monitors)
{
    const auto primary =
        std::find_if(monitors.begin(), monitors.end(), [](const Monitor &monitor) { return monitor.primary; });
    if (primary != monitors.end())
        return int(primary - monitors.begin());
    return monitors.isEmpty() ? -1 : 0;
}

} // namespace

int openingMonitor(const Monitors &monitors, std::optional<QRect> from, std::optional<QPoint> pointer)
{
    if (from) {
        if (const int origin = monitorUnder(monitors, *from); origin >= 0)
            return origin;
    }
    if (pointer) {
        for (qsizetype i = 0; i < monitors.size(); ++i) {
            if (monitors[i].area.contains(*pointer))
                return int(i);
        }
    }
    return primaryMonitor(monitors);
}

QPoint framePositionAgain(const Monitors &monitors, const QRect &frame, std::optional<QRect> from)
{
    for (const Monitor &monitor : monitors) {
        if (liesOn(frame, monitor.area))
            return frame.topLeft();
    }
    if (const int under = monitorUnder(monitors, frame); under >= 0) {
        const QRect area = monitors[under].area;
        return QPoint(withinRoom(frame.left(), frame.width(), area.left(), area.width()),
                      withinRoom(frame.top(), frame.height(), area.top(), area.height()));
    }
    // The pointer says nothing of where a window shown before belongs.
    const int chosen = openingMonitor(monitors, from, std::nullopt);
    if (chosen < 0)
        return frame.topLeft();
    const QRect area = monitors[chosen].area;
    return framePosition(frame.size(), area, area);
}

QPoint framePositionAfter(const Monitors &before, const Monitors &after, const QRect &frame,
                          std::optional<QRect> from)
{
    if (const int was = monitorUnder(before, frame); was >= 0) {
        for (const Monitor &now : after) {
            if (now.name != before[was].name)
                continue;
            const QRect moved = frame.translated(now.geometry.topLeft() - before[was].geometry.topLeft());
            return QPoint(withinRoom(moved.left(), moved.width(), now.area.left(), now.area.width()),
                          withinRoom(moved.top(), moved.height(), now.area.top(), now.area.height()));
        }
    }
    return framePositionAgain(after, frame, from);
}

// ---- the monitors there are, and the widget ------------------------------

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Gathers every way the monitors are told to change into one, once the
// burst of changes that one switch of a monitor brings is over, and keeps
// the frames of the windows that follow the monitors as they were before.
class MonitorWatch : public QObject
{
    Q_OBJECT

public:
    static MonitorWatch &instance()
    {
        static auto *watch = new MonitorWatch(qGuiApp);
        return *watch;
    }

    // The frame `window` had as the change began.
    QRect frameBefore(const QWidget *window) const { return m_framesBefore.value(window, window->frameGeometry()); }

    // Whether `window` is new to the watch.
    bool follow(QWidget *window)
    {
        if (m_windows.contains(window))
            return false;
        m_windows.append(window);
        return true;
    }

signals:
    void settled(const die::Monitors &before, const die::Monitors &after);

private:
    // Long enough for a switch's whole burst of events, short enough that a
    // user sees the windows come back at once.
    static constexpr int kSettleMilliseconds = 50;

    explicit MonitorWatch(QObject *parent) : QObject(parent), m_settled(monitorsNow())
    {
        m_settle.setSingleShot(true);
        connect(&m_settle, &QTimer::timeout, this, &MonitorWatch::settle);
        for (QScreen *screen : QGuiApplication::screens())
            watchScreen(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            watchScreen(screen);
            changing();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &MonitorWatch::changing);
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &MonitorWatch::changing);
        watchX11Monitors(this, [this] { changing(); });
    }

    void watchScreen(QScreen *screen)
    {
        connect(screen, &QScreen::geometryChanged, this, &MonitorWatch::changing);
        connect(screen, &QScreen::availableGeometryChanged, this, &MonitorWatch::changing);
    }

    void changing()
    {
        if (!m_settle.isActive()) {
            m_windows.removeAll(nullptr);
            m_framesBefore.clear();
            for (const QWidget *window : std::as_const(m_windows))
                m_framesBefore.insert(window, window->frameGeometry());
        }
        m_settle.start(kSettleMilliseconds);
    }

    void settle()
    {
        const Monitors after = monitorsNow();
        // In the middle of a switch there may be no monitor at all.
        if (after.isEmpty() || after == m_settled)
            return;
        const Monitors before = std::exchange(m_settled, after);
        emit settled(before, after);
    }

    QTimer m_settle;
    Monitors m_settled;
    QList<QPointer<QWidget>> m_windows;
    QHash<const QWidget *, QRect> m_framesBefore;
};

// Moves the frame of `window`, which adds `frame` around it, to `corner`.
void moveFrameTo(QWidget *window, QPoint corner, const QMargins &frame)
{
    if (frame.isNull()) {
        // Not framed yet: move() asks for the frame's corner (X11's
        // north-west gravity), which window managers also honour that never
        // say how large their frame is.
        window->move(corner);
    } else {
        window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
    }
}

// The monitor's area that `screen` stands for now.
QRect areaOf(const QScreen *screen)
{
    for (const Monitor &monitor : monitorsNow()) {
        if (monitor.name == screen->name())
            return monitor.area;
    }
    return screen->availableGeometry();
}

} // namespace

Monitors monitorsNow()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *primary = QGuiApplication::primaryScreen();
    Monitors monitors;
    if (const std::optional<QList<X11Monitor>> x11 = x11Monitors()) {
        const bool anyPrimary = std::any_of(x11->begin(), x11->end(), [](const X11Monitor &m) { return m.primary; });
        for (const X11Monitor &monitor : *x11) {
            // Qt places a screen's device-independent area at the monitor's
            // own corner, its size divided by the screen's scale; the screen
            // Qt has for the monitor still gives the scale and the panels.
            const QScreen *screen = screenNamed(monitor.name);
            const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
            QRect area(monitor.geometry.topLeft(), monitor.geometry.size() / scale);
            if (screen) {
                const QRect whole = screen->geometry(), available = screen->availableGeometry();
                area = area.marginsRemoved(QMargins(available.left() - whole.left(), available.top() - whole.top(),
                                                    whole.right() - available.right(),
                                                    whole.bottom() - available.bottom()));
            }
            monitors.append({monitor.name, QRect(monitor.geometry.topLeft(), monitor.geometry.size() / scale), area,
                             anyPrimary ? monitor.primary : screen == primary});
        }
        if (!monitors.isEmpty())
            return monitors;
    }
    for (QScreen *screen : screens)
        monitors.append({screen->name(), screen->geometry(), screen->availableGeometry(), screen == primary});
    return monitors;
}

void followMonitors(QWidget *window, std::function<const QWidget *()> from)
{
    MonitorWatch &watch = MonitorWatch::instance();
    if (!watch.follow(window))
        return;
    QObject::connect(&watch, &MonitorWatch::settled, window,
                     [&watch, window, from = std::move(from)](const Monitors &before, const Monitors &after) {
                         const QWidget *origin = from();
                         const QMargins frame = knownFrame(window);
                         const QPoint corner = framePositionAfter(
                             before, after, watch.frameBefore(window),
                             origin ? std::optional<QRect>(origin->frameGeometry()) : std::nullopt);
                         if (corner != window->geometry().marginsAdded(frame).topLeft())
                             moveFrameTo(window, corner, frame);
                     });
}

QScreen *openingScreen(const QWidget *from)
{
    const Monitors monitors = monitorsNow();
    std::optional<QPoint> pointer;
    // Wayland tells a client where the pointer is only over its own windows.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        pointer = QCursor::pos();
    const int chosen =
        openingMonitor(monitors, from ? std::optional<QRect>(from->frameGeometry()) : std::nullopt, pointer);
    QScreen *screen = chosen < 0 ? nullptr : screenNamed(monitors[chosen].name);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins knownFrame(const QWidget *window)
{
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    if (outer == inner || !outer.contains(inner))
        return {};
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void placeWindow(QWidget *window, QScreen *screen, const QMargins &frame, QRect around)
{
    if (!screen)
        return;
    // Before the native window exists, so that it is made on that screen at
    // that screen's density.
    if (!window->testAttribute(Qt::WA_WState_Created))
        window->setScreen(screen);
    const QRect available = areaOf(screen);
    if (window->minimumSize() != window->maximumSize())
        window->resize(window->size().boundedTo(available.size().shrunkBy(frame)));
    moveFrameTo(window,
                framePosition(window->size().grownBy(frame), around.isNull() ? available : around, available),
                frame);
}

void placeWindowAgain(QWidget *window, const QMargins &frame, const QWidget *from)
{
    const QRect outer = window->geometry().marginsAdded(frame);
    const QPoint corner = framePositionAgain(monitorsNow(), outer,
                                             from ? std::optional<QRect>(from->frameGeometry()) : std::nullopt);
    if (corner != outer.topLeft())
        moveFrameTo(window, corner, frame);
}

} // namespace die

#include "placement.moc"
