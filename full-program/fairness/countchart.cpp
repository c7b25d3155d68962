#include "countchart.h"

#include "scope.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace fairness {

// Built around its own chart: a view made without one makes a default
// chart that setChart() would release, not delete.
CountChart::CountChart(QWidget *parent) : FocusChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("chart"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(280);
    // Named with its title and described by the verdict (FacesPanel).
    setAccessibleName(tr("Bar chart of the face counts"));

    m_countBars = new QBarSet(tr("Count"));
    for (int face = 1; face <= 6; ++face)
        m_countBars->append(0);
    auto *bars = new QBarSeries;
    bars->append(m_countBars);

    m_expectedLine = new QLineSeries;
    m_expectedLine->setName(tr("Expected from a fair die"));
    QPen linePen(Qt::red);
    linePen.setWidth(2);
    m_expectedLine->setPen(linePen);

    QChart *chart = this->chart();
    chart->addSeries(bars);
    chart->addSeries(m_expectedLine);

    auto *faceAxis = new QBarCategoryAxis;
    faceAxis->setTitleText(tr("Face"));
    for (int face = 1; face <= 6; ++face)
        faceAxis->append(QString::number(face));
    chart->addAxis(faceAxis, Qt::AlignBottom);
    bars->attachAxis(faceAxis);
    m_expectedLine->attachAxis(faceAxis);

    m_countAxis = new QValueAxis;
    m_countAxis->setTitleText(tr("Rolls"));
    m_countAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(m_countAxis, Qt::AlignLeft);
    bars->attachAxis(m_countAxis);
    m_expectedLine->attachAxis(m_countAxis);

    chart->legend()->setAlignment(Qt::AlignBottom);
}

void CountChart::setStats(const FairnessStats &stats)
{
    const double expected = stats.expected();
    double highest = expected;
    for (int face = 1; face <= 6; ++face) {
        const double count = stats.counts().at(face - 1);
        m_countBars->replace(face - 1, count);
        highest = std::max(highest, count);
    }
    // The bar axis puts face f at f - 1, so the line spans all six bars.
    m_expectedLine->replace({QPointF(-0.5, expected), QPointF(5.5, expected)});
    m_countAxis->setRange(0, std::max(1.0, highest * 1.1));
    m_countAxis->applyNiceNumbers();
    // Counts are whole: a few rolls get a tick a roll, so that no label
    // shows twice.
    if (const double top = m_countAxis->max(); top / (m_countAxis->tickCount() - 1) < 1) {
        m_countAxis->setRange(0, std::ceil(top));
        m_countAxis->setTickCount(int(std::ceil(top)) + 1);
    }
    setTitle(tr("%1; a fair die gives %2 of each face")
                 .arg(ScopeText::rolls(stats.total()), QString::number(expected, 'f', 1)));
    setAccessibleName(tr("Bar chart of the face counts: %1").arg(title()));
}

} // namespace fairness
