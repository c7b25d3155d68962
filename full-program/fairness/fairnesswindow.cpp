#include "fairnesswindow.h"

#include "convergencechart.h"
#include "countchart.h"
#include "facespanel.h"
#include "independencepanel.h"
#include "independencestats.h"
#include "placement.h"
#include "scopebar.h"
#include "sequencetally.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace fairness {

FairnessWindow::FairnessWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fairnessWindow"));
    setWindowTitle(tr("Fairness of the last batch"));

    m_scopeBar = new ScopeBar;
    connect(m_scopeBar, &ScopeBar::scopeChosen, this, &FairnessWindow::scopeBar_ScopeChosen);
    m_message = newMessage();
    m_results = newResults();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scopeBar);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_results, 1);
    // The window opens on the bar chart, which a screen reader reads with
    // the verdict; Tab follows the results as they read, left column first,
    // and comes round to the scope chooser above them last.
    m_faces->chart()->setFocus();

    // Esc closes the window, as it does a dialog.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    resize(1180, 700);
    clearCounts();
}

// In place of the results while there are none, large enough to read as
// the window's one message, and the focus while it shows.
QLabel *FairnessWindow::newMessage()
{
    auto *message = new QLabel;
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message->setFocusPolicy(Qt::StrongFocus);
    QFont large = message->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    message->setFont(large);
    return message;
}

// The balance of the faces on the left; the order of the rolls, where it
// is known, on the right. They scroll where the screen is smaller than
// their charts and tables, so that the window always fits its screen.
QWidget *FairnessWindow::newResults()
{
    m_faces = new FacesPanel;
    m_convergence = new ConvergenceChart;
    m_independence = new IndependencePanel;
    connect(m_independence->copyValuesButton(), &QPushButton::clicked, this, &FairnessWindow::copyValuesCsv);
    connect(m_independence->copyTableButton(), &QPushButton::clicked, this, &FairnessWindow::copyTableCsv);

    auto *order = new QVBoxLayout;
    order->setContentsMargins(0, 0, 0, 0);
    order->addWidget(m_convergence, 1);
    order->addWidget(m_independence);
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(m_faces, 1);
    columns->addLayout(order, 1);

    auto *scrolled = new QScrollArea;
    scrolled->setObjectName(QStringLiteral("results"));
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setWidgetResizable(true);
    scrolled->setFocusPolicy(Qt::NoFocus); // Tab goes through the results themselves
    scrolled->setWidget(content);
    return scrolled;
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
    m_faces->chart()->setAccessibleDescription(m_message->text());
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
    m_faces->setStats(*m_stats);
    const IndependenceStats independence(tally, m_values != nullptr);
    m_independence->setStats(independence);
    if (m_values)
        m_faces->setFamilyVerdict(independence.tests()[IndependenceStats::Faces]);
    m_independence->copyValuesButton()->setEnabled(m_values != nullptr);
    m_convergence->setVisible(m_values != nullptr);
    if (m_values)
        m_convergence->setTally(tally);
    m_scopeBar->setRolls(tally.rolls);
    const bool focusOnMessage = focusWidget() == m_message;
    m_results->show();
    m_message->hide();
    if (focusOnMessage)
        m_faces->chart()->setFocus();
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

} // namespace fairness
