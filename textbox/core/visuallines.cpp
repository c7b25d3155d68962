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

float VisualLines::runAdvance(qsizetype from, qsizetype to) const
{
    if (from >= to || (to - from) % 2 != 0)
        return -1;
    const QStringView text = m_text.view(from, to);
    const auto isValue = [](QChar c) {
        return c != u' ' && c != u'\r' && c != u'\n' && !c.isSurrogate();
    };
    if (!isValue(text[0]))
        return -1;
    const float advance = float(m_advances.at(text, 0));
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text[i + 1] != u' ' || !isValue(text[i]) || float(m_advances.at(text, i)) != advance)
            return -1;
    }
    return advance;
}

void VisualLines::markRuns(std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to; ++i) {
        m_chunks[i].runAdvance = i + 1 < m_chunks.size()
                                     ? runAdvance(m_chunks[i].start, m_chunks[i + 1].start)
                                     : -1;
    }
}

void VisualLines::wrapPending() const
{
    if (m_pendingLine - m_chunks.back().firstLine >= kChunkLines) {
        m_chunks.back().runAdvance = runAdvance(m_chunks.back().start, m_pending);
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
    const qsizetype delta = inserted - removed;
    if (m_pending >= 0 && pos >= m_pending) {
        // The estimate grows with the text, as dense as what is wrapped.
        m_tailLines = qMax<qsizetype>(0, m_tailLines + delta * m_pendingLine / qMax<qsizetype>(1, m_pending));
        // Only the part left for later changed, unless the edit is in the
        // word the last wrapped line looked at to decide where it ends.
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
        m_chunks.back().runAdvance = -1;
        return;
    }

    const qsizetype oldEditEnd = pos + removed;
    const qsizetype newEditEnd = pos + inserted;

    // The line before the edited one may change too (a word shortened at a
    // line's start can move up), so re-wrap from the chunk before.
    const std::size_t holding = chunkHolding(pos);

    std::vector<Chunk> fresh;
    std::size_t first = holding > 0 ? holding - 1 : 0;
    const qsizetype firstStart = m_chunks[first].start;
    const qsizetype firstIndex = m_chunks[first].firstLine;
    qsizetype start = firstStart;
    qsizetype index = firstIndex;
    std::size_t resume = holding + 1; // the old chunk the new wrap may meet
    enum class End { Text, OldChunk, OldPending, Later } end = End::Text;
    qsizetype pastEdit = 0;
    qsizetype inChunk = 0;
    for (;;) {
        if (start >= newEditEnd) {
            // From here on the text is the old one, shifted by delta: where
            // a line starts at an old chunk's start, the old wrap resumes.
            const qsizetype old = start - delta;
            while (resume < m_chunks.size()
                   && (m_chunks[resume].start < old || m_chunks[resume].start < oldEditEnd))
                ++resume;
            if (resume < m_chunks.size() && m_chunks[resume].start == old) {
                end = End::OldChunk;
                break;
            }
            if (resume == m_chunks.size() && m_pending >= oldEditEnd && m_pending == old) {
                end = End::OldPending;
                break;
            }
            // A line starting on a value before a run of chunks of values
            // of one advance, with only such values and spaces between:
            // wrapping is the same from every value of the run, so each of
            // its lines is an old one moved as far as this one is from the
            // run's start. All but the run's last chunk are moved; the
            // wrap goes on from there, where the run may end.
            if (resume + 1 < m_chunks.size() && m_chunks[resume].runAdvance >= 0
                && m_chunks[resume + 1].runAdvance == m_chunks[resume].runAdvance
                && runAdvance(start, m_chunks[resume].start + delta) == m_chunks[resume].runAdvance) {
                replaceChunks(first, resume, fresh);
                resume = first + fresh.size();
                const float advance = m_chunks[resume].runAdvance;
                const qsizetype move = start - m_chunks[resume].start;
                const qsizetype lineShift = index - m_chunks[resume].firstLine;
                std::size_t i = resume;
                for (; i + 1 < m_chunks.size() && m_chunks[i + 1].runAdvance == advance; ++i) {
                    m_chunks[i].start += move;
                    m_chunks[i].firstLine += lineShift;
                }
                markRuns(first, resume); // the last one is followed by a moved chunk now
                fresh.clear();
                first = resume = i;
                start = m_chunks[i].start + move;
                index = m_chunks[i].firstLine + lineShift;
                pastEdit = 0;
                inChunk = 0;
                continue;
            }
        }
        // A screenful from the edit on, whether the lines hold inserted
        // text (a many-roll click appends millions of characters) or
        // shifted old text; the rest is left for later.
        if (start >= pos && pastEdit++ == kEagerLines) {
            end = End::Later;
            break;
        }
        if (inChunk == 0)
            fresh.push_back({start, index});
        inChunk = (inChunk + 1) % kChunkLines;
        const VisualLine l = wrapFrom(start);
        m_updateCost += l.next - l.start;
        ++index;
        if (l.last)
            break;
        start = l.next;
    }

    if (end == End::OldChunk) {
        const qsizetype lineShift = index - m_chunks[resume].firstLine;
        for (std::size_t i = resume; i < m_chunks.size(); ++i) {
            m_chunks[i].start += delta;
            m_chunks[i].firstLine += lineShift;
        }
        if (m_pending >= 0) {
            m_pending += delta;
            m_pendingLine += lineShift;
        } else {
            m_count += lineShift;
        }
        replaceChunks(first, resume, fresh);
        markRuns(first, first + fresh.size());
        return;
    }
    if (end == End::Later) {
        // Until wrapped, the old text after the edit counts the lines it
        // had before, and the rest of an insert as many as the same length
        // of what was just wrapped.
        const qsizetype oldCount = estimatedCount();
        while (resume < m_chunks.size() && m_chunks[resume].start < oldEditEnd)
            ++resume;
        if (resume < m_chunks.size())
            m_tailLines = oldCount - m_chunks[resume].firstLine;
        else if (m_pending < 0)
            m_tailLines = 0;
        if (start < newEditEnd)
            m_tailLines += (newEditEnd - start) * (index - firstIndex) / qMax<qsizetype>(1, start - firstStart);
    }
    replaceChunks(first, m_chunks.size(), fresh);
    markRuns(first, m_chunks.size());
    if (end == End::Text) {
        m_count = index;
        m_pending = -1;
    } else {
        m_pending = start;
        m_pendingLine = index;
    }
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
