#include "textboxaccessible.h"

#include "spokennotice.h"
#include "textbox.h"

#include <QAccessible>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace textbox {

void sayRefused(TextBox *box, TextBox::Refusal why)
{
    const auto name = QStringLiteral("refusalNotice");
    auto *notice = box->findChild<accessibility::SpokenNotice *>(name, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new accessibility::SpokenNotice(box);
        notice->setObjectName(name);
    }
    switch (why) {
    case TextBox::Refusal::Capacity:
        notice->say(TextBox::tr("Refused: the box is full"));
        break;
    case TextBox::Refusal::Memory:
        notice->say(TextBox::tr("Refused: out of memory"));
        break;
    case TextBox::Refusal::Clipboard:
        notice->say(TextBox::tr("Refused: the clipboard's program does not answer"));
        break;
    }
}

TextBoxAccessible::TextBoxAccessible(TextBox *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

TextBox *TextBoxAccessible::box() const
{
    return static_cast<TextBox *>(widget());
}

void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface base sits at its own address within the object, so the cast to the exact base
    // must come before the conversion to void *; a plain `this` would give the caller the wrong
    // vtable.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(t);
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelection()) {
        *startOffset = int(box()->selectionStart());
        *endOffset = int(box()->selectionEnd());
    }
}

int TextBoxAccessible::selectionCount() const
{
    return box()->hasSelection() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has a single selection, so adding one replaces it.
    box()->setSelection(startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    // Puts the anchor on the caret, which empties the selection without moving the caret.
    if (selectionIndex == 0)
        box()->setCursorPosition(box()->cursorPosition());
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return int(box()->cursorPosition());
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype n = box()->length();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, n);
    // The lower bound is `from`, so a reversed range comes out empty, not negative: in 10
    // characters, (8, 3) gives 8 to 8 and (-2, 50) gives 0 to 10.
    const qsizetype to = std::clamp<qsizetype>(endOffset, from, n);
    return box()->m_text.sliced(from, to - from);
}

int TextBoxAccessible::characterCount() const
{
    return int(box()->length());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    TextBox *b = box();
    const qsizetype from = std::clamp<qsizetype>(offset, 0, b->length());
    QRect rect = b->cursorRect(from);
    // A character reaches to the caret place after it. With carets at x 40 and 48 the right edge
    // is 47, as QRect counts it inclusively, making the width 8. When the next place is on another
    // row, the caret's own rectangle stands.
    const QRect next = b->cursorRect(b->m_motion.nextPos(from));
    if (next.top() == rect.top())
        rect.setRight(qMax(rect.left(), next.left() - 1));
    return QRect(b->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    TextBox *b = box();
    const QPoint local = b->viewport()->mapFromGlobal(point);
    if (!b->viewport()->rect().contains(local))
        return -1;
    return int(b->positionAt(local));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The start comes last, so it is what stays in view when the range is too large to show whole.
    box()->ensureVisible(endIndex);
    box()->ensureVisible(startIndex);
}

QString TextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of uniform attributes: the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString TextBoxAccessible::row(int offset, int step, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const TextBox *b = box();
    // An offset equal to the length is valid: it is the caret's place after the last character, in
    // the last row.
    if (offset < 0 || offset > b->length())
        return QString();
    // The last row whose start is not beyond the offset holds it.
    qsizetype low = 0;
    // Counting first completes any wrapping left for later, so the search runs over settled rows.
    qsizetype high = b->visualLineCount() - 1;
    while (low < high) {
        // Rounds up so that the range always shrinks: with low 3 and high 4, rounding down would
        // give 3 and `low = middle` would loop forever.
        const qsizetype middle = low + (high - low + 1) / 2;
        if (b->visualLine(middle).start <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const qsizetype index = low + step;
    if (index < 0 || index >= b->visualLineCount())
        return QString();
    const VisualLine line = b->visualLine(index);
    const qsizetype end = line.last ? b->length() : line.next;
    *startOffset = int(line.start);
    *endOffset = int(end);
    return b->m_text.sliced(line.start, end - line.start);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    // Only line boundaries depend on the wrap; Qt's own implementation finds the others.
    if (boundaryType == QAccessible::LineBoundary)
        return row(offset, -1, startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return row(offset, 1, startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return row(offset, 0, startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TextBoxAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    TextBox *b = box();
    // userInsert() takes no range and replaces the selection, so the range has to be selected
    // first. As a user edit it can be undone, and one past the capacity is refused where a program
    // edit would throw.
    b->setSelection(startOffset, endOffset);
    b->userInsert(text, TextBox::Origin::User);
}

} // namespace textbox
