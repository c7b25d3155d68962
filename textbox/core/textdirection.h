#pragma once

// Which way a text's characters read, found by one scan through its code
// points: a surrogate pair is read as the character it stands for, so that
// letters beyond the Basic Multilingual Plane (Phoenician, Adlam) count as
// the right-to-left letters they are; a lone surrogate has no direction,
// as in Qt's layout of a line. The caret's motions ask for a line's first
// strong character, the view whether a line must be laid out by Qt.

#include <QStringView>

namespace textbox {

struct StrongCharacter
{
    qsizetype index = -1; // in the text scanned; -1 when it has none
    bool rightToLeft = false;
};

// A line reads the way its first strong character does, left to right
// when it has none.
StrongCharacter firstStrong(QStringView text);

// Whether text holds a right-to-left letter or starts a right-to-left
// embedding, override or isolate: such a line is drawn reordered, and
// Arabic letters in it joined.
bool holdsRightToLeft(QStringView text);

} // namespace textbox
