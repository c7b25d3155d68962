// TextBox: keys and the input method, and the caret's motions by key. The
// motions through the text alone are CaretMotion's; those by visual line,
// by page and to a wrapped row's end need the layout and are made here.

#include "textbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>

namespace textbox {

namespace {

// Typed text: printable characters only, so Tab, Esc and control keys are
// left to the window.
bool isTypedText(const QString &text)
{
    // Keys that give no text, such as a lone Shift, must be turned away here: the loop would run
    // zero times and report true.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // The test goes by UTF-16 unit, and one hit rejects the whole text. The halves of a
        // surrogate pair count as Other_Surrogate, so an emoji passes, while a zero-width joiner
        // (U+200D) counts as Other_Format and does not.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

// ---- keys ----------------------------------------------------------------

bool TextBox::event(QEvent *event)
{
    // Keep the editing keys from window shortcuts while the box has the
    // focus, as Qt's own text boxes do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad keys carry an extra modifier; without this mask, Enter or an arrow on the keypad
        // would miss the plain-key branch below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
            switch (key->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Delete: case Qt::Key_Home:
            case Qt::Key_End: case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right:
            case Qt::Key_Up: case Qt::Key_Down:
                key->accept();
                break;
            default:
                // Qt numbers its non-character keys from Key_Escape (0x01000000) upwards and gives
                // character keys their Unicode value. So A (0x41) is claimed for typing, while
                // Esc, Tab and the function keys stay free for shortcuts.
                if (key->key() < Qt::Key_Escape)
                    key->accept();
                break;
            }
        } else if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
                   || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)
                   || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll)
                   || key->matches(QKeySequence::MoveToNextWord)
                   || key->matches(QKeySequence::MoveToPreviousWord)
                   || key->matches(QKeySequence::MoveToStartOfDocument)
                   || key->matches(QKeySequence::MoveToEndOfDocument)
                   || key->matches(QKeySequence::SelectNextWord)
                   || key->matches(QKeySequence::SelectPreviousWord)
                   || key->matches(QKeySequence::SelectStartOfDocument)
                   || key->matches(QKeySequence::SelectEndOfDocument)
                   || key->matches(QKeySequence::DeleteStartOfWord)
                   || key->matches(QKeySequence::DeleteEndOfWord)) {
            key->accept();
        }
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary press instead of
        // firing the shortcut, and that press then reaches handleEditKey().
        if (key->isAccepted())
            return true;
    }
    return QAbstractScrollArea::event(event);
}

