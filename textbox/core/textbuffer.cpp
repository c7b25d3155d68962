#include "textbuffer.h"

#include <cstring>
#include <new>
#include <utility>

namespace textbox {

QString TextBuffer::sliced(qsizetype pos, qsizetype n) const
{
    if (n == 0)
        return QString();
    const qsizetype before = qBound<qsizetype>(0, m_gapStart - pos, n);
    QString result = allocate(n);
    if (before > 0)
        std::memcpy(result.data(), m_chars.constData() + pos, before * sizeof(QChar));
    if (before < n)
        std::memcpy(result.data() + before, m_chars.constData() + pos + before + m_gapLength,
                    (n - before) * sizeof(QChar));
    return result;
}

QString TextBuffer::allocate(qsizetype chars) const
{
    checkAllocation(chars);
    return QString(chars, Qt::Uninitialized);
}

QByteArray TextBuffer::allocateBytes(qsizetype bytes) const
{
    checkAllocation(bytes);
    return QByteArray(bytes, Qt::Uninitialized);
}

void TextBuffer::checkAllocation(qsizetype chars) const
{
    if (chars > m_allocationLimit)
        throw std::bad_alloc();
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
    closeGap(); // the old string leaves as the text it held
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
    if (m_chars.capacity() < length) {
        const qsizetype capacity = qMin(limit + kGap, length + length / 4);
        checkAllocation(capacity);
        m_chars.reserve(capacity);
    }
}

// Whatever allocates comes before the text changes: the removed
// characters' copy, the string's own copy if it is shared, its growth.
QString TextBuffer::replace(qsizetype pos, qsizetype removed, const QString &inserted, qsizetype limit,
                            bool keepRemoved)
{
    if (pos == 0 && removed == size())
        return assign(inserted);
    QString removedText = keepRemoved ? sliced(pos, removed) : QString();
    const qsizetype length = size() - removed + inserted.size();
    if (pos == size()) {
        // At the end, as the program appends: no gap, the string grows.
        closeGap();
        reserveFor(length, limit);
        m_chars.append(inserted);
        return removedText;
    }
    m_chars.data(); // a shared string is copied here, while the text is as it was
    moveGap(pos + removed);
    if (m_gapLength + removed < inserted.size()) {
        // Open the gap wider, moving the characters after it once.
        const qsizetype wider = inserted.size() - m_gapLength - removed + kGap;
        const qsizetype after = m_chars.size() - m_gapStart - m_gapLength;
        reserveFor(m_chars.size() + wider, limit);
        m_chars.resize(m_chars.size() + wider);
        QChar *chars = m_chars.data();
        std::memmove(chars + m_chars.size() - after, chars + m_gapStart + m_gapLength, after * sizeof(QChar));
        m_gapLength += wider;
    }
    m_gapStart = pos;
    m_gapLength += removed;
    if (!inserted.isEmpty())
        std::memcpy(m_chars.data() + m_gapStart, inserted.data(), inserted.size() * sizeof(QChar));
    m_gapStart += inserted.size();
    m_gapLength -= inserted.size();
    return removedText;
}

} // namespace textbox
