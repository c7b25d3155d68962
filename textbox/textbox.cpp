// TextBox: construction, the text the program reads and writes, every edit
// into it and its history, the caret and the selection as positions, and
// what assistive tools are told of them. Keys, the mouse, the clipboard and
// the view each have a file of their own.

#include "textbox.h"

#include "accessiblefactory.h"
#include "failure.h"
#include "textboxaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <new>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace textbox {

namespace {

// A text this long is freed, and its pages handed back, once the event
// loop runs: unmapping millions of characters would hold up the repaint.
constexpr qsizetype kLargeText = 1'000'000;

} // namespace

TextBox::TextBox(QWidget *parent) : TextBox(kCapacity, parent) {}

TextBox::TextBox(qsizetype capacity, QWidget *parent)
    : QAbstractScrollArea(parent), m_capacity(qBound<qsizetype>(0, capacity, kCapacity)),
      m_advances(font())
{
    accessibility::provide<TextBox, TextBoxAccessible>();

    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBar();
}

// ---- the program's side --------------------------------------------------

void TextBox::setText(const QString &text)
{
    if (text.size() > m_capacity)
        throw die::Failure(die::Failure::Kind::OutOfStringSpace);
    // A copy of our own, with room to grow: sharing the caller's string
    // would make the next append copy the whole text.
    QString own;
    own.reserve(qMin(m_capacity, text.size() + text.size() / 4));
    own.append(text.constData(), text.size());
    QString old = m_text.toString();
    m_text.assign(std::move(own));
    const int top = verticalScrollBar()->value();
    m_lines.rebuild(wrapWidth());
    m_history.clear();
    m_motion.forgetDirection();
    m_cursor = m_anchor = m_motion.snap(m_cursor);
    updateScrollBar();
    verticalScrollBar()->setValue(top);
    viewport()->update();
    notifyAccessibility(0, old, m_text.toString());
    emit textChanged();
    releaseLater(std::move(old));
}

// Unmapping the pages of a list of millions of characters is slow enough
// to be felt; the event loop does it after the repaint. One text waits at
// a time, so replacing texts in a loop holds no more than one extra.
void TextBox::releaseLater(QString &&old)
{
    if (old.capacity() < kLargeText)
        return;
    m_released = std::move(old);
    trimLater();
}

// The texts of large edits (a paste, its undo step, the clipboard's copy)
// come and go in malloc's heap, which keeps what they free once its
// threshold for mapping blocks of their own has grown past them: resident
// memory would grow with every paste. Trimming hands the free pages back.
void TextBox::trimLater()
{
    if (!m_releaseTimer.isActive())
        m_releaseTimer.start(0, this);
}

