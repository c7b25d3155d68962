#pragma once

// Key shortcuts for the white buttons, which the Tab key never reaches. The
// shortcut clicks the button at once, as the mouse does, without the
// pressed look of an animated click, so nothing on the screen changes but
// what the click itself does; and a screen reader reads it as the button's
// key binding.

#include <QKeySequence>

class QAbstractButton;

namespace die {

void addClickShortcut(QAbstractButton *button, const QKeySequence &keys);

// The shortcuts the windows give their buttons.
inline const QKeySequence kRollKeys{Qt::CTRL | Qt::Key_R};
inline const QKeySequence kClearListKeys{Qt::CTRL | Qt::Key_L};
inline const QKeySequence kExitKeys{Qt::CTRL | Qt::Key_Q};

} // namespace die
