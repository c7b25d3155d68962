/*
 * Sizes result tables to their contents and prepares their cells and the verdict label for
 * keyboard and screen reader use.
 */
#include "resultwidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace fairness {

void fitAllRows(QTableWidget *table)
{
    // Rows are resized first, since the sum below takes their final heights. The frame counts
    // twice, for top and bottom.
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

void fitAllColumns(QTableWidget *table)
{
    // QTableView makes sizeHintForColumn() protected; it is public in the base class.
    const QAbstractItemView *view = table;
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column)
        width += std::max(view->sizeHintForColumn(column), table->horizontalHeader()->sectionSizeHint(column));
    table->setMinimumWidth(width);
}

void readRowHeadersWithFirstCells(QTableWidget *table)
{
    // Each row needs a vertical header item and an item in column 0.
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *first = table->item(row, 0);
        // Built from the visible text, which stays unchanged, so repeated calls do not pile up
        // prefixes.
        first->setData(Qt::AccessibleTextRole,
                       QStringLiteral("%1: %2").arg(table->verticalHeaderItem(row)->text(), first->text()));
    }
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
