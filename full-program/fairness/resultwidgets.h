#pragma once

// Pieces the fairness window's two columns build alike: a table of results
// that shows all its rows and all its text without scrolling, and a
// verdict a keyboard user can reach with Tab and select.

class QLabel;
class QString;
class QTableWidget;

namespace fairness {

// Fixes the table's height to its header and every row, once filled.
void fitAllRows(QTableWidget *table);

// Keeps the table at least as wide as its headers and every column's text,
// so the layout never cuts a cell short; after each fill, as the texts'
// lengths change with the results.
void fitAllColumns(QTableWidget *table);

// Starts each row's first cell, as a screen reader reads it, with the
// row's header: one that reads a whole row reads only its cells, and Qt's
// AT-SPI bridge offers no header cells of a cell. After each fill.
void readRowHeadersWithFirstCells(QTableWidget *table);

// A bold, word-wrapped verdict label with a Tab stop, its text selectable
// from the keyboard too.
QLabel *newVerdictLabel(const QString &objectName);

} // namespace fairness
