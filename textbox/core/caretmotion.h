#pragma once

// Where a caret goes in a text box's text without its layout: by code point
// (a CR LF is one), by grapheme cluster (a line break is one of its own), by
// word, and which way the line reads. Motions by visual line, by page and
// along wrapped rows need the wrap and the font; the box does those.
//
// A line reads right to left when its first strong character does, as in
// Qt's own boxes; one without any reads left to right. The answer for the
// line last asked about is kept, and the box reports each edit to it
// (followDirection), so that typing at the start of a long line costs no
// search of the line.

#include "textbuffer.h"

#include <QChar>

namespace textbox {

class CaretMotion
{
public:
    explicit CaretMotion(const TextBuffer &text) : m_text(text) {}

    static bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }
    static bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c.isMark() || c == u'_' || c.isSurrogate();
    }

    // Code points; a CR LF counts as one.
    qsizetype nextPos(qsizetype p) const;
    qsizetype previousPos(qsizetype p) const;
    // p within the text, and never inside a CR LF or a surrogate pair.
    qsizetype snap(qsizetype p) const;

    qsizetype nextCluster(qsizetype p) const;
    qsizetype previousCluster(qsizetype p) const;

    // A word's end with the spaces after it; a run of punctuation is a word.
    qsizetype nextWord(qsizetype p) const;
    qsizetype previousWord(qsizetype p) const;

    // The run of word characters, spaces or punctuation at p, or the one
    // that ends there when p is at a line's end; empty on an empty line.
    struct Run
    {
        qsizetype from = 0;
        qsizetype to = 0;
    };
    Run runAt(qsizetype p) const;

    bool isRightToLeftAt(qsizetype p) const;
    // After the text's characters at pos were replaced: `removed` are the
    // characters that went, all of them.
    void followDirection(qsizetype pos, const QString &removed, const QString &inserted);
    // After an edit whose removed characters are not known.
    void forgetDirection() { m_direction = {}; }

private:
    qsizetype clusterSearchStart(qsizetype p) const;

    const TextBuffer &m_text;
    // The direction of the line last asked about: [start, end) and its
    // first strong character, or start -1 when unknown.
    struct Direction
    {
        qsizetype start = -1;
        qsizetype end = 0;
        qsizetype strong = -1;
        bool rightToLeft = false;
    };
    mutable Direction m_direction;
};

} // namespace textbox
