#include "edithistory.h"

namespace die {

void EditHistory::record(TextEdit edit, bool typing)
{
    m_redo.clear();
    if (typing && m_lastWasTyping && !m_undo.empty()) {
        TextEdit &last = m_undo.back();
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
    return moveLast(m_undo, m_redo);
}

TextEdit EditHistory::takeRedo()
{
    return moveLast(m_redo, m_undo);
}

TextEdit EditHistory::moveLast(std::vector<TextEdit> &from, std::vector<TextEdit> &to)
{
    TextEdit edit = std::move(from.back());
    from.pop_back();
    to.push_back(edit);
    m_lastWasTyping = false;
    return edit;
}

} // namespace die
