// TextBox: the mouse, selecting with it, and the context menu.

#include "textbox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace textbox {

// ---- the mouse -----------------------------------------------------------

void TextBox::mousePressEvent(QMouseEvent *event)
{
    // Other buttons leave the caret and the selection alone, so a right click can open the menu on
    // what is selected.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_selecting = true;
    // A click picks a new column, so the one kept for Up and Down is dropped.
    m_desiredX = -1;
    moveCursor(positionAt(event->position().toPoint()),
               event->modifiers() & Qt::ShiftModifier);
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging counts only if the press began here and the button is still down; a stray move with
    // m_selecting left set changes nothing.
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_selecting) {
        m_selecting = false;
        // On platforms with a selection clipboard, such as X11, the finished selection is offered
        // for middle-click pasting. A plain click selects nothing and leaves that clipboard as it
        // was.
        if (hasSelection() && QGuiApplication::clipboard()->supportsSelection())
            copyTo(QClipboard::Selection);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Select the run of word characters, spaces or punctuation clicked on.
    const CaretMotion::Run run = m_motion.runAt(positionAt(event->position().toPoint()));
    if (run.from == run.to)
        return;
    // The release after the first click has cleared this flag. Setting it again lets the second
    // release copy the word, and lets a drag go on selecting.
    m_selecting = true;
    setSelection(run.from, run.to);
}

// ---- the context menu ----------------------------------------------------

void TextBox::addContextMenuAction(QAction *action)
{
    // The list holds guarded pointers, so an action deleted elsewhere turns null and is passed
    // over when a menu is built.
    m_extraActions.append(action);
}

// Builds a fresh menu whose enabled states are those of this moment. It is a child of the box, and
// unless the caller deletes it sooner it lives as long as the box.
QMenu *TextBox::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    const auto add = [&](const QString &text, QKeySequence::StandardKey key, const char *name,
                         bool enabled, void (TextBox::*slot)()) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // The text after the tab is shown as the shortcut but binds no key; handleEditKey() does
        // that. Delete passes UnknownKey, whose string is empty, and so gets no tab.
        QAction *action = menu->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool selected = hasSelection();
    add(tr("&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable(), &TextBox::undo);
    add(tr("&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable(), &TextBox::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, "edit-cut", selected, &TextBox::cut);
    add(tr("&Copy"), QKeySequence::Copy, "edit-copy", selected, &TextBox::copy);
    add(tr("&Paste"), QKeySequence::Paste, "edit-paste",
        canPaste(), &TextBox::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, "edit-delete", selected, &TextBox::deleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, "select-all", !m_text.isEmpty(),
        &TextBox::selectAll);

    // The separator waits for the first action still alive, so a list of deleted ones leaves no
    // stray line.
    bool separated = false;
    for (const QPointer<QAction> &action : std::as_const(m_extraActions)) {
        if (!action)
            continue;
        if (!separated)
            menu->addSeparator();
        separated = true;
        menu->addAction(action);
    }
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu key opens it at the caret, a click where the mouse is.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(cursorRect(m_cursor).bottomLeft())
                          : event->globalPos();
    menu->popup(at);
    // The keyboard starts on the first entry that can be chosen, which a
    // screen reader says: a menu that opens is heard, by mouse or by key.
    for (QAction *action : menu->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

} // namespace textbox
