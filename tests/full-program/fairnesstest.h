#pragma once

// Shared by the fairness suites: what the fairness window shows.

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

namespace fairnesstest {

inline const QString kNoBatch =
    QStringLiteral("Nothing to judge yet: no batch has been rolled since the simulation window opened or since "
                   "Clear List. Roll a batch, and it is judged here.");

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

// The text of the label named `name`, or a note that there is none.
inline QString labelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// One row of the table named `table`, a text a column, as it shows them.
inline QStringList tableRow(const QWidget &window, const char *table, int row)
{
    const auto *found = window.findChild<QTableWidget *>(QLatin1String(table));
    if (!found)
        return {QStringLiteral("<no table %1>").arg(QLatin1String(table))};
    QStringList texts;
    for (int column = 0; column < found->columnCount(); ++column)
        texts << found->item(row, column)->text();
    return texts;
}

// The columns of the window's tables that are too narrow for their text,
// which the view would cut short with an ellipsis.
inline QStringList narrowColumns(const QWidget &window)
{
    QStringList narrow;
    for (const QTableWidget *table : window.findChildren<QTableWidget *>()) {
        const QAbstractItemView *view = table;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->columnWidth(column) < view->sizeHintForColumn(column))
                narrow << table->objectName() + QLatin1Char(' ') + table->horizontalHeaderItem(column)->text();
        }
    }
    return narrow;
}

} // namespace fairnesstest
