#pragma once

// What the windows need from an X11 window manager beyond what Qt asks of
// it: a title bar with the caption only, the frame's size, and word when
// another client destroys a window. Each does nothing on platforms other
// than xcb.
//
// Qt's Qt::CustomizeWindowHint | Qt::WindowTitleHint becomes _MOTIF_WM_HINTS
// with the functions field alone (move and resize); window managers that
// draw their buttons from the decorations field, or that never take the
// close function away, keep showing minimise, maximise and close. This
// writes both fields: decorations border and title, functions move only.

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace die {

// Call on a top-level window before it is first shown.
void requestCaptionOnlyTitleBar(QWidget *window);

// The frame the window manager put around `window` (_NET_FRAME_EXTENTS), once
// it has framed it, in device-independent pixels as the widget's geometry
// is; nothing before that or on platforms other than xcb.
// Qt's own frame margins may be read from the window tree while the window
// manager is still building its frame, and are then kept.
std::optional<QMargins> frameExtents(QWidget *window);

// The frame the window manager will put around `window`, asked of it before
// the window is first shown (_NET_REQUEST_FRAME_EXTENTS), so that the window
// can be placed right from the start. Waits up to `timeoutMs` for the
// answer; nothing where the window manager does not offer this.
std::optional<QMargins> expectedFrameExtents(QWidget *window, int timeoutMs);

// Calls `lost` (later, from the event loop) when another X11 client destroys
// the current native window of `window`, as `xdotool windowclose` or a
// window manager's "kill" does; Qt itself does not notice and would keep a
// window that no longer exists. Call after the native window is created.
void watchForForeignDestroy(QWidget *window, std::function<void()> lost);

} // namespace die
