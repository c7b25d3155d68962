#pragma once

// The undo and redo stacks of a text box's own edits. An edit is a range
// of the text replaced by another; consecutive typed characters merge into
// one edit, so one Undo takes back a typed word, as in other editors.

#include <QString>

#include <vector>

namespace die {

struct TextEdit
{
    qsizetype pos = 0;
    QString removed;
    QString inserted;
};

class EditHistory
{
public:
    // typing: the edit is typed text, which may merge with the previous one.
    void record(TextEdit edit, bool typing);
    void clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The edit to take back (apply it in reverse) and to do again.
    TextEdit takeUndo();
    TextEdit takeRedo();

private:
    TextEdit moveLast(std::vector<TextEdit> &from, std::vector<TextEdit> &to);

    std::vector<TextEdit> m_undo;
    std::vector<TextEdit> m_redo;
    bool m_lastWasTyping = false;
};

} // namespace die
