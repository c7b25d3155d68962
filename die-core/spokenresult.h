#pragma once

// Tells a screen reader what a click has just done. After a roll the
// keyboard focus is on the window's focus sink, and a screen reader speaks
// a change of the focused control's description; so the result goes there,
// while the sink's caption and accessible name stay "Command1".

#include <QString>

class QWidget;

namespace die {

// `sink` says `result` as its description. The same result twice is
// spoken twice: the description is emptied first, so each call is a change.
void speakResult(QWidget *sink, const QString &result);

} // namespace die
