/*
 * Keeps undone and redoable text edits on two stacks: taking an edit from one puts a copy on the
 * other, and recording a new edit empties redo.
 */
#include "edithistory.h"

namespace die {

void EditHistory::record(TextEdit edit, bool typing)
{
    m_redo.clear();
    if (typing && m_lastWasTyping && !m_undo.empty()) {
        TextEdit &last = m_undo.back();
        // Typing at 5 joins an edit that inserted "abc" at 2, as 2 + 3 = 5; a leading space starts
        // a new undo step.
        if (edit.removed.isEmpty() && edit.pos == last.pos + last.inserted.size()
            && !edit.inserted.startsWith(QLatin1Char(' '))) {
            last.inserted += edit.inserted;
            return;
        }
    }
    m_undo.push_back(std::move(edit));
    m_lastWasTyping = typing;
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_lastWasTyping = false;
}

TextEdit EditHistory::takeUndo()
{
    // The undo stack must not be empty here.
    TextEdit edit = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(edit);
    m_lastWasTyping = false;
    return edit;
}

TextEdit EditHistory::takeRedo()
{
    TextEdit edit = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(edit);
    m_lastWasTyping = false;
    return edit;
}

} // namespace die
