/*
 * Restarts a single-shot timer at each change, so settled() comes once the changes pause, and
 * reads the list through the host's callback on demand.
 */
#include "listreader.h"

namespace fairness {

ListReader::ListReader(Read read, QObject *parent) : QObject(parent), m_read(std::move(read))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &ListReader::settled);
}

std::shared_ptr<const FaceValues> ListReader::values() const
{
    return std::make_shared<const FaceValues>(listValues(m_read()));
}

void ListReader::listChanged()
{
    m_settle.start();
}

} // namespace fairness
