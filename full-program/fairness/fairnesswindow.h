#pragma once

// The window "Fairness of the last batch": a bar chart of a batch's six face
// counts with the count a fair die would give drawn across it, the
// chi-square statistic and its p-value, each face's share with its 99%
// interval and the verdict of FairnessStats. It is an ordinary top-level
// window, not modal: the simulation window stays usable beside it, and new
// batches show here as they are rolled. With no batch it says so instead.

#include "fairnessstats.h"

#include <QWidget>

#include <optional>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace fairness {

class FairnessWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FairnessWindow(QWidget *parent = nullptr);

    // Shows this batch, replacing what was shown.
    void setCounts(const FaceCounts &counts);
    // Back to "no batch", as after Clear List.
    void clearCounts();

    bool hasBatch() const noexcept { return m_stats.has_value(); }

private:
    void showStats(const FairnessStats &stats);
    void buildChart();

    std::optional<FairnessStats> m_stats;

    QLabel *m_message = nullptr;   // "no batch" in place of the results
    QWidget *m_results = nullptr;  // everything below, hidden while there is no batch
    QChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
    QBarSet *m_countBars = nullptr;
    QLineSeries *m_expectedLine = nullptr;
    QValueAxis *m_countAxis = nullptr;
    QLabel *m_statistic = nullptr;
    QTableWidget *m_shares = nullptr;
    QLabel *m_verdict = nullptr;
};

} // namespace fairness
