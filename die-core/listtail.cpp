#include "listtail.h"

#include "numbertext.h"

#include <algorithm>

namespace die {

ListTail::ListTail(qsizetype room, qint64 values) : m_room(std::max<qsizetype>(room, 0))
{
    for (std::size_t value = 0; value < m_texts.size(); ++value) {
        const QString text = NumberToText(double(value));
        m_texts[value] = {text[0], text[1]};
    }
    const qsizetype storage = values <= 0 ? 0 : values >= m_room / 2 ? m_room : qsizetype(2 * values);
    m_storageFillsRoom = storage == m_room;
    if (storage == 0)
        return;
    // Of that size exactly: resize() would round a growing string up to a
    // power of two, 64 MiB for the 38 MiB of a 10,000,000-roll click.
    m_storage = QString(storage, Qt::Uninitialized);
    m_begin = m_end = m_storage.data();
    m_storeEnd = m_begin + storage;
}

ListTail &ListTail::operator=(ListTail &&other) noexcept
{
    m_texts = other.m_texts;
    m_storage = std::move(other.m_storage);
    m_begin = std::exchange(other.m_begin, nullptr);
    m_end = std::exchange(other.m_end, nullptr);
    m_storeEnd = std::exchange(other.m_storeEnd, nullptr);
    m_room = std::exchange(other.m_room, 0);
    m_storageFillsRoom = std::exchange(other.m_storageFillsRoom, true);
    return *this;
}

void ListTail::appendBeyondStorage(FaceValue value)
{
    QString longer;
    QStringView text;
    if (std::size_t(value) < m_texts.size()) {
        text = QStringView(m_texts[std::size_t(value)].data(), 2);
    } else {
        longer = NumberToText(value);
        text = longer;
    }
    const qsizetype length = size();
    if (text.size() > m_room - length)
        return; // left out: the list has no room for it
    if (text.size() > m_storeEnd - m_end) {
        // Twice what is needed, within the room: values past the storage
        // made come one at a time.
        m_storage.resize(std::min(m_room, 2 * (length + text.size())));
        m_begin = m_storage.data();
        m_end = m_begin + length;
        m_storeEnd = m_begin + m_storage.size();
        m_storageFillsRoom = m_storage.size() == m_room;
    }
    m_end = std::copy_n(text.data(), text.size(), m_end);
}

QString ListTail::take()
{
    m_storage.truncate(size());
    QString values = std::move(m_storage);
    *this = ListTail();
    return values;
}

} // namespace die
