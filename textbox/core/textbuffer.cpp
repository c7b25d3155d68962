#include "textbuffer.h"

#include <cstring>
#include <utility>

namespace die {

QString TextBuffer::sliced(qsizetype pos, qsizetype n) const
{
    if (pos + n <= m_gapStart)
        return m_chars.sliced(pos, n);
    if (pos >= m_gapStart)
        return m_chars.sliced(pos + m_gapLength, n);
    QString result(n, Qt::Uninitialized);
    const qsizetype before = m_gapStart - pos;
    std::memcpy(result.data(), m_chars.constData() + pos, before * sizeof(QChar));
    std::memcpy(result.data() + before, m_chars.constData() + m_gapStart + m_gapLength,
                (n - before) * sizeof(QChar));
    return result;
}

QStringView TextBuffer::view(qsizetype from, qsizetype to) const
{
    if (from < m_gapStart && m_gapStart < to)
        moveGap(from);
    const qsizetype at = from < m_gapStart || m_gapLength == 0 ? from : from + m_gapLength;
    return QStringView(m_chars.constData() + at, to - from);
}

QString TextBuffer::toString() const
{
    closeGap();
    return m_chars;
}

QString TextBuffer::assign(QString text)
{
    m_gapStart = 0;
    m_gapLength = 0;
    return std::exchange(m_chars, std::move(text));
}

void TextBuffer::moveGap(qsizetype to) const
{
    if (m_gapLength == 0 || to == m_gapStart) {
        m_gapStart = to;
        return;
    }
    QChar *chars = m_chars.data();
    if (to < m_gapStart)
        std::memmove(chars + to + m_gapLength, chars + to, (m_gapStart - to) * sizeof(QChar));
    else
        std::memmove(chars + m_gapStart, chars + m_gapStart + m_gapLength, (to - m_gapStart) * sizeof(QChar));
    m_gapStart = to;
}

void TextBuffer::closeGap() const
{
    if (m_gapLength == 0)
        return;
    moveGap(size());
    m_chars.resize(size()); // keeps the allocation
    m_gapLength = 0;
}

void TextBuffer::reserveFor(qsizetype length, qsizetype limit)
{
    // Grow by a quarter rather than QString's doubling: the list is the
    // program's one large allocation, and the block is reallocated in place.
    if (m_chars.capacity() < length)
        m_chars.reserve(qMin(limit + kGap, length + length / 4));
}

void TextBuffer::replace(qsizetype pos, qsizetype removed, QStringView inserted, qsizetype limit)
{
    const qsizetype length = size() - removed + inserted.size();
    if (pos == size()) {
        // At the end, as the program appends: no gap, the string grows.
        closeGap();
        reserveFor(length, limit);
        m_chars.append(inserted);
        return;
    }
    moveGap(pos + removed);
    m_gapStart = pos;
    m_gapLength += removed;
    if (m_gapLength < inserted.size()) {
        // Open the gap wider, moving the characters after it once.
        const qsizetype wider = inserted.size() - m_gapLength + kGap;
        const qsizetype after = m_chars.size() - m_gapStart - m_gapLength;
        reserveFor(m_chars.size() + wider, limit);
        m_chars.resize(m_chars.size() + wider);
        QChar *chars = m_chars.data();
        std::memmove(chars + m_chars.size() - after, chars + m_gapStart + m_gapLength, after * sizeof(QChar));
        m_gapLength += wider;
    }
    if (!inserted.isEmpty())
        std::memcpy(m_chars.data() + m_gapStart, inserted.data(), inserted.size() * sizeof(QChar));
    m_gapStart += inserted.size();
    m_gapLength -= inserted.size();
}

} // namespace die
