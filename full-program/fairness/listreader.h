#pragma once

// Reads the values of a host window's list box for the fairness window,
// and tells it when the list has settled after a change: a burst of edits
// (a typed word, a paste, a batch) gives one settled() a moment after the
// last one, so an open window on a long list does not re-read it at every
// keystroke.

#include "listvalues.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace fairness {

class ListReader : public QObject
{
    Q_OBJECT

public:
    using Read = std::function<QString()>;

    // How long the list must stay unchanged before settled().
    static constexpr int kSettleMilliseconds = 150;

    explicit ListReader(Read read, QObject *parent = nullptr);

    // Every value the list holds now.
    std::shared_ptr<const FaceValues> values() const;
    // The list's whole text, shared with the box until either changes it.
    QString text() const { return m_read(); }

    // The host calls this whenever the list's text changes.
    void listChanged();
    // Drops a pending settled(), as when the change has been read already.
    void cancel() { m_settle.stop(); }

signals:
    void settled();

private:
    Read m_read;
    QTimer m_settle;
};

} // namespace fairness
