#pragma once

// The values one click adds to the end of a list, gathered while the click
// rolls and handed to the list once when it ends. The list takes `room`
// more characters, what its capacity leaves; a value is added whole or left
// out, so the tail is what appending each value in turn would leave, with
// the value that no longer fits skipped as a failing append is, but without
// the cost of failing: on a full list every roll of a click comes here.

#include "facedraw.h"

#include <QChar>
#include <QString>

#include <array>
#include <utility>

namespace die {

class ListTail
{
public:
    // No room: every value is left out.
    ListTail() : ListTail(0, 0) {}
    // Room for `room` more characters, storage for `values` values of one
    // digit made at once (no more than the room). Throws std::bad_alloc
    // without the memory for it.
    ListTail(qsizetype room, qint64 values);

    ListTail(ListTail &&other) noexcept { *this = std::move(other); }
    ListTail &operator=(ListTail &&other) noexcept;
    ListTail(const ListTail &) = delete;
    ListTail &operator=(const ListTail &) = delete;

    // Adds NumberToText(value) if it fits whole in the room. Inline, and
    // no more than a compare and two stores for a value that a roll draws
    // while the storage lasts: a million-roll click comes here a million
    // times. Throws std::bad_alloc only where the storage had to grow and
    // could not, leaving the tail as it was.
    void append(FaceValue value)
    {
        if (std::size_t(value) < m_texts.size()) [[likely]] {
            if (m_storeEnd - m_end >= 2) [[likely]] {
                const std::array<QChar, 2> &text = m_texts[std::size_t(value)];
                m_end[0] = text[0];
                m_end[1] = text[1];
                m_end += 2;
                return;
            }
            if (m_storageFillsRoom)
                return; // left out: the list has no room for it
        }
        appendBeyondStorage(value);
    }

    qsizetype size() const noexcept { return m_end - m_begin; }

    // The values added, handed over; the tail is left with no room.
    QString take();

private:
    // The way for a value longer than one digit, and for a value past the
    // storage made: it grows the storage while the room lasts.
    void appendBeyondStorage(FaceValue value);

    // NumberToText of each value 0 to 6, every value a roll can hold: a
    // space and a digit, which a roll stores as they stand.
    std::array<std::array<QChar, 2>, 7> m_texts{};
    QString m_storage;
    QChar *m_begin = nullptr;
    QChar *m_end = nullptr; // after the last value added
    QChar *m_storeEnd = nullptr;
    qsizetype m_room = 0;
    bool m_storageFillsRoom = true;
};

} // namespace die
