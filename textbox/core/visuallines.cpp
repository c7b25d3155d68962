#include "visuallines.h"

#include <algorithm>

namespace textbox {

VisualLines::VisualLines(const TextBuffer &text, const GlyphAdvances &advances)
    : m_text(text), m_advances(advances)
{
    rebuild(m_width);
}

VisualLine VisualLines::wrapFrom(qsizetype start) const
{
    // Indices into the view count from start.
    const qsizetype n = m_text.size() - start;
    const QStringView text = m_text.view(start, m_text.size());
    qreal x = 0;
    qsizetype afterSpaces = -1; // where the line may break: after a run of spaces
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            const qsizetype next = (i + 1 < n && text[i + 1] == u'\n') ? i + 2 : i + 1;
            return {start, start + i, start + next, true, false};
        }
        if (c == u'\n')
            return {start, start + i, start + i + 1, true, false};
        const qreal advance = m_advances.at(text, i);
        if (c == u' ') {
            // Spaces may hang past the right edge, as in any word wrap, but
            // a run of them longer than a line wraps like a word.
            if (x > m_width && i > 0)
                return {start, start + i, start + i, false, false};
            x += advance;
            afterSpaces = i + 1;
            continue;
        }
        if (x + advance > m_width && i > 0 && !QChar::isLowSurrogate(c)) {
            const qsizetype at = start + (afterSpaces > 0 ? afterSpaces : i);
            return {start, at, at, false, false};
        }
        x += advance;
    }
    return {start, start + n, start + n, false, true};
}

void VisualLines::rebuild(qreal width)
{
    m_width = qMax<qreal>(1, width);
    m_chunks.clear();
    m_chunks.push_back({0, 0});
    m_pending = 0;
    m_pendingLine = 0;
    while (m_pending >= 0)
        wrapPending();
}

qsizetype VisualLines::tokenOf(qsizetype from, qsizetype to) const
{
    const qsizetype n = m_text.size();
    if (from >= to)
        return 0;
    const QStringView text = m_text.view(from, n);
    const qsizetype stretch = to - from;
    const auto isTokenChar = [](QChar c) {
        return c != u' ' && c != u'\r' && c != u'\n' && !c.isSurrogate();
    };
    // The first token sets the widths every later one must have, place by
    // place: the wrap sees the same text from any token on. A token is at
    // most kLongestToken characters long (numbers of as many digits): a
    // longer word is no run, and is not read to its end.
    float first[kLongestToken];
    qsizetype length = 0;
    while (length < stretch && isTokenChar(text[length])) {
        if (length == kLongestToken)
            return 0;
        first[length] = float(m_advances.at(text, length));
        ++length;
    }
    const qsizetype period = length + 1;
    if (length == 0 || stretch % period != 0 || to + length > n)
        return 0;
    if (length == 1) {
        // A run-on list of values, the commonest run: the check below
        // without its inner loop, which an edit's re-wrap would pay at
        // every value of the chunks it passes.
        for (qsizetype i = period; i <= stretch; i += period) {
            if (text[i - 1] != u' ' || !isTokenChar(text[i]) || float(m_advances.at(text, i)) != first[0])
                return 0;
        }
        return 1;
    }
    for (qsizetype i = period; i <= stretch; i += period) {
        if (text[i - 1] != u' ')
            return 0;
        // The token at `to` must match too: the run goes on into the next
        // chunk, so that a stretch of runs is one token throughout.
        for (qsizetype j = 0; j < length; ++j) {
            if (!isTokenChar(text[i + j]) || float(m_advances.at(text, i + j)) != first[j])
                return 0;
        }
    }
    return length;
}

void VisualLines::markRuns(std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to; ++i) {
        m_chunks[i].token = i + 1 < m_chunks.size() ? tokenOf(m_chunks[i].start, m_chunks[i + 1].start) : 0;
    }
}

void VisualLines::wrapPending() const
{
    if (m_pendingLine - m_chunks.back().firstLine >= kChunkLines) {
        m_chunks.back().token = tokenOf(m_chunks.back().start, m_pending);
        m_chunks.push_back({m_pending, m_pendingLine});
    }
    const VisualLine l = wrapFrom(m_pending);
    m_tailLines = qMax<qsizetype>(0, m_tailLines - 1);
    if (l.last) {
        m_count = m_pendingLine + 1;
        m_pending = -1;
    } else {
        m_pending = l.next;
        ++m_pendingLine;
    }
}

void VisualLines::wrapMore(qsizetype characters)
{
    const qsizetype until = m_pending + characters;
    while (m_pending >= 0 && m_pending < until)
        wrapPending();
}

qsizetype VisualLines::estimatedCount() const
{
    return m_pending < 0 ? m_count : m_pendingLine + 1 + m_tailLines;
}

