#pragma once

// The bar chart of a batch's face counts: a bar for each face, the count a
// fair die would give drawn as a line across all six, and a count axis
// that holds the tallest bar.

#include "fairnessstats.h"
#include "focuschartview.h"

class QBarSet;
class QLineSeries;
class QValueAxis;

namespace fairness {

class CountChart : public FocusChartView
{
    Q_OBJECT

public:
    explicit CountChart(QWidget *parent = nullptr);

    void setStats(const FairnessStats &stats);

private:
    QBarSet *m_countBars = nullptr;
    QLineSeries *m_expectedLine = nullptr;
    QValueAxis *m_countAxis = nullptr;
};

} // namespace fairness
