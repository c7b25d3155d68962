#pragma once

// The undo and redo stacks of a text box's own edits. An edit is a range
// of the text replaced by another; consecutive typed characters merge into
// one edit, so one Undo takes back a typed word, as in other editors.
//
// A step keeps only the characters the box no longer shows: the replaced
// ones while it can be undone, the inserted ones once undone. Undo and Redo
// are then one operation, a swap of the step's characters with the box's.
// The stacks hold at most kCapacity characters together; recording a step
// drops the oldest ones past it. A step heavier than that on its own is
// kept alone, every other step dropped: the box records one only where it
// costs no copy and no more memory than the bound allows (see
// TextBox::keepsStep), and clears the history where it cannot keep a step.

#include <QString>

#include <deque>

namespace textbox {

struct TextEdit
{
    qsizetype pos = 0;    // where the edit is
    qsizetype length = 0; // characters of the box's text the edit covers now
    QString text;         // what swapping the step back puts there instead

    // What the step weighs against the bound: the larger of its two sides,
    // which it keeps in turn.
    qsizetype weight() const { return qMax(length, text.size()); }
};

class EditHistory
{
public:
    static constexpr qsizetype kCapacity = 10'000'000;

    // Whether a step of this weight fits in the bound.
    static bool holds(qsizetype weight) { return weight <= kCapacity; }

    // `removed` was replaced at pos by `inserted`. typing: the edit is
    // typed text, which may merge with the previous one. The step recorded
    // is never dropped for the bound, however heavy.
    void record(qsizetype pos, QString removed, QStringView inserted, bool typing);
    void clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The step Undo (or Redo) would swap back; only while canUndo() (canRedo()).
    const TextEdit &nextUndo() const { return m_undo.back(); }
    const TextEdit &nextRedo() const { return m_redo.back(); }
    // The box has swapped nextUndo() (nextRedo()) back: the characters it
    // took out, `taken`, move with the step to the other stack.
    void undone(QString taken);
    void redone(QString taken);

    // Characters the steps weigh together; more than kCapacity only for a
    // step alone.
    qsizetype weight() const { return m_weight; }
    // That step, on whichever stack it is; only while weight() is more
    // than kCapacity.
    const TextEdit &heavyStep() const { return canUndo() ? nextUndo() : nextRedo(); }

private:
    void swapOver(std::deque<TextEdit> &from, std::deque<TextEdit> &to, QString taken);
    void dropOldest();

    std::deque<TextEdit> m_undo;
    std::deque<TextEdit> m_redo;
    qsizetype m_weight = 0;
    bool m_lastWasTyping = false;
};

} // namespace textbox
