#include "convergencechart.h"

#include "scope.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace fairness {

namespace {

// Qt Charts gives each tick label an even share of its axis's length, less
// a padding of 4 on either side, and cuts a label with less room to "...".
constexpr double kLabelPadding = 2 * 4.0;

// Six colours told apart also by most colour-blind readers (Okabe and Ito).
constexpr QRgb kFaceColours[6] = {0xe69f00, 0x56b4e9, 0x009e73, 0xd55e00, 0x0072b2, 0xcc79a7};

} // namespace

// Built around its own chart: a view made without one makes a default
// chart that setChart() would release, not delete.
ConvergenceChart::ConvergenceChart(QWidget *parent) : FocusChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("convergence"));
    setAccessibleName(tr("Convergence of the face shares"));
    setAccessibleDescription(tr("Each face's share of the rolls so far against the roll number, with the share "
                                "of a fair die and its 99% band"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(280);

    QChart *chart = this->chart();
    setTitle(tr("Running share of each face"));

    m_upper = new QLineSeries(chart);
    m_lower = new QLineSeries(chart);
    m_band = new QAreaSeries(m_upper, m_lower);
    m_band->setName(tr("99% band"));
    chart->addSeries(m_band);

    // The band and the fair share take the text's colour (followPalette).
    m_fair = new QLineSeries;
    m_fair->setName(tr("1/6"));
    QPen fairPen;
    fairPen.setStyle(Qt::DashLine);
    fairPen.setWidth(2);
    m_fair->setPen(fairPen);
    chart->addSeries(m_fair);

    for (int face = 1; face <= 6; ++face) {
        auto *series = new QLineSeries;
        series->setName(tr("Face %1").arg(face));
        QPen pen{QColor(kFaceColours[face - 1])};
        pen.setWidthF(1.5);
        series->setPen(pen);
        chart->addSeries(series);
        m_faces[std::size_t(face - 1)] = series;
    }

    m_rollAxis = new QLogValueAxis;
    m_rollAxis->setBase(10);
    m_rollAxis->setMinorTickCount(-1);
    m_rollAxis->setTitleText(tr("Rolls (logarithmic)"));
    m_rollAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(m_rollAxis, Qt::AlignBottom);
    m_shareAxis = new QValueAxis;
    m_shareAxis->setTitleText(tr("Share"));
    m_shareAxis->setLabelFormat(QStringLiteral("%.2f"));
    m_shareAxis->setTickType(QValueAxis::TicksDynamic);
    m_shareAxis->setTickAnchor(0);
    // The first roll's face has a share of 1, and the band's upper edge
    // starts there too: the whole range keeps every share in view.
    m_shareAxis->setRange(0, 1);
    chart->addAxis(m_shareAxis, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(m_rollAxis);
        series->attachAxis(m_shareAxis);
    }
    // Beside the plot, an entry a line, so that each shows whole.
    chart->legend()->setAlignment(Qt::AlignRight);
    connect(chart, &QChart::plotAreaChanged, this, &ConvergenceChart::spaceTicks);
}

// As many ticks as their labels have room for: a share every 0.1, 0.2,
// 0.25 or 0.5, or at 0 and 1 alone where not even every 0.5 has room, and
// a roll number at every power of 10, 100, 1000 ...
void ConvergenceChart::spaceTicks(const QRectF &plot)
{
    const double labelHeight = chartTextSize(m_shareAxis->labelsFont(), QStringLiteral("0.00")).height();
    double interval = 0.1;
    for (double wider : {0.2, 0.25, 0.5, 1.0}) {
        if (plot.height() / (std::round(1 / interval) + 1) - kLabelPadding >= labelHeight)
            break;
        interval = wider;
    }
    m_shareAxis->setTickInterval(interval);

    const int decades = int(std::floor(std::log10(m_rollAxis->max()) + 1e-9));
    for (int step = 1;; ++step) {
        const int ticks = decades / step + 1;
        double widest = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            const QString label = QString::asprintf("%g", std::pow(10.0, tick * step));
            widest = std::max(widest, chartTextSize(m_rollAxis->labelsFont(), label).width());
        }
        if (ticks <= 2 || plot.width() / ticks - kLabelPadding >= widest) {
            // Setting the base redraws the series even when it stays.
            if (const double base = std::pow(10.0, step); base != m_rollAxis->base()) {
                m_rollAxis->setBase(base);
                // Minor grid lines lie evenly in the value between two
                // ticks: at 2 to 9 times a power of 10, but not for a
                // larger base.
                m_rollAxis->setMinorTickCount(step == 1 ? -1 : 0);
            }
            break;
        }
    }
}

void ConvergenceChart::followPalette()
{
    FocusChartView::followPalette();
    const QColor text = palette().color(QPalette::Text);
    const QColor base = palette().color(QPalette::Base);
    m_band->setColor(mixed(base, text, 0.11));
    m_band->setBorderColor(mixed(base, text, 0.24));
    QPen fairPen = m_fair->pen();
    fairPen.setColor(text);
    m_fair->setPen(fairPen);
}

double ConvergenceChart::bandHalfWidth(double rolls)
{
    // One roll has variance 1/6 × 5/6 = 5/36. At 500 rolls the root is about 0.0167, and four
    // times the rolls halve it. `rolls` divides, so it must be above 0.
    return FairnessStats::kZ99 * std::sqrt(5.0 / 36 / rolls);
}

void ConvergenceChart::setTally(const SequenceTally &tally)
{
    // The axes first: each change of them lays out the series' points
    // again, which costs little while they are the old ones.
    const double last = std::max(10.0, tally.rolls);
    m_rollAxis->setRange(1, last);
    spaceTicks(chart()->plotArea());

    const std::vector<ConvergencePoint> &points = tally.convergence;
    std::array<QList<QPointF>, 6> shares;
    QList<QPointF> upper, lower;
    for (QList<QPointF> &series : shares)
        series.reserve(qsizetype(points.size()));
    upper.reserve(qsizetype(points.size()));
    lower.reserve(qsizetype(points.size()));
    for (const ConvergencePoint &point : points) {
        for (int face = 0; face < 6; ++face)
            shares[std::size_t(face)].append(QPointF(point.rolls, point.counts[std::size_t(face)] / point.rolls));
        const double half = bandHalfWidth(point.rolls);
        upper.append(QPointF(point.rolls, std::min(1.0, 1.0 / 6 + half)));
        lower.append(QPointF(point.rolls, std::max(0.0, 1.0 / 6 - half)));
    }
    for (int face = 0; face < 6; ++face)
        m_faces[std::size_t(face)]->replace(shares[std::size_t(face)]);
    m_upper->replace(upper);
    m_lower->replace(lower);
    m_fair->replace({QPointF(1, 1.0 / 6), QPointF(last, 1.0 / 6)});
    setTitle(tr("Running share of each face over %1").arg(ScopeText::rolls(tally.rolls)));
    setAccessibleName(tr("Convergence of the face shares: %1").arg(title()));
}

} // namespace fairness
