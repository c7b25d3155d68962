#pragma once

// Where a top-level window goes when it is shown: which monitor it opens
// on, its frame, title bar included, centred there, and where it goes when
// it is shown again or the monitors change under it. The decisions are
// pure functions of the monitors' areas and the window's frame, so that
// they hold for any layout of monitors; below them, the functions that
// read the monitors there are and move the widget.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

class QObject;
class QScreen;
class QWidget;

namespace die {

// A monitor as placement sees it: its name, which stays while it is moved
// or resized, its whole area and its available area (less panels and
// docks), in Qt's device-independent pixels.
struct Monitor {
    QString name;
    QRect geometry;
    QRect area;
    bool primary = false;

    friend bool operator==(const Monitor &, const Monitor &) = default;
};
using Monitors = QList<Monitor>;

// The place along one axis nearest to `wanted` at which `size` lies within
// `room` pixels from `low`; where it is larger than the room, at `low`, so
// that a frame too large for its monitor keeps its top-left corner, and so
// the title bar, on it and shows as much of the rest as fits.
constexpr int withinRoom(int wanted, int size, int low, int room) noexcept
{
    return std::max(low, std::min(wanted, low + room - size));
}

// The top-left corner of a frame of size `frame` centred on `around` (a
// monitor's available area, or a window) and kept within `available`.
constexpr QPoint framePosition(QSize frame, QRect around, QRect available) noexcept
{
    return QPoint(withinRoom(around.left() + (around.width() - frame.width()) / 2, frame.width(),
                             available.left(), available.width()),
                  withinRoom(around.top() + (around.height() - frame.height()) / 2, frame.height(),
                             available.top(), available.height()));
}

// Whether `frame` lies on `area`: wholly, or where it is larger than the
// area, with its top-left corner on it as framePosition keeps it.
constexpr bool liesOn(QRect frame, QRect area) noexcept
{
    return withinRoom(frame.left(), frame.width(), area.left(), area.width()) == frame.left()
           && withinRoom(frame.top(), frame.height(), area.top(), area.height()) == frame.top();
}

// The monitor `frame` overlaps most, or -1 where it overlaps none.
int monitorUnder(const Monitors &monitors, const QRect &frame);

// The monitor a window opens on: that of the window it came from, whose
// frame is `from`; for a first window, the one under the pointer, as
// desktops place new windows; where the pointer is not known (Wayland) or
// lies on no monitor, the primary one. -1 only where there is no monitor.
int openingMonitor(const Monitors &monitors, std::optional<QRect> from, std::optional<QPoint> pointer);

// Where the top-left corner of a window's frame goes when the window is
// shown again, or when the monitors change while it shows: where it is,
// if the frame lies on a monitor; moved the least way onto the monitor it
// overlaps most, if it lies partly off; where it lies on none (its monitor
// switched off, or moved away), centred on the monitor of the window it
// came from (`from`, that window's frame), else on the primary one.
QPoint framePositionAgain(const Monitors &monitors, const QRect &frame, std::optional<QRect> from);

// Where the top-left corner of a window's frame goes when the monitors
// change from `before` to `after`: where the monitor the frame lay on the
// most is still there, along with it, keeping its place on it (moved as
// far as the monitor moved) and kept on it where it no longer fits there;
// where that monitor is gone, or it lay on none, as framePositionAgain
// puts it.
QPoint framePositionAfter(const Monitors &before, const Monitors &after, const QRect &frame,
                          std::optional<QRect> from);

// ---- the monitors there are, and the widget ------------------------------

// The monitors there are now. Under X11 their places are the X server's
// own (windowhints.h), since Qt 6.4 keeps the old place of a monitor that
// is moved when it has no output of its own connected (X.Org's dummy
// outputs) or spans several, as the X server moves the other monitors when
// the one at the desktop's origin is switched off.
Monitors monitorsNow();

// From now on moves top-level `window`, shown or hidden, as
// framePositionAfter puts it each time the monitors have changed (one
// switched on or off, moved or resized, or another made the primary, also
// where Qt itself does not notice, above), from the event loop once the
// change has settled; `from` gives the window it came from then. The frame
// it had before is taken as the change begins, before a window manager
// moves it as the monitors go. Called again for the same window, it changes
// nothing.
void followMonitors(QWidget *window, std::function<const QWidget *()> from);

// The screen a window opens on (openingMonitor), that of `from` when
// another window opened it.
QScreen *openingScreen(const QWidget *from);

// The frame the platform has put around a top-level window, as Qt knows it;
// none before the window is framed.
QMargins knownFrame(const QWidget *window);

// Places top-level `window`, whose frame adds `frame` around it, centred on
// `around` (by default the whole available area of `screen`) within that
// area. A window the user may resize is first made small enough to fit.
void placeWindow(QWidget *window, QScreen *screen, const QMargins &frame, QRect around = {});

// Moves top-level `window`, shown or about to be shown again, whose frame
// adds `frame` around it, to where framePositionAgain puts it; `from` is
// the window it came from, if any.
void placeWindowAgain(QWidget *window, const QMargins &frame, const QWidget *from);

} // namespace die
