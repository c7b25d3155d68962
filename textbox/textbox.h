#pragma once

// The windows' multi-line text boxes: an ordinary editable box whose lines
// wrap at its width, with a vertical scroll bar, holding one text that the
// program reads whole, replaces whole or extends at its end. A line break
// in the text is CR LF; a lone LF or CR also shows as one.
//
// The box scales with its text: the text is kept in one string with a gap
// at the last edit (see TextBuffer), the wrap is indexed coarsely and an
// edit re-wraps only the lines it moves (see VisualLines), and only the
// visible lines are laid out and painted, so appending, typing anywhere and
// repainting cost the same with 20 million characters in the box as with
// none. The undo history is bounded (see EditHistory); an edit whose step
// it cannot keep is made only once the user has agreed to lose the history.

#include "caretmotion.h"
#include "edithistory.h"
#include "glyphadvances.h"
#include "textbuffer.h"
#include "visuallines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringView>

#include <memory>

class QAction;
class QMenu;
class QTextLayout;

namespace textbox {

class TextBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // The most characters a box holds; growing a text past it fails.
    static constexpr qsizetype kCapacity = 20'000'000;

    explicit TextBox(QWidget *parent = nullptr);

    // The most characters this box holds: kCapacity, or less for a box
    // made smaller through the protected constructor.
    qsizetype capacity() const { return m_capacity; }

    // Why an edit or a copy was refused.
    enum class Refusal {
        Capacity,  // the text would grow past capacity()
        Memory,    // the memory for it could not be had
        Clipboard, // the program that holds the clipboard did not answer
    };

    // Cheap: the string is shared until one side changes it, so a copy
    // kept by the caller makes the box's next edit copy the text once.
    // After typing it closes the gap, moving the characters after it.
    QString text() const { return m_text.toString(); }
    qsizetype length() const { return m_text.size(); }

    // Both throw die::Failure(OutOfStringSpace), leaving the box as it was,
    // when the text would be longer than capacity(), and std::bad_alloc,
    // leaving it as it was too, without the memory for it. Neither moves
    // the caret nor scrolls the view.
    void setText(const QString &text);
    void append(QStringView tail);
    void append(const QString &tail); // the same, without copying `tail` first
    void clear();

    // Shown after the standard entries of the context menu; the caller
    // keeps ownership.
    void addContextMenuAction(QAction *action);
    // The context menu: Undo, Redo, Cut, Copy, Paste, Delete, Select All and
    // the added actions. The caller owns it.
    QMenu *createStandardContextMenu();