qsizetype VisualLines::count() const
{
    while (m_pending >= 0)
        wrapPending();
    return m_count;
}

void VisualLines::replaceChunks(std::size_t from, std::size_t to, const std::vector<Chunk> &fresh)
{
    // In place where as many chunks come as go, as for a keystroke.
    const std::size_t common = std::min(to - from, fresh.size());
    std::copy(fresh.begin(), fresh.begin() + common, m_chunks.begin() + from);
    if (common < fresh.size())
        m_chunks.insert(m_chunks.begin() + from + common, fresh.begin() + common, fresh.end());
    else
        m_chunks.erase(m_chunks.begin() + from + common, m_chunks.begin() + to);
}

std::size_t VisualLines::chunkHolding(qsizetype pos) const
{
    const auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), pos,
                                     [](qsizetype p, const Chunk &c) { return p < c.start; });
    return std::size_t(std::max<std::ptrdiff_t>(0, (it - m_chunks.begin()) - 1));
}

void VisualLines::update(qsizetype pos, qsizetype removed, qsizetype inserted)
{
    m_updateCost = 0;
    const Edit edit{pos, pos + removed, pos + inserted, inserted - removed};
    if (m_pending >= 0 && pos >= m_pending) {
        updateUnwrapped(pos, edit.delta);
        return;
    }
    Rewrap w = startRewrap(pos);
    const End end = rewrap(w, edit);
    if (end == End::OldChunk) {
        joinOldChunks(w, edit);
        return;
    }
    if (end == End::Later)
        estimateLater(w, edit);
    replaceChunks(w.first, m_chunks.size(), w.fresh);
    markRuns(w.first, m_chunks.size());
    if (end == End::Text) {
        m_count = w.index;
        m_pending = -1;
    } else {
        m_pending = w.start;
        m_pendingLine = w.index;
    }
}

// An edit in the part left for later changes only what is not wrapped yet,
// unless it is in the word the last wrapped line looked at to decide where
// it ends: then the last chunk is wrapped again, later.
void VisualLines::updateUnwrapped(qsizetype pos, qsizetype delta)
{
    // The estimate grows with the text, as dense as what is wrapped.
    m_tailLines = qMax<qsizetype>(0, m_tailLines + delta * m_pendingLine / qMax<qsizetype>(1, m_pending));
    for (qsizetype i = m_pending; i < pos; ++i) {
        const QChar c = m_text[i];
        if (c == u' ' || c == u'\r' || c == u'\n')
            return;
    }
    m_tailLines += m_pendingLine - m_chunks.back().firstLine;
    m_pending = m_chunks.back().start;
    m_pendingLine = m_chunks.back().firstLine;
    if (m_chunks.size() > 1)
        m_chunks.pop_back();
    m_chunks.back().token = 0;
}

// The line before the edited one may change too (a word shortened at a
// line's start can move up), so the wrap starts again at the chunk before.
VisualLines::Rewrap VisualLines::startRewrap(qsizetype pos) const
{
    const std::size_t holding = chunkHolding(pos);
    const std::size_t first = holding > 0 ? holding - 1 : 0;
    const Chunk &chunk = m_chunks[first];
    return {first, holding + 1, chunk.start, chunk.firstLine, chunk.start, chunk.firstLine};
}

// Wraps the line at w.start; true when it is the text's last.
inline bool VisualLines::wrapLine(Rewrap &w)
{
    if (w.inChunk == 0)
        w.fresh.push_back({w.start, w.index});
    w.inChunk = (w.inChunk + 1) % kChunkLines;
    const VisualLine l = wrapFrom(w.start);
    m_updateCost += l.next - l.start;
    ++w.index;
    if (l.last)
        return true;
    w.start = l.next;
    return false;
}

// Past the edit the text is the old one, shifted by delta: where a line
// starts at an old chunk's start, or at the old start of what was left for
// later, the old wrap goes on from there.
inline bool VisualLines::meetsOldWrap(Rewrap &w, const Edit &edit, End *end) const
{
    const qsizetype old = w.start - edit.delta;
    while (w.resume < m_chunks.size()
           && (m_chunks[w.resume].start < old || m_chunks[w.resume].start < edit.oldEnd))
        ++w.resume;
    if (w.resume < m_chunks.size() && m_chunks[w.resume].start == old) {
        *end = End::OldChunk;
        return true;
    }
    if (w.resume == m_chunks.size() && m_pending >= edit.oldEnd && m_pending == old) {
        *end = End::OldPending;
        return true;
    }
    return false;
}

