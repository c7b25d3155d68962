#pragma once

// Tells a screen reader, once, what a click has just done. The window's
// focus sink, which holds the focus after a roll, is named after the last
// result (its caption stays "Command1"). Where the click moved the focus to
// the sink, a screen reader speaks the sink, and so the result, as the
// focus arrives. Where the sink had the focus already, a notification that
// lives inside it, beyond the window's edge and never seen, shows again
// with the result, and screen readers speak a notification as it shows.
// (Qt 6.4 has no announcement event, and its AT-SPI bridge sends a name
// change without the new text, which Orca cannot speak.)

#include <QString>

class QWidget;

namespace die {

// Gives `sink` its notification, hidden until the first result, and
// `initialName` as its name until then.
void addResultNotice(QWidget *sink, const QString &initialName);

// Tells `result` through `sink`, which addResultNotice() has equipped. The
// same result twice is told twice.
void speakResult(QWidget *sink, const QString &result);

} // namespace die
