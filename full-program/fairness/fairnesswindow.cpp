#include "fairnesswindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QShortcut>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace fairness {

namespace {

enum Column { CountColumn, ShareColumn, IntervalColumn, ColumnCount };

QString percent(double fraction)
{
    return QString::number(fraction * 100, 'f', 2) + QLatin1Char('%');
}

QString whole(double count)
{
    return QString::number(count, 'f', 0);
}

} // namespace

FairnessWindow::FairnessWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fairnessWindow"));
    setWindowTitle(tr("Fairness of the last batch"));

    m_message = new QLabel(tr("No batch has been rolled since the simulation window opened or since Clear List."));
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);

    m_results = new QWidget;
    m_results->setObjectName(QStringLiteral("results"));

    buildChart();

    m_statistic = new QLabel;
    m_statistic->setObjectName(QStringLiteral("statistic"));
    m_statistic->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_shares = new QTableWidget(6, ColumnCount);
    m_shares->setObjectName(QStringLiteral("shares"));
    m_shares->setHorizontalHeaderLabels({tr("Count"), tr("Share"), tr("99% interval")});
    QStringList faces;
    for (int face = 1; face <= 6; ++face)
        faces << tr("Face %1").arg(face);
    m_shares->setVerticalHeaderLabels(faces);
    m_shares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_shares->setSelectionMode(QAbstractItemView::NoSelection);
    // A Tab stop, read with the arrow keys; Tab itself moves on.
    m_shares->setTabKeyNavigation(false);
    m_shares->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_shares->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_shares->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shares->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_shares->setItem(row, column, item);
        }
    }
    // Tall enough for all six rows, so the table never scrolls.
    m_shares->resizeRowsToContents();
    int tableHeight = m_shares->horizontalHeader()->sizeHint().height() + 2 * m_shares->frameWidth();
    for (int row = 0; row < 6; ++row)
        tableHeight += m_shares->rowHeight(row);
    m_shares->setFixedHeight(tableHeight);

    m_verdict = new QLabel;
    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_verdict->setWordWrap(true);
    // A Tab stop, its text selectable from the keyboard too.
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_verdict->setFocusPolicy(Qt::StrongFocus);
    QFont verdictFont = m_verdict->font();
    verdictFont.setBold(true);
    m_verdict->setFont(verdictFont);

    auto *resultsLayout = new QVBoxLayout(m_results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(m_chartView, 1);
    resultsLayout->addWidget(m_statistic);
    resultsLayout->addWidget(m_shares);
    resultsLayout->addWidget(m_verdict);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_results, 1);

    // Esc closes the window, as it does a dialog.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    resize(600, 680);
    clearCounts();
}

void FairnessWindow::buildChart()
{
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

    m_chart = new QChart;
    m_chart->addSeries(bars);
    m_chart->addSeries(m_expectedLine);

    auto *faceAxis = new QBarCategoryAxis;
    faceAxis->setTitleText(tr("Face"));
    for (int face = 1; face <= 6; ++face)
        faceAxis->append(QString::number(face));
    m_chart->addAxis(faceAxis, Qt::AlignBottom);
    bars->attachAxis(faceAxis);
    m_expectedLine->attachAxis(faceAxis);

    m_countAxis = new QValueAxis;
    m_countAxis->setTitleText(tr("Rolls"));
    m_countAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_countAxis, Qt::AlignLeft);
    bars->attachAxis(m_countAxis);
    m_expectedLine->attachAxis(m_countAxis);

    m_chart->legend()->setAlignment(Qt::AlignBottom);

    m_chartView = new QChartView(m_chart);
    m_chartView->setObjectName(QStringLiteral("chart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(280);
    // Described by the verdict (showStats).
    m_chartView->setAccessibleName(tr("Bar chart of the face counts"));
}

void FairnessWindow::setCounts(const FaceCounts &counts)
{
    m_stats.emplace(counts);
    showStats(*m_stats);
    m_message->hide();
    m_results->show();
}

void FairnessWindow::clearCounts()
{
    m_stats.reset();
    m_results->hide();
    m_message->show();
    m_chartView->setAccessibleDescription(m_message->text());
}

void FairnessWindow::showStats(const FairnessStats &stats)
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
    m_chart->setTitle(tr("%1 rolls; a fair die gives %2 of each face")
                          .arg(whole(stats.total()), QString::number(expected, 'f', 1)));

    const bool judged = stats.verdict() != FairnessStats::Verdict::TooSmall;
    if (judged)
        m_statistic->setText(tr("Chi-square = %1 with 5 degrees of freedom, p = %2")
                                 .arg(QString::number(stats.chiSquare(), 'f', 2), stats.pValueText()));
    else
        m_statistic->setText(tr("Chi-square: not computed for fewer than %1 rolls")
                                 .arg(whole(FairnessStats::kMinimumRolls)));

    for (int face = 1; face <= 6; ++face) {
        const int row = face - 1;
        m_shares->item(row, CountColumn)->setText(whole(stats.counts().at(row)));
        if (stats.total() > 0) {
            const Interval interval = stats.shareInterval(face);
            m_shares->item(row, ShareColumn)->setText(percent(stats.share(face)));
            m_shares->item(row, IntervalColumn)
                ->setText(tr("%1 – %2").arg(percent(interval.lower), percent(interval.upper)));
        } else {
            m_shares->item(row, ShareColumn)->setText(tr("—"));
            m_shares->item(row, IntervalColumn)->setText(tr("—"));
        }
    }

    if (judged)
        m_verdict->setText(tr("Verdict: %1 (tested at the %2 level)")
                               .arg(stats.verdictText(), QString::number(FairnessStats::kSignificance)));
    else
        m_verdict->setText(tr("Verdict: %1 (%2 rolls; a verdict needs at least %3)")
                               .arg(stats.verdictText(), whole(stats.total()), whole(FairnessStats::kMinimumRolls)));
    m_chartView->setAccessibleDescription(m_verdict->text());
}

} // namespace fairness
