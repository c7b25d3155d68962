#include "fairnesswindow.h"

#include "convergencechart.h"
#include "focuschartview.h"
#include "independencepanel.h"
#include "independencestats.h"
#include "placement.h"
#include "resultwidgets.h"
#include "scopebar.h"
#include "sequencetally.h"
#include "tailprobability.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

QString rolls(double count)
{
    return count == 1 ? FairnessWindow::tr("1 roll") : FairnessWindow::tr("%1 rolls").arg(whole(count));
}

} // namespace

FairnessWindow::FairnessWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fairnessWindow"));
    setWindowTitle(tr("Fairness of the last batch"));

    // In place of the results while there are none, large enough to read
    // as the window's one message, and the focus while it shows.
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_message->setFocusPolicy(Qt::StrongFocus);
    QFont large = m_message->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    m_message->setFont(large);

    // The results scroll where the screen is smaller than their charts and
    // tables, so that the window always fits its screen.
    auto *scrolled = new QScrollArea;
    scrolled->setObjectName(QStringLiteral("results"));
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setWidgetResizable(true);
    scrolled->setFocusPolicy(Qt::NoFocus); // Tab goes through the results themselves
    m_results = scrolled;

    buildChart();

    m_statistic = new QLabel;
    m_statistic->setObjectName(QStringLiteral("statistic"));
    m_statistic->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_shares = new QTableWidget(6, ColumnCount);
    m_shares->setObjectName(QStringLiteral("shares"));
    m_shares->setAccessibleName(tr("Face counts and shares"));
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
    fitAllRows(m_shares);

    m_verdict = newVerdictLabel(QStringLiteral("verdict"));

    // The balance of the faces on the left; the order of the rolls, where
    // it is known, on the right.
    m_scopeBar = new ScopeBar;
    connect(m_scopeBar, &ScopeBar::scopeChosen, this, &FairnessWindow::scopeBar_ScopeChosen);
    m_convergence = new ConvergenceChart;
    m_independence = new IndependencePanel;
    connect(m_independence->copyValuesButton(), &QPushButton::clicked, this, &FairnessWindow::copyValuesCsv);
    connect(m_independence->copyTableButton(), &QPushButton::clicked, this, &FairnessWindow::copyTableCsv);

    auto *resultsLayout = new QVBoxLayout;
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(m_chartView, 1);
    resultsLayout->addWidget(m_statistic);
    resultsLayout->addWidget(m_shares);
    resultsLayout->addWidget(m_verdict);
    auto *orderLayout = new QVBoxLayout;
    orderLayout->setContentsMargins(0, 0, 0, 0);
    orderLayout->addWidget(m_convergence, 1);
    orderLayout->addWidget(m_independence);
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(resultsLayout, 1);
    columns->addLayout(orderLayout, 1);
    scrolled->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scopeBar);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_results, 1);
    // The window opens on the bar chart, which a screen reader reads with
    // the verdict; Tab follows the results as they read, left column first,
    // and comes round to the scope chooser above them last.
    m_chartView->setFocus();

    // Esc closes the window, as it does a dialog.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    resize(1180, 700);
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

    m_chartView = new FocusChartView(m_chart);
    m_chartView->setObjectName(QStringLiteral("chart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(280);
    // Named with its title and described by the verdict (showStats).
    m_chartView->setAccessibleName(tr("Bar chart of the face counts"));
}

void FairnessWindow::setCounts(const FaceCounts &counts)
{
    setContents({counts, nullptr});
}

void FairnessWindow::clearCounts()
{
    m_stats.reset();
    m_values.reset();
    m_scopeBar->setEmpty();
    m_message->setText(ScopeText::empty(scope()));
    const bool focusInResults = m_results->isAncestorOf(focusWidget());
    m_message->show();
    m_results->hide();
    if (focusInResults)
        m_message->setFocus();
    m_chartView->setAccessibleDescription(m_message->text());
}

void FairnessWindow::setScopes(const QList<Scope> &scopes)
{
    m_scopeBar->setScopes(scopes);
    setWindowTitle(ScopeText::title(scope()));
    clearCounts();
}

Scope FairnessWindow::scope() const
{
    return m_scopeBar->scope();
}

void FairnessWindow::setScope(Scope scope)
{
    if (scope == this->scope())
        return;
    m_scopeBar->setScope(scope);
    setWindowTitle(ScopeText::title(this->scope()));
    clearCounts();
}

void FairnessWindow::scopeBar_ScopeChosen(Scope scope)
{
    setWindowTitle(ScopeText::title(scope));
    clearCounts();
    emit scopeChosen(scope);
}

void FairnessWindow::setContents(const ScopeContents &contents)
{
    m_values = contents.values;
    SequenceTally tally;
    if (m_values) {
        tally = tallySequence(*m_values);
    } else {
        tally.counts = contents.counts;
        for (double count : contents.counts)
            tally.rolls += count;
    }
    m_stats.emplace(tally.counts);
    showStats(*m_stats);
    const IndependenceStats independence(tally, m_values != nullptr);
    m_independence->setStats(independence);
    if (m_values)
        showFacesVerdictInFamily(independence.tests()[IndependenceStats::Faces]);
    m_independence->copyValuesButton()->setEnabled(m_values != nullptr);
    m_convergence->setVisible(m_values != nullptr);
    if (m_values)
        m_convergence->setTally(tally);
    m_scopeBar->setRolls(tally.rolls);
    const bool focusOnMessage = focusWidget() == m_message;
    m_results->show();
    m_message->hide();
    if (focusOnMessage)
        m_chartView->setFocus();
}

void FairnessWindow::setListValues(std::shared_ptr<const FaceValues> values)
{
    if (values->empty())
        clearCounts();
    else
        setContents({{}, std::move(values)});
}

void FairnessWindow::present(const QWidget *from)
{
    if (!isVisible()) {
        // Before it is first framed, its frame is taken to be as large as
        // that of the window it came from, which the same window manager
        // framed.
        QMargins frame = die::knownFrame(this);
        if (frame.isNull() && from)
            frame = die::knownFrame(from);
        die::placeWindow(this, die::openingScreen(from), frame, from ? from->frameGeometry() : QRect());
    }
    show();
    raise();
    activateWindow();
}

void FairnessWindow::copyValuesCsv() const
{
    if (m_values)
        QGuiApplication::clipboard()->setText(valuesCsv(*m_values));
}

void FairnessWindow::copyTableCsv() const
{
    if (m_stats)
        QGuiApplication::clipboard()->setText(m_stats->csv());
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
    // Counts are whole: a few rolls get a tick a roll, so that no label
    // shows twice.
    if (const double top = m_countAxis->max(); top / (m_countAxis->tickCount() - 1) < 1) {
        m_countAxis->setRange(0, std::ceil(top));
        m_countAxis->setTickCount(int(std::ceil(top)) + 1);
    }
    m_chart->setTitle(tr("%1; a fair die gives %2 of each face")
                          .arg(rolls(stats.total()), QString::number(expected, 'f', 1)));
    m_chartView->setAccessibleName(tr("Bar chart of the face counts: %1").arg(m_chart->title()));

    const bool judged = stats.verdict() != Verdict::TooSmall;
    if (judged)
        m_statistic->setText(tr("Chi-square = %1 with 5 degrees of freedom, p = %2")
                                 .arg(QString::number(stats.chiSquare(), 'f', 2), stats.pValueText()));
    else if (stats.total() > 0)
        m_statistic->setText(tr("Chi-square = %1 with 5 degrees of freedom, not judged: needs at least %2 rolls")
                                 .arg(QString::number(stats.chiSquare(), 'f', 2), whole(FairnessStats::kMinimumRolls)));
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
    fitAllColumns(m_shares);
    readRowHeadersWithFirstCells(m_shares);

    if (judged)
        m_verdict->setText(tr("Verdict: %1 (tested at the %2 level)")
                               .arg(stats.verdictText(), QString::number(kSignificance)));
    else
        m_verdict->setText(tr("Verdict: %1 (%2; a verdict needs at least %3)")
                               .arg(stats.verdictText(), rolls(stats.total()), whole(FairnessStats::kMinimumRolls)));
    m_chartView->setAccessibleDescription(m_verdict->text());
}

// With the rolls' order known the faces are one test of three and are
// judged as the overall verdict judges them, with Holm's correction: their
// own p-value against 0.01 could call unlikely what the overall verdict
// calls consistent.
void FairnessWindow::showFacesVerdictInFamily(const TestOutcome &faces)
{
    if (!faces.judged)
        return; // showStats() has said why
    const QString verdict = faces.rejected
                                ? verdictText(Verdict::Unlikely, IndependenceStats::rejectionDetail(faces))
                                : verdictText(Verdict::Consistent, tr(" (faces, Holm's correction at the %1 level)")
                                                                       .arg(QString::number(kSignificance)));
    m_verdict->setText(tr("Verdict: %1").arg(verdict));
    m_chartView->setAccessibleDescription(m_verdict->text());
}

} // namespace fairness
