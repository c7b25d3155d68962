// TextBox: what shows of the text. Only the visible lines are laid out and
// painted; a line's x positions come from the glyph advances, or from Qt's
// layout where the line holds right-to-left text. Also the scroll bar, the
// wrap finished while idle, and the caret's blink.

#include "textbox.h"

#include "textdirection.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimerEvent>

#include <cmath>
#include <memory>

namespace textbox {

namespace {

// Space between the frame and the text, as in Qt's own text boxes.
constexpr int kMargin = 4;

} // namespace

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
    // A right-to-left line is drawn reordered and its Arabic letters joined:
    // where a character stands is the layout's to say, not the sum of the
    // advances before it.
    if (!holdsRightToLeft(m_text.view(line.start, line.end)))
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
        releaseNow();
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

} // namespace textbox
