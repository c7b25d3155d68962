#pragma once

// Pieces the fairness window's two columns build alike: a table of results
// and a verdict a keyboard user can reach with Tab and select.

#include <QStringList>
#include <QTableWidget>

#include <utility>

class QLabel;

namespace fairness {

// A table of results, named by its row and column headers: a Tab stop
// whose rows are read with the arrow keys, nothing in it to edit or
// select, tall enough for every row and, once filled, wide enough for every
// text, so that it never scrolls and never cuts a cell short. Its cells are
// right-aligned until set otherwise.
//
// Tab's arrival puts a screen reader on the current cell, the first on a
// first visit. Qt makes that cell current as the focus arrives, but tells
// a reader of it before it tells of the table itself: the reader speaks
// the table alone, "table with 6 rows 3 columns", and the first Down arrow
// reads the second row, so that the first is never heard. The table makes
// the cell current once its own focus has been told instead.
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

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::pair<int, int> m_cellOnArrival{0, 0}; // row and column
};

// A bold, word-wrapped verdict label with a Tab stop, its text selectable
// from the keyboard too.
QLabel *newVerdictLabel(const QString &objectName);

} // namespace fairness