void TextBox::releaseNow()
{
    m_releaseTimer.stop();
    m_released = QString();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void TextBox::append(QStringView tail)
{
    if (tail.isEmpty())
        return;
    replace(m_text.size(), 0, tail.toString(), Origin::Program);
}

void TextBox::append(const QString &tail)
{
    if (tail.isEmpty())
        return;
    replace(m_text.size(), 0, tail, Origin::Program);
}

void TextBox::clear()
{
    setText(QString());
}

bool TextBox::fits(qsizetype removed, qsizetype inserted) const
{
    return m_text.size() - removed + inserted <= m_capacity;
}

// A step within the history's bound is kept. So is one heavier that
// replaces the whole text, alone, where one of its sides is within the
// bound: the history is handed the old text and later the new one, never
// a copy, and the box and the history hold no more together than a full
// box and a full history. Select all and Delete a list of any length is so
// undone. Any other step would copy more than the bound allows.
bool TextBox::keepsStep(qsizetype pos, qsizetype removed, qsizetype inserted) const
{
    if (EditHistory::holds(qMax(removed, inserted)))
        return true;
    return pos == 0 && removed == m_text.size() && EditHistory::holds(qMin(removed, inserted));
}

// The heavy step is swapped back as it was kept while what it takes out of
// the box is within the bound or the whole text, and what it puts back
// fits: the program's appends after it can take that away for good.
void TextBox::dropStaleHeavyStep()
{
    if (EditHistory::holds(m_history.weight()))
        return;
    const TextEdit &step = m_history.heavyStep();
    if (!fits(step.length, step.text.size())
        || !(EditHistory::holds(step.length) || step.length == m_text.size()))
        m_history.clear();
}

bool TextBox::agreesToLoseHistory()
{
    QMessageBox question(QMessageBox::Warning, QApplication::applicationDisplayName(),
                         tr("This change is too large to be undone."), QMessageBox::Cancel, this);
    question.setInformativeText(tr("Once it is made, neither it nor the changes before it can be undone."));
    const QPushButton *make = question.addButton(tr("&Make the Change"), QMessageBox::AcceptRole);
    question.setDefaultButton(QMessageBox::Cancel);
    question.exec();
    return question.clickedButton() == make;
}

bool TextBox::replace(qsizetype pos, qsizetype removed, const QString &inserted, Origin origin,
                      bool agreed)
{
    if (!fits(removed, inserted.size())) {
        if (origin == Origin::Program)
            throw die::Failure(die::Failure::Kind::OutOfStringSpace);
        refuse(Refusal::Capacity);
        return false;
    }
    // A step the history cannot keep empties it, and the characters it
    // replaces are never copied for it; the user says first whether to
    // lose the history so.
    const bool recorded = origin != Origin::Program;
    const bool kept = recorded && keepsStep(pos, removed, inserted.size());
    if (recorded && !kept && !agreed && !agreesToLoseHistory())
        return false;
    QString removedText;
    try {
        removedText = splice(pos, removed, inserted, kept || QAccessible::isActive());
    } catch (const std::bad_alloc &) {
        if (origin == Origin::Program)
            throw;
        refuse(Refusal::Memory);
        return false;
    }
    if (kept)
        m_history.record(pos, removedText, inserted, origin == Origin::Typing);
    else if (recorded)
        m_history.clear();
    else
        dropStaleHeavyStep();
    if (removed >= kLargeText || inserted.size() >= kLargeText)
        trimLater();
    updateScrollBar();
    announce(pos, removedText, inserted);
    if (!kept)
        releaseLater(std::move(removedText));
    return true;
}

QString TextBox::splice(qsizetype pos, qsizetype removed, const QString &inserted, bool keepRemoved)
{
    // The one step that may run out of memory; it leaves the text as it was.
    QString removedText = m_text.replace(pos, removed, inserted, m_capacity, keepRemoved);
    m_lines.update(pos, removed, inserted.size());

    // Keep the caret and the anchor on the characters they were at.
    const auto shifted = [&](qsizetype p) {
        if (p <= pos)
            return p;
        if (p >= pos + removed)
            return p + inserted.size() - removed;
        return pos;
    };
    m_cursor = m_motion.snap(shifted(m_cursor));
    m_anchor = m_motion.snap(shifted(m_anchor));
    if (removedText.size() == removed)
        m_motion.followDirection(pos, removedText, inserted);
    else
        m_motion.forgetDirection();
    return removedText;
}

// A refused edit or copy leaves everything as it was; a beep says so, as
// other editors' boxes beep at their limit, and words to a screen reader.
void TextBox::refuse(Refusal why)
{
    QApplication::beep();
    sayRefused(this, why);
    emit editRefused();
}

void TextBox::announce(qsizetype pos, const QString &removed, const QString &inserted)
{
    viewport()->update();
    notifyAccessibility(pos, removed, inserted);
    emit textChanged();
}

// ---- editing by the user -------------------------------------------------

bool TextBox::userInsert(const QString &text, Origin origin)
{
    const qsizetype from = selectionStart();
    if (!replace(from, selectionEnd() - from, text, origin))
        return false;
    moveCursor(from + text.size(), false);
    return true;
}

void TextBox::userRemove(qsizetype from, qsizetype to, bool agreed)
{
    if (from >= to)
        return;
    if (replace(from, to - from, QString(), Origin::User, agreed))
        moveCursor(from, false);
}

QString TextBox::selectedText() const
{
    return m_text.sliced(selectionStart(), selectionEnd() - selectionStart());
}

void TextBox::setSelection(qsizetype anchor, qsizetype position)
{
    m_anchor = m_motion.snap(anchor);
    moveCursor(m_motion.snap(position), true);
}

void TextBox::moveCursor(qsizetype position, bool extend)
{
    const bool hadSelection = hasSelection();
    m_cursor = m_motion.snap(position);
    if (!extend)
        m_anchor = m_cursor;
    ensureVisible(m_cursor);
    restartBlink();
    viewport()->update();

    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent moved(this, int(m_cursor));
    QAccessible::updateAccessibility(&moved);
    if (hadSelection || hasSelection()) {
        QAccessibleTextSelectionEvent selected(this, int(selectionStart()), int(selectionEnd()));
        QAccessible::updateAccessibility(&selected);
    }
}

void TextBox::selectAll()
{
    setSelection(0, m_text.size());
}

void TextBox::deleteSelection()
{
    userRemove(selectionStart(), selectionEnd());
}

// A step that would take the text past the capacity is refused, and the
// text, the caret and both stacks stay as they were.
void TextBox::undo()
{
    if (m_history.canUndo())
        swapBack(m_history.nextUndo(), &EditHistory::undone);
}

void TextBox::redo()
{
    if (m_history.canRedo())
        swapBack(m_history.nextRedo(), &EditHistory::redone);
}

void TextBox::swapBack(TextEdit step, void (EditHistory::*done)(QString))
{
    if (!fits(step.length, step.text.size())) {
        refuse(Refusal::Capacity);
        return;
    }
    QString taken;
    try {
        taken = splice(step.pos, step.length, step.text, true);
    } catch (const std::bad_alloc &) {
        refuse(Refusal::Memory);
        return;
    }
    if (taken.size() >= kLargeText || step.text.size() >= kLargeText)
        trimLater();
    (m_history.*done)(taken);
    dropStaleHeavyStep();
    updateScrollBar();
    moveCursor(step.pos + step.text.size(), false);
    announce(step.pos, taken, step.text);
}

// ---- accessibility -------------------------------------------------------

void TextBox::notifyAccessibility(qsizetype pos, const QString &removed, const QString &inserted)
{
    if (!QAccessible::isActive())
        return;
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, int(pos), removed);
        QAccessible::updateAccessibility(&event);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(this, int(pos), inserted);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace textbox
