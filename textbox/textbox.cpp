#include "textbox.h"

#include "failure.h"
#include "textboxaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimerEvent>

#include <cmath>
#include <memory>
#include <new>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace textbox {

namespace {

// Space between the frame and the text, as in Qt's own text boxes.
constexpr int kMargin = 4;

// A text this long is freed, and its pages handed back, once the event
// loop runs: unmapping millions of characters would hold up the repaint.
constexpr qsizetype kLargeText = 1'000'000;

// Whether text holds a right-to-left character: a line with one is drawn
// reordered, and Arabic letters in it joined, so where a character stands
// is Qt's layout's to say, not the sum of the advances before it.
bool hasRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i].unicode(), text[++i].unicode());
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The clipboard's bytes for text: UTF-8 with the platform's line breaks
// (the box holds CR LF), a lone surrogate as U+FFFD, as Qt would write
// them. Written into out when given; returns their count either way.
qsizetype toClipboard(QStringView text, char *out)
{
    qsizetype n = 0;
    const auto put = [&](char32_t byte) {
        if (out)
            out[n] = char(byte);
        ++n;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
#ifndef Q_OS_WIN
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            continue;
#endif
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6);
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | c >> 12);
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | c >> 18);
            put(0x80 | (c >> 12 & 0x3F));
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return n;
}

// What the clipboard's text becomes in the box: CR LF for each line break,
// no noncharacters. Measured first, so that a text too long for the box is
// refused before anything is allocated for it.
struct ClipboardText
{
    qsizetype length = 0;
    bool changed = false; // differs from the clipboard's text
};

// Counts without a branch per character: the text may be a hundred
// million characters long, only to be refused.
ClipboardText measureClipboard(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype breaks = 0;  // CRs and LFs
    qsizetype pairs = 0;   // CR LFs, which stay as they are
    qsizetype dropped = 0; // noncharacters
    const auto count = [&](char16_t c, char16_t after) {
        breaks += int(c == u'\r') + int(c == u'\n');
        pairs += int(c == u'\r') & int(after == u'\n');
        dropped += int(c >= 0xFDD0) & (int(c <= 0xFDEF) | int(c >= 0xFFFE));
    };
    for (qsizetype i = 0; i + 1 < n; ++i)
        count(p[i], p[i + 1]);
    if (n > 0)
        count(p[n - 1], u'\0');
    const qsizetype grown = breaks - 2 * pairs; // lone CRs and LFs, each to become CR LF
    return {n + grown - dropped, grown + dropped > 0};
}

// One pass into a string of the measured length.
QString fromClipboard(QStringView text, QString result)
{
    QChar *out = result.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            *out++ = u'\r';
            *out++ = u'\n';
        } else if (c == u'\t' || !c.isNonCharacter()) {
            *out++ = c;
        }
    }
    Q_ASSERT(out == result.constData() + result.size());
    return result;
}

// Typed text: printable characters only, so Tab, Esc and control keys are
// left to the window.
bool isTypedText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

TextBox::TextBox(QWidget *parent) : TextBox(kCapacity, parent) {}

TextBox::TextBox(qsizetype capacity, QWidget *parent)
    : QAbstractScrollArea(parent), m_capacity(qBound<qsizetype>(0, capacity, kCapacity)),
      m_advances(font())
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&TextBoxAccessible::create);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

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