// Carries out the edit or motion bound to the key and returns true, or returns false having
// changed nothing. Motions are tried first, then commands, and typed text last, so a key that is
// bound to a command never ends up inserted as a character.
bool TextBox::handleEditKey(QKeyEvent *event)
{
    struct Binding
    {
        QKeySequence::StandardKey key;
        Motion motion;
        bool extend;
    };
    // Each motion is listed twice, moving the caret alone or, with extend set, dragging the
    // selection along; a new motion needs both rows and a case in target().
    static constexpr Binding kMotions[] = {
        {QKeySequence::MoveToNextChar, Motion::NextChar, false},
        {QKeySequence::MoveToPreviousChar, Motion::PreviousChar, false},
        {QKeySequence::MoveToNextWord, Motion::NextWord, false},
        {QKeySequence::MoveToPreviousWord, Motion::PreviousWord, false},
        {QKeySequence::MoveToNextLine, Motion::NextLine, false},
        {QKeySequence::MoveToPreviousLine, Motion::PreviousLine, false},
        {QKeySequence::MoveToStartOfLine, Motion::LineStart, false},
        {QKeySequence::MoveToEndOfLine, Motion::LineEnd, false},
        {QKeySequence::MoveToStartOfDocument, Motion::DocumentStart, false},
        {QKeySequence::MoveToEndOfDocument, Motion::DocumentEnd, false},
        {QKeySequence::MoveToNextPage, Motion::NextPage, false},
        {QKeySequence::MoveToPreviousPage, Motion::PreviousPage, false},
        {QKeySequence::SelectNextChar, Motion::NextChar, true},
        {QKeySequence::SelectPreviousChar, Motion::PreviousChar, true},
        {QKeySequence::SelectNextWord, Motion::NextWord, true},
        {QKeySequence::SelectPreviousWord, Motion::PreviousWord, true},
        {QKeySequence::SelectNextLine, Motion::NextLine, true},
        {QKeySequence::SelectPreviousLine, Motion::PreviousLine, true},
        {QKeySequence::SelectStartOfLine, Motion::LineStart, true},
        {QKeySequence::SelectEndOfLine, Motion::LineEnd, true},
        {QKeySequence::SelectStartOfDocument, Motion::DocumentStart, true},
        {QKeySequence::SelectEndOfDocument, Motion::DocumentEnd, true},
        {QKeySequence::SelectNextPage, Motion::NextPage, true},
        {QKeySequence::SelectPreviousPage, Motion::PreviousPage, true},
    };
    for (const Binding &binding : kMotions) {
        // matches() compares with the platform's own bindings, so the keys behind a row differ
        // between systems, and a row without a binding there never matches.
        if (event->matches(binding.key)) {
            move(binding.motion, binding.extend);
            return true;
        }
    }

    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        // With a selection, the delete keys remove just that and leave the neighbouring word or
        // character alone. Ranges are passed lower end first, so backward deletes have the caret
        // as their second argument.
        hasSelection() ? deleteSelection() : userRemove(m_motion.previousWord(m_cursor), m_cursor);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        hasSelection() ? deleteSelection() : userRemove(m_cursor, m_motion.nextWord(m_cursor));
    } else if (event->matches(QKeySequence::Delete)) {
        // Delete takes a whole cluster, Backspace one character of it.
        hasSelection() ? deleteSelection() : userRemove(m_cursor, m_motion.nextCluster(m_cursor));
    } else if (event->key() == Qt::Key_Backspace
               && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // Backspace is tested by key code so that Shift+Backspace works too. With Ctrl or Alt held
        // it falls through, unless DeleteStartOfWord above has already taken it.
        hasSelection() ? deleteSelection() : userRemove(m_motion.previousPos(m_cursor), m_cursor);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
               && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // Enter needs its own branch because its text is a control character, which isTypedText()
        // rejects. The break goes in as two characters, CR and LF, and not under Origin::Typing as
        // typed letters do.
        userInsert(QStringLiteral("\r\n"), Origin::User);
    } else if (isTypedText(event->text())
               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Ctrl and Meta combinations left unbound are not typed, so they can still serve the
        // window. Shift and Alt do not bar text.
        userInsert(event->text(), Origin::Typing);
    } else {
        return false;
    }
    return true;
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (handleEditKey(event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// ---- the input method ----------------------------------------------------

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // While a composition is still in progress the commit string is empty, and the text stays
    // unchanged. Committed text does not pass through isTypedText().
    if (!event->commitString().isEmpty())
        userInsert(event->commitString(), Origin::Typing);
    event->accept();
}

// Positions are given relative to the line's start, to agree with the surrounding text. For a line
// from 120 to 160 with the caret at 130 and the anchor at 90, the caret is reported as 10 and the
// anchor, held to the line, as 0.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see the caret's visual line, never the whole text.
    const VisualLine line = m_lines.lineAt(m_cursor);
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return cursorRect(m_cursor);
    case Qt::ImFont: return font();
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImSurroundingText: return m_text.sliced(line.start, line.end - line.start);
    case Qt::ImCursorPosition: return int(m_cursor - line.start);
    case Qt::ImAnchorPosition:
        return int(qBound(line.start, m_anchor, line.end) - line.start);
    case Qt::ImCurrentSelection: return selectedText();
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- motions -------------------------------------------------------------

qsizetype TextBox::target(Motion motion) const
{
    // Works out where a motion leads from m_cursor without changing anything; move() does the
    // scrolling and stores the new state.
    qsizetype index = 0;
    const VisualLine line = m_lines.lineAt(m_cursor, &index);
    // A negative m_desiredX means no column is being kept, and the caret's own x serves.
    const qreal x = m_desiredX >= 0 ? m_desiredX : xOf(line, m_cursor);
    const auto lineAtIndex = [&](qsizetype i) {
        const VisualLine to = m_lines.line(i);
        // Say the line covers 40 to 60, broken inside a word, and x lies past its right edge: this
        // gives 60, which is already the next line's start, so the caret is put one character
        // back.
        const qsizetype p = positionInLine(to, x);
        // The break of a line wrapped inside a word is the next line's
        // start: a move up or down stays on the line it goes to.
        return p == to.next && !to.last ? m_motion.previousPos(p) : p;
    };
    switch (motion) {
    case Motion::NextChar: return m_motion.nextCluster(m_cursor);
    case Motion::PreviousChar: return m_motion.previousCluster(m_cursor);
    case Motion::NextWord: return m_motion.nextWord(m_cursor);
    case Motion::PreviousWord: return m_motion.previousWord(m_cursor);
    case Motion::NextLine: return line.last ? m_cursor : lineAtIndex(index + 1);
    case Motion::PreviousLine: return index > 0 ? lineAtIndex(index - 1) : m_cursor;
    case Motion::LineStart: return line.start;
    // For a wrapped line from 0 to 12 whose last character is a space, End goes to 11, before that
    // space.
    case Motion::LineEnd: return caretEnd(line);
    case Motion::DocumentStart: return 0;
    case Motion::DocumentEnd: return m_text.size();
    case Motion::NextPage: return lineAtIndex(index + visibleLines());
    case Motion::PreviousPage: return lineAtIndex(index - visibleLines());
    }
    return m_cursor;
}

void TextBox::move(Motion motion, bool extend)
{
    // Left and Right, by character or by word, go the way a right-to-left
    // line reads.
    if (m_motion.isRightToLeftAt(m_cursor)) {
        // The swap has to come before target() and the collapse below, since both go by the
        // motion's final direction. In right-to-left text the Right key thus becomes PreviousChar
        // and collapses a selection to its start.
        switch (motion) {
        case Motion::NextChar: motion = Motion::PreviousChar; break;
        case Motion::PreviousChar: motion = Motion::NextChar; break;
        case Motion::NextWord: motion = Motion::PreviousWord; break;
        case Motion::PreviousWord: motion = Motion::NextWord; break;
        default: break;
        }
    }
    const bool vertical = motion == Motion::NextLine || motion == Motion::PreviousLine
                          || motion == Motion::NextPage || motion == Motion::PreviousPage;
    // The column is taken once, at the first vertical step. Going down from x 300 through a line
    // only 80 wide therefore returns to 300 on the next long line.
    if (vertical && m_desiredX < 0)
        m_desiredX = xOf(m_lines.lineAt(m_cursor), m_cursor);

    qsizetype to = target(motion);
    // An arrow without Shift collapses a selection to the side it points to.
    if (!extend && hasSelection() && motion == Motion::NextChar)
        to = selectionEnd();
    else if (!extend && hasSelection() && motion == Motion::PreviousChar)
        to = selectionStart();

    // The view scrolls by as many lines as the caret moves, which keeps the caret on its row of
    // the screen. The bar holds its value within its range, so near either end the view moves
    // less.
    QScrollBar *bar = verticalScrollBar();
    if (motion == Motion::NextPage)
        bar->setValue(bar->value() + visibleLines());
    else if (motion == Motion::PreviousPage)
        bar->setValue(bar->value() - visibleLines());

    // Kept in a local so that the column survives whatever moveCursor() does to m_desiredX. Any
    // motion that is not vertical drops it.
    const qreal desiredX = m_desiredX;
    moveCursor(to, extend);
    m_desiredX = vertical ? desiredX : -1;
}

} // namespace textbox
