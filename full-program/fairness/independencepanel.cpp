#include "independencepanel.h"

#include "resultwidgets.h"
#include "tailprobability.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fairness {

IndependencePanel::IndependencePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("independence"));

    m_tests = new ResultTable({tr("Faces"), tr("Successive pairs"), tr("Runs")},
                              {tr("Statistic"), tr("p"), tr("Holm p"), tr("Result")});
    m_tests->setObjectName(QStringLiteral("tests"));
    m_tests->setAccessibleName(tr("Tests of balance and independence"));
    m_tests->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < IndependenceStats::TestCount; ++row) {
        for (int column : {StatisticColumn, ResultColumn})
            m_tests->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The runs test's p-value is not a tail of its own: said where it shows.
    QTableWidgetItem *runsP = m_tests->item(IndependenceStats::Runs, PColumn);
    const QString twoSided = tr("Two-sided: twice the smaller of the two binomial tails, at most 1");
    runsP->setToolTip(twoSided);
    runsP->setData(Qt::AccessibleDescriptionRole, twoSided);

    m_verdict = newVerdictLabel(QStringLiteral("overallVerdict"));

    // Named by their captions, as a user who sees them calls them.
    m_copyValues = new QPushButton(tr("Copy values as CSV"));
    m_copyValues->setObjectName(QStringLiteral("copyValues"));
    m_copyValues->setAccessibleDescription(tr("Copies the scope's values to the clipboard as CSV"));
    m_copyValues->setAutoDefault(false);
    m_copyTable = new QPushButton(tr("Copy table as CSV"));
    m_copyTable->setObjectName(QStringLiteral("copyTable"));
    m_copyTable->setAccessibleDescription(tr("Copies the face table to the clipboard as CSV"));
    m_copyTable->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copyValues);
    buttons->addWidget(m_copyTable);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tests);
    layout->addWidget(m_verdict);
    layout->addLayout(buttons);
}

void IndependencePanel::setStats(const IndependenceStats &stats)
{
    const auto &tests = stats.tests();
    for (int row = 0; row < IndependenceStats::TestCount; ++row) {
        const TestOutcome &test = tests.at(std::size_t(row));
        m_tests->item(row, StatisticColumn)->setText(test.statistic.isEmpty() ? tr("—") : test.statistic);
        if (test.judged) {
            m_tests->item(row, PColumn)->setText(pValueText(test.log10P));
            m_tests->item(row, AdjustedColumn)->setText(pValueText(test.log10AdjustedP));
            m_tests->item(row, ResultColumn)->setText(test.rejected ? tr("unlikely") : tr("consistent"));
        } else {
            m_tests->item(row, PColumn)->setText(tr("—"));
            m_tests->item(row, AdjustedColumn)->setText(tr("—"));
            m_tests->item(row, ResultColumn)->setText(tr("not judged: %1").arg(test.requirement));
        }
    }
    m_tests->fitContents();
    if (stats.verdict() == Verdict::TooSmall)
        m_verdict->setText(tr("Overall verdict: %1").arg(stats.verdictText()));
    else
        m_verdict->setText(tr("Overall verdict: %1 (%2 of 3 tests, Holm's correction at the %3 level)")
                               .arg(stats.verdictText())
                               .arg(stats.judgedCount())
                               .arg(QString::number(kSignificance)));
}

} // namespace fairness
