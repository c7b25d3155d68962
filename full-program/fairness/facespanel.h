#pragma once

// The fairness window's balance of the faces: the bar chart of the counts,
// Pearson's chi-square and its p-value, each face's count and share with
// its 99% interval, and the faces' verdict, which also describes the chart
// to a screen reader.

#include "fairnessstats.h"

#include <QWidget>

class QLabel;

namespace fairness {

class CountChart;
class ResultTable;
struct TestOutcome;

class FacesPanel : public QWidget
{
    Q_OBJECT

public:
    enum Column { CountColumn, ShareColumn, IntervalColumn, ColumnCount };

    explicit FacesPanel(QWidget *parent = nullptr);

    void setStats(const FairnessStats &stats);
    // With the rolls' order known the faces are one test of three, and
    // their verdict is the family's part of it, after Holm's correction:
    // their own p-value against 0.01 could call unlikely what the overall
    // verdict calls consistent.
    void setFamilyVerdict(const TestOutcome &faces);

    CountChart *chart() const noexcept { return m_chart; }

private:
    void setVerdict(const QString &text);

    CountChart *m_chart = nullptr;
    QLabel *m_statistic = nullptr;
    ResultTable *m_shares = nullptr;
    QLabel *m_verdict = nullptr;
};

} // namespace fairness
