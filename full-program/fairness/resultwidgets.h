#pragma once

// Pieces the fairness window's two columns build alike: a table of results
// and a verdict a keyboard user can reach with Tab and select.

#include <QStringList>
#include <QTableWidget>

class QLabel;

namespace fairness {

// A table of results, named by its row and column headers: a Tab stop
// whose rows are read with the arrow keys, nothing in it to edit or
// select, tall enough for every row and, once filled, wide enough for every
// text, so that it never scrolls and never cuts a cell short. Its cells are
// right-aligned until set otherwise.
class ResultTable : public QTableWidget
{
    Q_OBJECT

public:
    ResultTable(const QStringList &rows, const QStringList &columns, QWidget *parent = nullptr);

    // After each fill: widens the table to its new texts, and starts each
    // row's first cell, as a screen reader reads it, with the row's header.
    // A reader that reads a whole row reads only its cells, and Qt's AT-SPI
    // bridge offers no header cells of a cell.
    void fitContents();
};

// A bold, word-wrapped verdict label with a Tab stop, its text selectable
// from the keyboard too.
QLabel *newVerdictLabel(const QString &objectName);

} // namespace fairness