bool TextBox::replace(qsizetype pos, qsizetype removed, const QString &inserted, Origin origin)
{
    if (!fits(removed, inserted.size())) {
        if (origin == Origin::Program)
            throw die::Failure(die::Failure::Kind::OutOfStringSpace);
        refuse();
        return false;
    }
    // A step too large for the history empties it, and the characters it
    // replaces are never copied for it.
    const bool recorded = origin != Origin::Program;
    const bool kept = recorded && EditHistory::holds(qMax(removed, inserted.size()));
    QString removedText;
    try {
        removedText = splice(pos, removed, inserted, kept || QAccessible::isActive());
    } catch (const std::bad_alloc &) {
        if (origin == Origin::Program)
            throw;
        refuse();
        return false;
    }
    if (kept)
        m_history.record(pos, removedText, inserted, origin == Origin::Typing);
    else if (recorded)
        m_history.clear();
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
// other editors' boxes beep at their limit.
void TextBox::refuse()
{
    QApplication::beep();
    emit editRefused();
}

void TextBox::announce(qsizetype pos, const QString &removed, const QString &inserted)
{
    viewport()->update();
    notifyAccessibility(pos, removed, inserted);
    emit textChanged();
}

void TextBox::addContextMenuAction(QAction *action)
{
    m_extraActions.append(action);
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

void TextBox::userRemove(qsizetype from, qsizetype to)
{
    if (from >= to)
        return;
    if (replace(from, to - from, QString(), Origin::User))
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

void TextBox::selectAll()
{
    setSelection(0, m_text.size());
}

void TextBox::copy()
{
    if (hasSelection())
        copyTo(QClipboard::Clipboard);
}

// The clipboard gets the bytes it hands other programs, made here, where
// running out of memory refuses the copy: left to Qt's X11 clipboard, the
// conversion would run when another program asks, in the event loop, where
// a failure ends the program.
bool TextBox::copyTo(QClipboard::Mode mode)
{
    try {
        const QStringView selected = m_text.view(selectionStart(), selectionEnd());
        QByteArray bytes = m_text.allocateBytes(toClipboard(selected, nullptr));
        toClipboard(selected, bytes.data());
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QStringLiteral("text/plain"), bytes);
        QGuiApplication::clipboard()->setMimeData(mime.release(), mode);
        return true;
    } catch (const std::bad_alloc &) {
        refuse();
        return false;
    }
}

void TextBox::cut()
{
    if (hasSelection() && copyTo(QClipboard::Clipboard))
        deleteSelection();
}

void TextBox::paste()
{
    try {
        const QString clipboard = QGuiApplication::clipboard()->text();
        const ClipboardText measured = measureClipboard(clipboard);
        if (measured.length == 0 && !hasSelection())
            return;
        if (!fits(selectionEnd() - selectionStart(), measured.length)) {
            refuse();
            return;
        }
        userInsert(measured.changed ? fromClipboard(clipboard, m_text.allocate(measured.length)) : clipboard,
                   Origin::User);
    } catch (const std::bad_alloc &) {
        // Qt's clipboard or the conversion ran out: the box is untouched.
        refuse();
    }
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
        refuse();
        return;
    }
    QString taken;
    try {
        taken = splice(step.pos, step.length, step.text, true);
    } catch (const std::bad_alloc &) {
        refuse();
        return;
    }
    if (taken.size() >= kLargeText || step.text.size() >= kLargeText)
        trimLater();
    (m_history.*done)(taken);
    updateScrollBar();
    moveCursor(step.pos + step.text.size(), false);
    announce(step.pos, taken, step.text);
}

// ---- layout --------------------------------------------------------------

qreal TextBox::wrapWidth() const
{
    return qMax(1, viewport()->width() - 2 * kMargin);
}

int TextBox::visibleLines() const
{
    return qMax(1, (viewport()->height() - kMargin) / m_advances.lineHeight());
}

qsizetype TextBox::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TextBox::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const int visible = visibleLines();
    bar->setPageStep(visible);
    bar->setRange(0, int(qMax<qsizetype>(0, m_lines.estimatedCount() - visible)));
    // What an edit left unwrapped is wrapped while the program is idle.
    if (!m_lines.isComplete() && !m_wrapTimer.isActive())
        m_wrapTimer.start(0, this);
}

void TextBox::relayout(bool force)
{
    const qreal width = wrapWidth();
    if (force || width != m_lines.width()) {
        // Keep the first visible character at the top.
        const qsizetype topPos = m_lines.line(firstVisibleLine()).start;
        m_lines.rebuild(width);
        updateScrollBar();
        verticalScrollBar()->setValue(int(m_lines.indexOf(topPos)));
    } else {
        updateScrollBar();
    }
    viewport()->update();
}

std::unique_ptr<QTextLayout> TextBox::layoutOf(const VisualLine &line) const
{
    if (!hasRightToLeft(m_text.view(line.start, line.end)))
        return nullptr;
    auto layout = std::make_unique<QTextLayout>(m_text.sliced(line.start, line.end - line.start), m_advances.font());
    // In the paragraph's own direction, as the stock box orders it, but
    // from the left edge like every other line.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(m_motion.isRightToLeftAt(line.start) ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine row = layout->createLine();
    row.setLineWidth(wrapWidth());
    row.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

qreal TextBox::xOf(const VisualLine &line, qsizetype position) const
{
    if (const auto layout = layoutOf(line))
        return layout->lineAt(0).cursorToX(int(qBound(line.start, position, line.end) - line.start));
    const QStringView text = m_text.view(line.start, line.end);
    qreal x = 0;
    for (qsizetype i = 0; i < position - line.start && i < text.size(); ++i)
        x += m_advances.at(text, i);
    return x;
}

// Where End puts the caret: before the space a wrapped line hangs, as in
// the stock box. A line broken inside a word hangs none, and End goes to
// the break after its last letter, which is also where the next line
// starts.
qsizetype TextBox::caretEnd(const VisualLine &line) const
{
    if (line.hardBreak || line.last || line.end <= line.start)
        return line.end;
    const qsizetype space = m_motion.previousPos(line.end);
    return m_text[space] == u' ' ? space : line.end;
}

qsizetype TextBox::positionInLine(const VisualLine &line, qreal x) const
{
    const qsizetype end = caretEnd(line);
    if (const auto layout = layoutOf(line))
        return qMin(end, line.start + layout->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters));
    qreal left = 0;
    for (qsizetype p = line.start; p < end;) {
        const qsizetype q = qMin(end, m_motion.nextCluster(p));
        qreal advance = 0;
        const QStringView text = m_text.view(p, q);
        for (qsizetype i = 0; i < text.size(); ++i)
            advance += m_advances.at(text, i);
        if (x < left + advance / 2)
            return p;
        left += advance;
        p = q;
    }
    return end;
}