    // The caret and the selection, as character positions.
    qsizetype cursorPosition() const { return m_cursor; }
    qsizetype selectionStart() const { return qMin(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return qMax(m_cursor, m_anchor); }
    bool hasSelection() const { return m_cursor != m_anchor; }
    QString selectedText() const;
    void setSelection(qsizetype anchor, qsizetype position);
    void setCursorPosition(qsizetype position) { setSelection(position, position); }

    void selectAll();
    void copy();
    void cut();
    void paste();
    void deleteSelection();
    void undo();
    void redo();
    bool isUndoAvailable() const { return m_history.canUndo(); }
    bool isRedoAvailable() const { return m_history.canRedo(); }

    // The layout, in the viewport's coordinates.
    // Exact: wraps first what an edit left for later.
    qsizetype visualLineCount() const { return m_lines.count(); }
    VisualLine visualLine(qsizetype index) const { return m_lines.line(index); }
    qsizetype firstVisibleLine() const;
    QRect cursorRect(qsizetype position) const;
    qsizetype positionAt(QPoint point) const;
    void ensureVisible(qsizetype position);

signals:
    void textChanged();
    // An edit or a copy by the user was refused and changed nothing: the
    // text would grow past capacity(), the memory for it could not be had,
    // or the program that holds the clipboard did not answer a paste. The
    // box has beeped.
    void editRefused();

protected:
    // A box that holds fewer characters, so that its behaviour at the
    // limit can be tried on short texts.
    TextBox(qsizetype capacity, QWidget *parent);
    // The strings of an edit or a copy longer than `chars` fail to
    // allocate, as they would without the memory for them.
    void setAllocationLimit(qsizetype chars) { m_text.setAllocationLimit(chars); }

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TextBoxAccessible;

    enum class Motion {
        NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine,
        LineStart, LineEnd, DocumentStart, DocumentEnd, NextPage, PreviousPage,
    };
    enum class Origin { Program, User, Typing };

    // Edits and their history (textbox.cpp).
    // Replaces `removed` characters at pos. A program edit throws past the
    // capacity or without the memory; any other is refused and returns
    // false. User and typed edits go into the undo history; one whose step
    // the history cannot keep returns false unless the user agrees to make
    // it without (or `agreed`, asked already).
    bool replace(qsizetype pos, qsizetype removed, const QString &inserted, Origin origin,
                 bool agreed = false);
    bool fits(qsizetype removed, qsizetype inserted) const;
    // Whether the history keeps the step of a user's edit at pos.
    bool keepsStep(qsizetype pos, qsizetype removed, qsizetype inserted) const;
    // Asks the user whether to make an edit that cannot be undone.
    bool agreesToLoseHistory();
    // Lets go of a step heavier than the history's bound once it can no
    // longer be swapped back as it was kept.
    void dropStaleHeavyStep();
    // The text itself, its wrap, the caret and the anchor follow the edit;
    // returns the replaced characters, when keepRemoved or the whole text
    // went. Throws std::bad_alloc, leaving everything as it was, when the
    // memory for the edit cannot be had.
    QString splice(qsizetype pos, qsizetype removed, const QString &inserted, bool keepRemoved);
    // Tells the user that an edit or a copy was refused, and why.
    void refuse(Refusal why);
    // Tells the view, assistive tools and listeners about a spliced edit.
    void announce(qsizetype pos, const QString &removed, const QString &inserted);
    // Undo and Redo: swaps a step of the history back into the text.
    void swapBack(TextEdit step, void (EditHistory::*done)(QString));
    bool userInsert(const QString &text, Origin origin);
    void userRemove(qsizetype from, qsizetype to, bool agreed = false);
    void moveCursor(qsizetype position, bool extend);
    void releaseLater(QString &&old);
    void trimLater();
    // What releaseLater() and trimLater() left for the event loop.
    void releaseNow();
    void notifyAccessibility(qsizetype pos, const QString &removed, const QString &inserted);

    // The clipboard (textboxclipboard.cpp).
    // The selection onto the clipboard; false, refused, without the memory.
    bool copyTo(QClipboard::Mode mode);
    bool canPaste() const;

    // Keys (textboxkeys.cpp).
    bool handleEditKey(QKeyEvent *event);
    void move(Motion motion, bool extend);
    qsizetype target(Motion motion) const;

    // The view (textboxview.cpp).
    void relayout(bool force);
    void updateScrollBar();
    void restartBlink();
    int visibleLines() const;
    qreal wrapWidth() const;
    std::unique_ptr<QTextLayout> layoutOf(const VisualLine &line) const;
    qreal xOf(const VisualLine &line, qsizetype position) const;
    qsizetype caretEnd(const VisualLine &line) const;
    qsizetype positionInLine(const VisualLine &line, qreal x) const;

    qsizetype m_capacity = kCapacity;
    TextBuffer m_text;
    GlyphAdvances m_advances;
    VisualLines m_lines{m_text, m_advances};
    CaretMotion m_motion{m_text};
    EditHistory m_history;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    qreal m_desiredX = -1; // kept while moving up and down
    bool m_caretOn = true;
    bool m_selecting = false;
    QBasicTimer m_blink;
    QString m_released; // a replaced text, freed once the event loop runs
    QBasicTimer m_releaseTimer;
    QBasicTimer m_wrapTimer;
    QList<QPointer<QAction>> m_extraActions;
};

} // namespace textbox