VisualLines::End VisualLines::rewrap(Rewrap &w, const Edit &edit)
{
    for (;;) {
        if (w.start >= edit.newEnd) {
            End end = End::Text;
            if (meetsOldWrap(w, edit, &end))
                return end;
            if (moveRun(w, edit))
                continue;
        }
        // A screenful from the edit on, whether the lines hold inserted
        // text (a many-roll click appends millions of characters) or
        // shifted old text; the rest is left for later.
        if (w.start >= edit.pos && w.pastEdit++ == kEagerLines)
            return End::Later;
        if (wrapLine(w))
            return End::Text;
    }
}

// A line starting on a token before a stretch of chunks that are runs of
// that token, with only such tokens and spaces between: wrapping is the
// same from every token of the run, so each of its lines is an old one
// moved as far as this one is from the run's start. All but the run's last
// chunk are moved; the wrap goes on from there, where the run may end.
bool VisualLines::moveRun(Rewrap &w, const Edit &edit)
{
    const std::size_t r = w.resume;
    if (r + 1 >= m_chunks.size())
        return false;
    const qsizetype token = m_chunks[r].token;
    if (token == 0 || m_chunks[r + 1].token != token || tokenOf(w.start, m_chunks[r].start + edit.delta) != token)
        return false;
    replaceChunks(w.first, r, w.fresh);
    const std::size_t from = w.first + w.fresh.size();
    const qsizetype move = w.start - m_chunks[from].start;
    const qsizetype lineShift = w.index - m_chunks[from].firstLine;
    // Every chunk of a long run moves at each edit before it: a plain loop.
    Chunk *chunks = m_chunks.data();
    const std::size_t count = m_chunks.size();
    std::size_t i = from;
    for (; i + 1 < count && chunks[i + 1].token == token; ++i) {
        chunks[i].start += move;
        chunks[i].firstLine += lineShift;
    }
    markRuns(w.first, from); // the last one is followed by a moved chunk now
    w.fresh.clear();
    w.first = w.resume = i;
    w.start = m_chunks[i].start + move;
    w.index = m_chunks[i].firstLine + lineShift;
    w.pastEdit = 0;
    w.inChunk = 0;
    return true;
}

// The re-wrap met an old chunk's start: that chunk and every later one
// move by the edit, in characters and in lines.
void VisualLines::joinOldChunks(Rewrap &w, const Edit &edit)
{
    const qsizetype lineShift = w.index - m_chunks[w.resume].firstLine;
    for (auto chunk = m_chunks.begin() + std::ptrdiff_t(w.resume); chunk != m_chunks.end(); ++chunk) {
        chunk->start += edit.delta;
        chunk->firstLine += lineShift;
    }
    if (m_pending >= 0) {
        m_pending += edit.delta;
        m_pendingLine += lineShift;
    } else {
        m_count += lineShift;
    }
    replaceChunks(w.first, w.resume, w.fresh);
    markRuns(w.first, w.first + w.fresh.size());
}

// Until wrapped, the old text after the edit counts the lines it had
// before, and the rest of an insert as many as the same length of what
// was just wrapped.
void VisualLines::estimateLater(const Rewrap &w, const Edit &edit)
{
    const qsizetype oldCount = estimatedCount();
    std::size_t resume = w.resume;
    while (resume < m_chunks.size() && m_chunks[resume].start < edit.oldEnd)
        ++resume;
    if (resume < m_chunks.size())
        m_tailLines = oldCount - m_chunks[resume].firstLine;
    else if (m_pending < 0)
        m_tailLines = 0;
    if (w.start < edit.newEnd)
        m_tailLines += (edit.newEnd - w.start) * (w.index - w.firstIndex) / qMax<qsizetype>(1, w.start - w.firstStart);
}

VisualLine VisualLines::line(qsizetype index) const
{
    while (m_pending >= 0 && index >= m_pendingLine)
        wrapPending();
    if (m_pending < 0)
        index = std::min(index, m_count - 1);
    index = std::max<qsizetype>(index, 0);
    const auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), index,
                                     [](qsizetype i, const Chunk &c) { return i < c.firstLine; });
    const Chunk &chunk = *(it - 1);
    VisualLine l = wrapFrom(chunk.start);
    for (qsizetype i = chunk.firstLine; i < index && !l.last; ++i)
        l = wrapFrom(l.next);
    return l;
}

VisualLine VisualLines::lineAt(qsizetype pos, qsizetype *index) const
{
    while (m_pending >= 0 && m_pending <= pos)
        wrapPending();
    const Chunk &chunk = m_chunks[chunkHolding(pos)];
    qsizetype i = chunk.firstLine;
    VisualLine l = wrapFrom(chunk.start);
    while (!l.last && l.next <= pos) {
        l = wrapFrom(l.next);
        ++i;
    }
    if (index)
        *index = i;
    return l;
}

qsizetype VisualLines::indexOf(qsizetype pos) const
{
    qsizetype index = 0;
    lineAt(pos, &index);
    return index;
}

} // namespace textbox
