#pragma once

// The visual lines of a text wrapped at a width. A greedy word wrap over
// cached character advances decides where each line starts: a line breaks
// after a run of spaces, inside a word only when the word alone is wider
// than the line, and at every line break (CR LF, LF or CR).
//
// Only a coarse index is kept: the first line of every chunk of up to
// kChunkLines lines. Lines inside a chunk are found again by wrapping from
// the chunk's start. An edit re-wraps from the chunk before it until a line
// starts where one started before, so appending to a long text costs what
// the tail costs. An edit can also move every later line (a value typed at
// the start of a run-on list shifts each line by one value), or insert
// millions of characters (a many-roll click): the re-wrap then stops
// kEagerLines past the edit's start, and the rest of the text is wrapped
// later, by wrapMore() or when a line there is asked for. Until then the
// line count is an estimate.
//
// Text made of one token over and over needs no later wrap: where every
// token has as many characters (up to kLongestToken), each as wide as the
// same place's in the others (numbers of one length: digits share their
// width), and one space parts it from the next, the wrap from any token
// on is the same as from any other, so the lines after an edit are the old
// ones moved along. A run-on list of numbers is such text, and a number
// typed at the start of a long one would otherwise leave millions of
// characters to wrap again.
// Each chunk knows whether it is such a run, and update() moves the lines
// of a stretch of them without wrapping them.

#include "glyphadvances.h"
#include "textbuffer.h"

#include <QString>

#include <vector>

namespace textbox {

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
    // Lines an edit re-wraps from its start on before leaving the rest for
    // later: more than a window shows.
    static constexpr qsizetype kEagerLines = 4 * kChunkLines;

    VisualLines(const TextBuffer &text, const GlyphAdvances &advances);

    // Lays the whole text out again for a new width or font.
    void rebuild(qreal width);
    // The text has just had `removed` characters at pos replaced by
    // `inserted` ones.
    void update(qsizetype pos, qsizetype removed, qsizetype inserted);
    // Whether every line is wrapped; if not, wraps about `characters` more.
    bool isComplete() const { return m_pending < 0; }
    void wrapMore(qsizetype characters);

    qreal width() const { return m_width; }
    // Exact once complete; until then an estimate, from the wrap so far.
    qsizetype estimatedCount() const;
    // Exact: wraps what is left first.
    qsizetype count() const;
    VisualLine line(qsizetype index) const;
    VisualLine wrapFrom(qsizetype start) const;
    // The line the caret at pos is drawn in, and its index.
    qsizetype indexOf(qsizetype pos) const;
    VisualLine lineAt(qsizetype pos, qsizetype *index = nullptr) const;

    // Characters the last update() wrapped, the measure of what an edit costs.
    qsizetype lastUpdateCost() const { return m_updateCost; }

private:
    static constexpr qsizetype kLongestToken = 8;
    struct Chunk
    {
        qsizetype start;
        qsizetype firstLine;
        // The length of the token its characters repeat, as above, up to
        // the next chunk's start, where the token's characters go on; 0
        // when they are no such run, and for the last chunk. A stretch of
        // chunks that are runs of tokens of one length is so one token
        // throughout.
        qsizetype token = 0;
    };
    // An edit, in the text before and after it.
    struct Edit
    {
        qsizetype pos;
        qsizetype oldEnd; // of the removed characters, before the edit
        qsizetype newEnd; // of the inserted ones, after it
        qsizetype delta;  // characters gained
    };
    // The wrap again after an edit: the chunks it has made, to take the
    // place of the old ones from `first` on, and where it has got to.
    struct Rewrap
    {
        std::size_t first;  // the first old chunk the fresh ones replace
        std::size_t resume; // the old chunk the wrap may meet next
        qsizetype firstStart, firstIndex; // where it began, and that line's index
        qsizetype start, index;           // the next line to wrap, and its index
        qsizetype pastEdit = 0;           // lines wrapped from the edit on
        qsizetype inChunk = 0;            // lines in the last fresh chunk
        std::vector<Chunk> fresh;
    };
    // Why a re-wrap stopped: at the text's end, on a line of the old wrap
    // (a chunk's start or the start of what was left for later), or a
    // screenful past the edit, leaving the rest for later.
    enum class End { Text, OldChunk, OldPending, Later };

    std::size_t chunkHolding(qsizetype pos) const;
    // The length of the token [from, to) repeats, beginning with it, when
    // the same token goes on at `to`; 0 when it is no such run.
    qsizetype tokenOf(qsizetype from, qsizetype to) const;
    // Marks which chunks of [from, to) are runs; each needs its successor.
    void markRuns(std::size_t from, std::size_t to) const;
    // Puts fresh in place of the chunks [from, to).
    void replaceChunks(std::size_t from, std::size_t to, const std::vector<Chunk> &fresh);
    // Wraps one more line of the part left for later.
    void wrapPending() const;

    // The steps of update().
    void updateUnwrapped(qsizetype pos, qsizetype delta);
    Rewrap startRewrap(qsizetype pos) const;
    End rewrap(Rewrap &w, const Edit &edit);
    bool meetsOldWrap(Rewrap &w, const Edit &edit, End *end) const;
    bool moveRun(Rewrap &w, const Edit &edit);
    bool wrapLine(Rewrap &w);
    void joinOldChunks(Rewrap &w, const Edit &edit);
    void estimateLater(const Rewrap &w, const Edit &edit);

    const TextBuffer &m_text;
    const GlyphAdvances &m_advances;
    qreal m_width = 1;
    // Wrapping on demand changes what is known, not what the lines are.
    mutable std::vector<Chunk> m_chunks;
    mutable qsizetype m_count = 1;       // lines, once complete
    mutable qsizetype m_pending = -1;    // start of the first line not yet wrapped, or -1
    mutable qsizetype m_pendingLine = 0; // its index
    mutable qsizetype m_tailLines = 0;   // lines estimated after it
    qsizetype m_updateCost = 0;
};

} // namespace textbox
