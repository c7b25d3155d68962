#include "resultwidgets.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>

namespace fairness {

ResultTable::ResultTable(const QStringList &rows, const QStringList &columns, QWidget *parent)
    : QTableWidget(int(rows.size()), int(columns.size()), parent)
{
    setVerticalHeaderLabels(rows);
    setHorizontalHeaderLabels(columns);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false); // Tab itself moves on
    horizontalHeader()->setStretchLastSection(true); // no empty space beside the columns
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
    resizeRowsToContents();
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    setFixedHeight(height);
}

void ResultTable::fitContents()
{
    int total = 0, widest = 0;
    for (int column = 0; column < columnCount(); ++column) {
        const int width = std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        total += width;
        widest = std::max(widest, width);
    }
    // A header that stretches its sections shares the width out evenly, so
    // that each needs the room of the widest.
    if (horizontalHeader()->sectionResizeMode(0) == QHeaderView::Stretch)
        total = widest * columnCount();
    setMinimumWidth(verticalHeader()->sizeHint().width() + 2 * frameWidth() + total);

    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *first = item(row, 0);
        first->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(verticalHeaderItem(row)->text(), first->text()));
    }
}

void ResultTable::focusInEvent(QFocusEvent *event)
{
    // A click makes the cell it lands on current, and tells of it, itself.
    if (event->reason() != Qt::MouseFocusReason) {
        m_cellOnArrival = {std::max(currentRow(), 0), std::max(currentColumn(), 0)};
        setCurrentIndex({}); // no current cell, so that the view picks none as the focus arrives
        QMetaObject::invokeMethod(
            this, [this] {
                if (hasFocus() && !currentIndex().isValid())
                    setCurrentCell(m_cellOnArrival.first, m_cellOnArrival.second);
            },
            Qt::QueuedConnection);
    }
    QTableWidget::focusInEvent(event);
}

QLabel *newVerdictLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace fairness
