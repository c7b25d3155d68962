#pragma once

// The visual lines of a text wrapped at a width. A greedy word wrap over
// cached character advances decides where each line starts: a line breaks
// after a run of spaces, inside a word only when the word alone is wider
// than the line, and at every line break (CR LF, LF or CR).
//
// Only a coarse index is kept: the first line of every chunk of up to
// kChunkLines lines. Lines inside a chunk are found again by wrapping from
// the chunk's start, and an edit re-wraps from the chunk before it only
// until a line starts where one started before, so appending to a long
// text costs what the tail costs.

#include "glyphadvances.h"

#include <QString>

#include <vector>

namespace die {

struct VisualLine
{
    qsizetype start = 0;  // first character
    qsizetype end = 0;    // end of the characters shown (a line break is not)
    qsizetype next = 0;   // start of the following line
    bool hardBreak = false; // ends at a line break rather than by wrapping
    bool last = false;    // the text's final line
};

class VisualLines
{
public:
    static constexpr qsizetype kChunkLines = 32;

    VisualLines(const QString &text, const GlyphAdvances &advances);

    // Lays the whole text out again for a new width or font.
    void rebuild(qreal width);
    // The text has just had `removed` characters at pos replaced by
    // `inserted` ones.
    void update(qsizetype pos, qsizetype removed, qsizetype inserted);

    qreal width() const { return m_width; }
    qsizetype count() const { return m_count; }
    VisualLine line(qsizetype index) const;
    VisualLine wrapFrom(qsizetype start) const;
    // The line the caret at pos is drawn in, and its index.
    qsizetype indexOf(qsizetype pos) const;
    VisualLine lineAt(qsizetype pos, qsizetype *index = nullptr) const;

private:
    struct Chunk
    {
        qsizetype start;
        qsizetype firstLine;
    };

    std::size_t chunkHolding(qsizetype pos) const;

    const QString &m_text;
    const GlyphAdvances &m_advances;
    qreal m_width = 1;
    std::vector<Chunk> m_chunks;
    qsizetype m_count = 1;
};

} // namespace die
