#pragma once

// Whether the program that holds the clipboard answers. Under X11 the
// program that copied hands the text over itself when asked, and Qt's
// clipboard waits for it on the interface thread: five seconds a request,
// and a paste makes three, so a program that holds the clipboard but is
// stopped (or hangs) would freeze the window for fifteen seconds, and then
// nothing is pasted. Qt's clipboard has no shorter wait to offer; the box
// asks the owner first, on an X connection of its own, and waits for it no
// longer than `wait`.

#include <QClipboard>

#include <chrono>

namespace textbox {

// True unless the X11 program that holds `mode`'s clipboard leaves a
// request unanswered for `wait`: where the platform is not X11, where this
// program or no program holds it, and where the X server cannot be reached
// from here (Qt's own clipboard then decides).
bool clipboardOwnerAnswers(QClipboard::Mode mode, std::chrono::milliseconds wait);

} // namespace textbox
