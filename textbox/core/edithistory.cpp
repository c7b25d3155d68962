#include "edithistory.h"

namespace textbox {

void EditHistory::record(qsizetype pos, QString removed, QStringView inserted, bool typing)
{
    TextEdit *last = m_undo.empty() ? nullptr : &m_undo.back();
    // Typing merges into a step only while that keeps within the bound (or
    // weighs no more, typed over a whole text): past it, a step of its own
    // begins, and the oldest go.
    const auto mergedWeight = [&] { return qMax(last->length + inserted.size(), last->text.size()); };
    if (typing && m_lastWasTyping && last && removed.isEmpty() && pos == last->pos + last->length
        && !inserted.startsWith(u' ') && mergedWeight() <= qMax(kCapacity, last->weight())) {
        m_weight -= last->weight();
        last->length += inserted.size();
        m_weight += last->weight();
    } else {
        // Pushed before the redo steps go, so that running out of memory
        // here leaves both stacks as they were.
        m_undo.push_back(TextEdit{pos, inserted.size(), std::move(removed)});
        m_weight += m_undo.back().weight();
        m_lastWasTyping = typing;
    }
    for (const TextEdit &edit : m_redo)
        m_weight -= edit.weight();
    m_redo.clear();
    dropOldest();
}

// The step just recorded stays, however heavy; the box decides which
// steps to record.
void EditHistory::dropOldest()
{
    while (m_weight > kCapacity && m_undo.size() > 1) {
        m_weight -= m_undo.front().weight();
        m_undo.pop_front();
    }
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_weight = 0;
    m_lastWasTyping = false;
}

void EditHistory::undone(QString taken)
{
    swapOver(m_undo, m_redo, std::move(taken));
}

void EditHistory::redone(QString taken)
{
    swapOver(m_redo, m_undo, std::move(taken));
}

// A step's weight is the same on both stacks, so the bound still holds.
void EditHistory::swapOver(std::deque<TextEdit> &from, std::deque<TextEdit> &to, QString taken)
{
    TextEdit edit = std::move(from.back());
    from.pop_back();
    edit.length = edit.text.size();
    edit.text = std::move(taken);
    to.push_back(std::move(edit));
    m_lastWasTyping = false; // typing after an undo or a redo is a step of its own
}

} // namespace textbox
