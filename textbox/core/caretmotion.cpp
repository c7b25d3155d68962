#include "caretmotion.h"

#include "textdirection.h"

#include <QTextBoundaryFinder>

namespace textbox {

namespace {

// How far a search for a grapheme cluster's ends looks either side.
constexpr qsizetype kClusterReach = 64;

} // namespace

qsizetype CaretMotion::nextPos(qsizetype p) const
{
    const qsizetype n = m_text.size();
    if (p >= n)
        return n;
    const QChar c = m_text[p];
    if (p + 1 < n
        && ((c == u'\r' && m_text[p + 1] == u'\n')
            || (c.isHighSurrogate() && m_text[p + 1].isLowSurrogate())))
        return p + 2;
    return p + 1;
}

qsizetype CaretMotion::previousPos(qsizetype p) const
{
    if (p <= 0)
        return 0;
    if (p > m_text.size()) // past the end, as nextPos() takes it: the end
        return m_text.size();
    const QChar c = m_text[p - 1];
    if (p >= 2
        && ((c == u'\n' && m_text[p - 2] == u'\r')
            || (c.isLowSurrogate() && m_text[p - 2].isHighSurrogate())))
        return p - 2;
    return p - 1;
}

qsizetype CaretMotion::snap(qsizetype p) const
{
    p = qBound<qsizetype>(0, p, m_text.size());
    if (p > 0 && p < m_text.size()
        && ((m_text[p - 1] == u'\r' && m_text[p] == u'\n')
            || (m_text[p - 1].isHighSurrogate() && m_text[p].isLowSurrogate())))
        return p - 1;
    return p;
}

// Grapheme clusters never span a line break and, but for the rarest
// sequences, begin at a space (which marks may follow): the search looks
// back no further than either, and no more than kClusterReach characters
// either way.
qsizetype CaretMotion::clusterSearchStart(qsizetype p) const
{
    const qsizetype limit = qMax<qsizetype>(0, p - kClusterReach);
    while (p > limit && !isBreak(m_text[p - 1])) {
        --p;
        if (m_text[p] == u' ')
            break;
    }
    return p;
}

// A line break is a cluster of its own, a CR LF one whatever follows or
// comes before it: Qt's finder splits the pair before a spacing mark or
// after a virama.
qsizetype CaretMotion::nextCluster(qsizetype p) const
{
    const qsizetype n = m_text.size();
    if (p >= n)
        return n;
    if (isBreak(m_text[p]))
        return nextPos(p);
    const qsizetype from = clusterSearchStart(p);
    const qsizetype to = qMin(n, p + kClusterReach);
    const QStringView window = m_text.view(from, to);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    finder.setPosition(p - from);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? to : from + next;
}

qsizetype CaretMotion::previousCluster(qsizetype p) const
{
    if (p <= 0)
        return 0;
    if (isBreak(m_text[p - 1]))
        return previousPos(p);
    const qsizetype from = clusterSearchStart(p - 1);
    const QStringView window = m_text.view(from, p);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    finder.setPosition(p - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
}

bool CaretMotion::isRightToLeftAt(qsizetype p) const
{
    Direction &d = m_direction;
    if (d.start < 0 || p < d.start || p > d.end) {
        qsizetype start = p;
        while (start > 0 && !isBreak(m_text[start - 1]))
            --start;
        qsizetype end = p;
        while (end < m_text.size() && !isBreak(m_text[end]))
            ++end;
        d.start = start;
        d.end = end;
        const StrongCharacter strong = firstStrong(m_text.view(start, end));
        d.strong = strong.index < 0 ? -1 : start + strong.index;
        d.rightToLeft = strong.rightToLeft;
    }
    return d.rightToLeft;
}

void CaretMotion::followDirection(qsizetype pos, const QString &removed, const QString &inserted)
{
    Direction &d = m_direction;
    if (d.start < 0)
        return;
    const auto hasBreak = [](const QString &s) {
        return s.contains(u'\r') || s.contains(u'\n');
    };
    if (pos > d.end)
        return;
    if (pos < d.start || hasBreak(removed) || hasBreak(inserted)) {
        d.start = -1;
        return;
    }
    const qsizetype delta = inserted.size() - removed.size();
    d.end += delta;
    if (d.strong >= 0 && pos > d.strong)
        return;
    // Nothing before pos is strong: the first strong character is the
    // inserted text's, else the old one moved, else the next one after
    // the edit. A search from the paragraph's start would read all of a
    // long line at every key typed at its start.
    if (const StrongCharacter inInserted = firstStrong(inserted); inInserted.index >= 0) {
        d.strong = pos + inInserted.index;
        d.rightToLeft = inInserted.rightToLeft;
    } else if (d.strong >= pos + removed.size()) {
        d.strong += delta;
    } else if (d.strong >= 0) {
        const qsizetype from = pos + inserted.size();
        const StrongCharacter after = firstStrong(m_text.view(from, d.end));
        d.strong = after.index < 0 ? -1 : from + after.index;
        d.rightToLeft = after.rightToLeft;
    }
}

qsizetype CaretMotion::nextWord(qsizetype p) const
{
    const qsizetype n = m_text.size();
    if (p >= n)
        return n;
    if (isBreak(m_text[p]))
        return nextPos(p);
    if (isWordChar(m_text[p])) {
        while (p < n && isWordChar(m_text[p]))
            ++p;
    } else if (m_text[p] != u' ') {
        while (p < n && !isWordChar(m_text[p]) && m_text[p] != u' ' && !isBreak(m_text[p]))
            ++p;
    }
    while (p < n && m_text[p] == u' ')
        ++p;
    return p;
}

qsizetype CaretMotion::previousWord(qsizetype p) const
{
    qsizetype q = p;
    while (q > 0 && m_text[q - 1] == u' ')
        --q;
    if (q == 0)
        return 0;
    if (isBreak(m_text[q - 1]))
        return q == p ? previousPos(q) : q;
    if (isWordChar(m_text[q - 1])) {
        while (q > 0 && isWordChar(m_text[q - 1]))
            --q;
    } else {
        while (q > 0 && !isWordChar(m_text[q - 1]) && m_text[q - 1] != u' ' && !isBreak(m_text[q - 1]))
            --q;
    }
    return q;
}

CaretMotion::Run CaretMotion::runAt(qsizetype p) const
{
    const qsizetype n = m_text.size();
    if (p == n || isBreak(m_text[p]))
        p = previousPos(p);
    if (p >= n || isBreak(m_text[p]))
        return {p, p};
    const auto kind = [&](qsizetype i) {
        const QChar c = m_text[i];
        return isBreak(c) ? 0 : isWordChar(c) ? 1 : c == u' ' ? 2 : 3;
    };
    const int k = kind(p);
    Run run{p, p};
    while (run.from > 0 && kind(run.from - 1) == k)
        --run.from;
    while (run.to < n && kind(run.to) == k)
        ++run.to;
    return run;
}

} // namespace textbox
