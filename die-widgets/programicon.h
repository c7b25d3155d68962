#pragma once

// The program's window icon: its cube, drawn in the sizes the menu icons
// are installed in and built into the program.
//
// It offers exactly the sizes title bars and task bars show (in device
// pixels, up to twice them on a screen of twice the density): the X11
// platform copies every size an icon has into a property of each window,
// and window managers give up on one as large as the 256-pixel drawing
// makes it. Nothing is looked up or decoded until a size is asked for, so a
// platform that shows no window icons (offscreen, Wayland) never pays for
// the image decoders.

#include <QIcon>

namespace die {

QIcon programIcon(const QString &name);

} // namespace die
