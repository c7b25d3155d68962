#pragma once

// Asks the X11 window manager for a title bar that shows the caption only.
//
// Qt's Qt::CustomizeWindowHint | Qt::WindowTitleHint becomes _MOTIF_WM_HINTS
// with the functions field alone (move and resize); window managers that
// draw their buttons from the decorations field, or that never take the
// close function away, keep showing minimise, maximise and close. This
// writes both fields: decorations border and title, functions move only.
// It does nothing on platforms other than xcb.

class QWidget;

namespace die {

// Call on a top-level window before it is first shown.
void requestCaptionOnlyTitleBar(QWidget *window);

} // namespace die
