#pragma once

// Tells a screen reader what a click has just done. A notification that
// lives inside the window's focus sink, beyond the window's edge and never
// seen, shows again with the result each time, and screen readers speak a
// notification as it shows. (Qt 6.4 has no announcement event, and its
// AT-SPI bridge sends a name or description change without the new text,
// which Orca cannot speak.) The sink, which holds the focus after a roll,
// also takes the result as its description, read when the user comes back
// to it; its caption and accessible name stay "Command1".

#include <QString>

class QWidget;

namespace die {

// Gives `sink` its notification, hidden until the first result.
void addResultNotice(QWidget *sink);

// Tells `result` through `sink`, which addResultNotice() has equipped. The
// same result twice is told twice.
void speakResult(QWidget *sink, const QString &result);

} // namespace die
