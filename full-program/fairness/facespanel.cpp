#include "facespanel.h"

#include "countchart.h"
#include "independencestats.h"
#include "resultwidgets.h"
#include "scope.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace fairness {

namespace {

QString percent(double fraction)
{
    return QString::number(fraction * 100, 'f', 2) + QLatin1Char('%');
}

QString whole(double count)
{
    return QString::number(count, 'f', 0);
}

} // namespace

FacesPanel::FacesPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("faces"));
    m_chart = new CountChart;

    m_statistic = new QLabel;
    m_statistic->setObjectName(QStringLiteral("statistic"));
    m_statistic->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QStringList faces;
    for (int face = 1; face <= 6; ++face)
        faces << tr("Face %1").arg(face);
    m_shares = new ResultTable(faces, {tr("Count"), tr("Share"), tr("99% interval")});
    m_shares->setObjectName(QStringLiteral("shares"));
    m_shares->setAccessibleName(tr("Face counts and shares"));
    m_shares->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_verdict = newVerdictLabel(QStringLiteral("verdict"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_statistic);
    layout->addWidget(m_shares);
    layout->addWidget(m_verdict);
}

void FacesPanel::setStats(const FairnessStats &stats)
{
    m_chart->setStats(stats);

    const bool judged = stats.verdict() != Verdict::TooSmall;
    const QString chiSquare = QString::number(stats.chiSquare(), 'f', 2);
    const QString minimum = whole(FairnessStats::kMinimumRolls);
    if (judged)
        m_statistic->setText(tr("Chi-square = %1 with 5 degrees of freedom, p = %2").arg(chiSquare, stats.pValueText()));
    else if (stats.total() > 0)
        m_statistic->setText(tr("Chi-square = %1 with 5 degrees of freedom, not judged: needs at least %2 rolls")
                                 .arg(chiSquare, minimum));
    else
        m_statistic->setText(tr("Chi-square: not computed for fewer than %1 rolls").arg(minimum));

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
    m_shares->fitContents();

    if (judged)
        setVerdict(tr("Verdict: %1 (tested at the %2 level)").arg(stats.verdictText(), QString::number(kSignificance)));
    else
        setVerdict(tr("Verdict: %1 (%2; a verdict needs at least %3)")
                       .arg(stats.verdictText(), ScopeText::rolls(stats.total()), minimum));
}

void FacesPanel::setFamilyVerdict(const TestOutcome &faces)
{
    if (!faces.judged)
        return; // setStats() has said why
    setVerdict(tr("Verdict: %1")
                   .arg(faces.rejected ? verdictText(Verdict::Unlikely, IndependenceStats::rejectionDetail(faces))
                                       : verdictText(Verdict::Consistent,
                                                     tr(" (faces, Holm's correction at the %1 level)")
                                                         .arg(QString::number(kSignificance)))));
}

void FacesPanel::setVerdict(const QString &text)
{
    m_verdict->setText(text);
    m_chart->setAccessibleDescription(text);
}

} // namespace fairness
