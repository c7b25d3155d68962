#pragma once

// What the windows need from an X11 window manager and X server beyond
// what Qt asks of them: a title bar with the caption only, the frame known
// before the first show, word when another client destroys a window, and
// the monitors as the X server has them. Each does nothing on platforms
// other than xcb.
//
// Qt's Qt::CustomizeWindowHint | Qt::WindowTitleHint becomes _MOTIF_WM_HINTS
// with the functions field alone (move and resize); window managers that
// draw their buttons from the decorations field, or that never take the
// close function away, keep showing minimise, maximise and close. This
// writes both fields: decorations border and title, functions move only.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace die {

// Call on a top-level window before it is first shown.
void requestCaptionOnlyTitleBar(QWidget *window);

// The frame the window manager put around `window` (_NET_FRAME_EXTENTS), once
// it has framed it or answered a request for it, in the screen's own
// pixels; nothing before that or on platforms other than xcb.
std::optional<QMargins> frameExtents(QWidget *window);

// The order of a window's first show where a window manager frames it,
// apart from X11 so that it can be followed step by step. The window
// manager is asked for the frame before the window shows, and the window is
// placed for the frame it answers and then shown, so that its first frame
// is where it belongs; where no answer comes within the bound, it shows
// where it is. Once the window manager has framed it, it is placed for its
// frame once more, which moves it where the window manager framed it
// otherwise than it answered, or did not answer in time.
class FirstShowSteps
{
public:
    // `place` places the window for a frame (in Qt's device-independent
    // pixels); `show` shows it.
    FirstShowSteps(std::function<void(const QMargins &)> place, std::function<void()> show);

    void start(bool asked);                // the frame was asked for, or cannot be
    void frameTold(const QMargins &frame); // the window manager set the frame's extents
    void timedOut();                       // the bound passed with nothing told

    // Before the window shows, while the window manager does not have it
    // in hand yet.
    bool awaitsShow() const noexcept { return m_step == Step::Answer; }
    bool done() const noexcept { return m_step == Step::Done; }

private:
    enum class Step { Start, Answer, Framing, Done };
    void showNow();

    std::function<void(const QMargins &)> m_place;
    std::function<void()> m_show;
    Step m_step = Step::Start;
};

// Shows top-level `window` for the first time in the order of
// FirstShowSteps: under X11 it asks the window manager for the frame
// (_NET_REQUEST_FRAME_EXTENTS) where it offers that, and waits for the
// answer, the property's change, in the event loop, up to a tenth of a
// second; elsewhere it shows the window at once and places it for the
// frame the platform then knows, if any. Returns the object that follows
// the show, a child of `window` that ends itself once the window is
// framed, or nullptr where there is nothing to follow.
QObject *showFramed(QWidget *window, std::function<void(const QMargins &)> place, std::function<void()> show);

// Calls `lost` (later, from the event loop) when another X11 client destroys
// the current native window of `window`, as `xdotool windowclose` or a
// window manager's "kill" does; Qt itself does not notice and would keep a
// window that no longer exists. Call after the native window is created.
void watchForForeignDestroy(QWidget *window, std::function<void()> lost);

// A monitor as the X server has it (RandR), in its own pixels.
struct X11Monitor {
    QString name;
    QRect geometry;
    bool primary = false;
};

// The monitors the X server has now; nothing on platforms other than xcb
// or where the server cannot tell (RandR before 1.5).
std::optional<QList<X11Monitor>> x11Monitors();

// Calls `changed` from the event loop, while `owner` lives, whenever the
// X server tells of a change of its monitors.
void watchX11Monitors(QObject *owner, std::function<void()> changed);

} // namespace die
