#pragma once

// Where a top-level window goes when it is shown: which monitor it opens
// on, and its frame, title bar included, centred there.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

class QScreen;
class QWidget;

namespace die {

// The top-left corner of a frame of size `frame` centred on `around` (a
// screen's available area, or a window) and kept within `available`. A
// frame larger than the area keeps its top-left corner, and so the title
// bar, on the screen and shows as much of the rest as fits.
constexpr QPoint framePosition(QSize frame, QRect around, QRect available) noexcept
{
    const auto place = [](int centred, int size, int low, int room) {
        return std::max(low, std::min(centred, low + room - size));
    };
    return QPoint(place(around.left() + (around.width() - frame.width()) / 2, frame.width(), available.left(),
                        available.width()),
                  place(around.top() + (around.height() - frame.height()) / 2, frame.height(), available.top(),
                        available.height()));
}

// The monitor a window opens on: that of the window it came from; for a
// first window, the one under the pointer, as desktops place new windows;
// where the pointer cannot be read (Wayland) or lies on no monitor, the
// primary one.
QScreen *openingScreen(const QWidget *from);

// The frame the platform has put around a top-level window, as Qt knows it;
// none before the window is framed.
QMargins knownFrame(const QWidget *window);

// Whether the middle of the window's frame lies on no monitor there is, as
// after its monitor was switched off.
bool isOffEveryScreen(const QWidget *window);

// Places top-level `window`, whose frame adds `frame` around it, centred on
// `around` (by default the whole available area of `screen`) within that
// area. A window the user may resize is first made small enough to fit.
void placeWindow(QWidget *window, QScreen *screen, const QMargins &frame, QRect around = {});

} // namespace die
