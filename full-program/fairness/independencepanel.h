#pragma once

// The fairness window's independence part: a table of the three tests
// (faces, successive pairs, runs) with each statistic, its p-value, its
// p-value after Holm's correction and its result, the one verdict over
// the family, and the two copy buttons.

#include "independencestats.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace fairness {

class ResultTable;

class IndependencePanel : public QWidget
{
    Q_OBJECT

public:
    enum Column { StatisticColumn, PColumn, AdjustedColumn, ResultColumn, ColumnCount };

    explicit IndependencePanel(QWidget *parent = nullptr);

    void setStats(const IndependenceStats &stats);

    QPushButton *copyValuesButton() const noexcept { return m_copyValues; }
    QPushButton *copyTableButton() const noexcept { return m_copyTable; }

private:
    ResultTable *m_tests = nullptr;
    QLabel *m_verdict = nullptr;
    QPushButton *m_copyValues = nullptr;
    QPushButton *m_copyTable = nullptr;
};

} // namespace fairness
