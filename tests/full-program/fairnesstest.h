#pragma once

// Shared by the fairness suites: what the fairness window shows.

#include <QLabel>
#include <QString>
#include <QWidget>

namespace fairnesstest {

inline const QString kNoBatch =
    QStringLiteral("No batch has been rolled since the simulation window opened or since Clear List.");

// The results (chart, table, verdict) and no message.
inline bool showsResults(const QWidget &window)
{
    const auto *results = window.findChild<QWidget *>(QStringLiteral("results"));
    const auto *message = window.findChild<QLabel *>(QStringLiteral("message"));
    return results && message && results->isVisible() && !message->isVisible();
}

// The no-batch message in place of the results.
inline bool showsNoBatch(const QWidget &window)
{
    const auto *results = window.findChild<QWidget *>(QStringLiteral("results"));
    const auto *message = window.findChild<QLabel *>(QStringLiteral("message"));
    return results && message && !results->isVisible() && message->isVisible() && message->text() == kNoBatch;
}

} // namespace fairnesstest