QRect TextBox::cursorRect(qsizetype position) const
{
    qsizetype index = 0;
    const VisualLine line = m_lines.lineAt(position, &index);
    const int lineHeight = m_advances.lineHeight();
    const int x = kMargin + int(std::floor(xOf(line, position)));
    const int y = kMargin + int(index - firstVisibleLine()) * lineHeight;
    return QRect(x, y, 1, lineHeight);
}

qsizetype TextBox::positionAt(QPoint point) const
{
    const qsizetype row = qsizetype(std::floor(qreal(point.y() - kMargin) / m_advances.lineHeight()));
    return positionInLine(m_lines.line(firstVisibleLine() + row), point.x() - kMargin);
}

void TextBox::ensureVisible(qsizetype position)
{
    const qsizetype index = m_lines.indexOf(position);
    QScrollBar *bar = verticalScrollBar();
    if (index < bar->value())
        bar->setValue(int(index));
    else if (index >= bar->value() + visibleLines())
        bar->setValue(int(index - visibleLines() + 1));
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

qsizetype TextBox::target(Motion motion) const
{
    qsizetype index = 0;
    const VisualLine line = m_lines.lineAt(m_cursor, &index);
    const qreal x = m_desiredX >= 0 ? m_desiredX : xOf(line, m_cursor);
    const auto lineAtIndex = [&](qsizetype i) {
        const VisualLine to = m_lines.line(i);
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
    if (vertical && m_desiredX < 0)
        m_desiredX = xOf(m_lines.lineAt(m_cursor), m_cursor);

    qsizetype to = target(motion);
    // An arrow without Shift collapses a selection to the side it points to.
    if (!extend && hasSelection() && motion == Motion::NextChar)
        to = selectionEnd();
    else if (!extend && hasSelection() && motion == Motion::PreviousChar)
        to = selectionStart();

    QScrollBar *bar = verticalScrollBar();
    if (motion == Motion::NextPage)
        bar->setValue(bar->value() + visibleLines());
    else if (motion == Motion::PreviousPage)
        bar->setValue(bar->value() - visibleLines());

    const qreal desiredX = m_desiredX;
    moveCursor(to, extend);
    m_desiredX = vertical ? desiredX : -1;
}

// ---- painting ------------------------------------------------------------

void TextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(m_advances.font());
    const QPalette &pal = palette();
    const int lineHeight = m_advances.lineHeight();
    const qreal ascent = m_advances.ascent();
    const int bottom = viewport()->height();
    const qsizetype selFrom = selectionStart();
    const qsizetype selTo = selectionEnd();
    const qsizetype top = firstVisibleLine();
    const bool showCaret = hasFocus() && m_caretOn;
    const qsizetype caretLine = showCaret ? m_lines.indexOf(m_cursor) : -1;

    VisualLine line = m_lines.line(top);
    for (qsizetype index = top, y = kMargin; y < bottom; ++index, y += lineHeight) {
        const qsizetype from = qMax(selFrom, line.start);
        const qsizetype to = qMin(selTo, line.next);
        painter.setPen(pal.color(QPalette::Text));
        if (const auto layout = layoutOf(line)) {
            // A right-to-left run's selection may fall apart in pieces:
            // the layout draws it.
            QList<QTextLayout::FormatRange> selections;
            if (from < qMin(to, line.end)) {
                QTextLayout::FormatRange selected;
                selected.start = int(from - line.start);
                selected.length = int(qMin(to, line.end) - from);
                selected.format.setBackground(pal.brush(QPalette::Highlight));
                selected.format.setForeground(pal.brush(QPalette::HighlightedText));
                selections.append(selected);
            }
            if (from < to && to > line.end) { // the line break is selected: show it as a space
                const qreal right = kMargin + layout->lineAt(0).naturalTextWidth();
                painter.fillRect(QRectF(right, y, m_advances.at(u" ", 0), lineHeight), pal.color(QPalette::Highlight));
            }
            layout->draw(&painter, QPointF(kMargin, y), selections);
        } else if (from < to) {
            const QString shown = m_text.sliced(line.start, line.end - line.start);
            const QPointF baseline(kMargin, y + ascent);
            qreal left = kMargin + xOf(line, from);
            qreal right = kMargin + xOf(line, to);
            if (to > line.end) // the line break is selected: show it as a space
                right += m_advances.at(u" ", 0);
            const QRectF band(left, y, right - left, lineHeight);
            painter.fillRect(band, pal.color(QPalette::Highlight));
            painter.drawText(baseline, shown);
            painter.save();
            painter.setClipRect(band);
            painter.setPen(pal.color(QPalette::HighlightedText));
            painter.drawText(baseline, shown);
            painter.restore();
        } else if (line.end > line.start) {
            painter.drawText(QPointF(kMargin, y + ascent), m_text.sliced(line.start, line.end - line.start));
        }
        if (index == caretLine) {
            const qreal x = kMargin + xOf(line, m_cursor);
            painter.fillRect(QRectF(std::floor(x), y, 1, lineHeight), pal.color(QPalette::Text));
        }
        if (line.last)
            break;
        line = m_lines.wrapFrom(line.next);
    }
}

void TextBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout(false);
}

void TextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_advances.setFont(font());
        relayout(true);
    }
}

// ---- the caret -----------------------------------------------------------

void TextBox::restartBlink()
{
    m_caretOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void TextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_wrapTimer.timerId()) {
        // A slice of wrapping at a time, so keys and clicks go on being taken.
        constexpr qsizetype kWrapSlice = 500'000;
        m_lines.wrapMore(kWrapSlice);
        if (m_lines.isComplete())
            m_wrapTimer.stop();
        updateScrollBar();
        return;
    }
    if (event->timerId() == m_releaseTimer.timerId()) {
        m_releaseTimer.stop();
        m_released = QString();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        return;
    }
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    viewport()->update(cursorRect(m_cursor).adjusted(-1, 0, 1, 0));
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretOn = false;
    viewport()->update();
}

// ---- keys ----------------------------------------------------------------

bool TextBox::event(QEvent *event)
{
    // Keep the editing keys from window shortcuts while the box has the
    // focus, as Qt's own text boxes do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
            switch (key->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Delete: case Qt::Key_Home:
            case Qt::Key_End: case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right:
            case Qt::Key_Up: case Qt::Key_Down:
                key->accept();
                break;
            default:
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
        if (key->isAccepted())
            return true;
    }
    return QAbstractScrollArea::event(event);
}

bool TextBox::handleEditKey(QKeyEvent *event)
{
    struct Binding
    {
        QKeySequence::StandardKey key;
        Motion motion;
        bool extend;
    };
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
        hasSelection() ? deleteSelection() : userRemove(m_motion.previousWord(m_cursor), m_cursor);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        hasSelection() ? deleteSelection() : userRemove(m_cursor, m_motion.nextWord(m_cursor));
    } else if (event->matches(QKeySequence::Delete)) {
        // Delete takes a whole cluster, Backspace one character of it.
        hasSelection() ? deleteSelection() : userRemove(m_cursor, m_motion.nextCluster(m_cursor));
    } else if (event->key() == Qt::Key_Backspace
               && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        hasSelection() ? deleteSelection() : userRemove(m_motion.previousPos(m_cursor), m_cursor);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
               && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        userInsert(QStringLiteral("\r\n"), Origin::User);
    } else if (isTypedText(event->text())
               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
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

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        userInsert(event->commitString(), Origin::Typing);
    event->accept();
}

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

// ---- the mouse -----------------------------------------------------------

void TextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_selecting = true;
    m_desiredX = -1;
    moveCursor(positionAt(event->position().toPoint()),
               event->modifiers() & Qt::ShiftModifier);
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_selecting) {
        m_selecting = false;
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
    m_selecting = true;
    setSelection(run.from, run.to);
}

// ---- the context menu ----------------------------------------------------

// Asks only what the clipboard holds, without fetching a text that may be
// megabytes long.
bool TextBox::canPaste() const
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

QMenu *TextBox::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    const auto add = [&](const QString &text, QKeySequence::StandardKey key, const char *name,
                         bool enabled, void (TextBox::*slot)()) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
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
