#pragma once

// A text box's characters, kept in one string with a gap at the last
// edit, so that typing anywhere in a long text moves only the characters
// between one edit and the next, not everything after the caret. With the
// gap closed the string is the text itself, which text() hands out shared.
//
// Reading never changes the text, but a contiguous view across the gap
// moves the gap out of the way first; a view lasts until the next call.
//
// Every string the buffer allocates, and those the box allocates for an
// edit or a copy (allocate()), may fail as memory runs out: they throw
// std::bad_alloc and leave the text as it was. A test sets a limit on
// their size to make them fail.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <limits>

namespace textbox {

class TextBuffer
{
public:
    qsizetype size() const { return m_chars.size() - m_gapLength; }
    bool isEmpty() const { return size() == 0; }
    QChar operator[](qsizetype i) const
    {
        return m_chars.constData()[i < m_gapStart ? i : i + m_gapLength];
    }
    // The string's allocation, gap and room to grow included.
    qsizetype capacity() const { return m_chars.capacity(); }

    QString sliced(qsizetype pos, qsizetype n) const;
    QStringView view(qsizetype from, qsizetype to) const;
    // The whole text, shared until either side changes it.
    QString toString() const;

    // Makes text the buffer's own; returns the string it held before.
    QString assign(QString text);
    // Replaces `removed` characters at pos; the string grows by a quarter
    // at a time, never past `limit` characters of text plus the gap.
    // Returns the removed characters when `keepRemoved`, and always when
    // the whole text is replaced: the buffer then takes `inserted` shared
    // and hands over its old string, so emptying the text frees it and
    // replacing it copies neither side.
    QString replace(qsizetype pos, qsizetype removed, const QString &inserted, qsizetype limit,
                    bool keepRemoved = false);

    // Uninitialised strings for the box's large edits and copies.
    QString allocate(qsizetype chars) const;
    QByteArray allocateBytes(qsizetype bytes) const;
    // Strings of more than `chars` characters (or bytes) fail to allocate.
    void setAllocationLimit(qsizetype chars) { m_allocationLimit = chars; }

private:
    static constexpr qsizetype kGap = 4096;

    void checkAllocation(qsizetype chars) const;
    void moveGap(qsizetype to) const;
    void closeGap() const;
    void reserveFor(qsizetype length, qsizetype limit);

    // Moving the gap changes where characters are kept, not what they are.
    mutable QString m_chars;
    mutable qsizetype m_gapStart = 0;
    mutable qsizetype m_gapLength = 0;
    qsizetype m_allocationLimit = std::numeric_limits<qsizetype>::max();
};

} // namespace textbox
