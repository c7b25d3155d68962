#include "fairnessactions.h"

#include "fairnesswindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace fairness {

FairnessActions::FairnessActions(QObject *parent)
    : QObject(parent),
      m_fairness(new QAction(tr("Fairness…"), this)),
      m_copyCsv(new QAction(tr("Copy as CSV"), this))
{
    m_fairness->setObjectName(QStringLiteral("fairnessAction"));
    m_copyCsv->setObjectName(QStringLiteral("copyCsvAction"));
    m_copyCsv->setEnabled(false); // nothing to copy before the first batch
    connect(m_fairness, &QAction::triggered, this, &FairnessActions::showWindow);
    connect(m_copyCsv, &QAction::triggered, this, &FairnessActions::copyCsv);
}

FairnessActions::~FairnessActions() = default;

void FairnessActions::batchRolled(const FaceCounts &counts)
{
    m_lastBatch = counts;
    m_copyCsv->setEnabled(true);
    if (m_window)
        m_window->setCounts(counts);
}

void FairnessActions::listCleared()
{
    m_lastBatch.reset();
    m_copyCsv->setEnabled(false);
    if (m_window)
        m_window->clearCounts();
}

void FairnessActions::showWindow()
{
    if (!m_window) {
        m_window = std::make_unique<FairnessWindow>();
        if (m_lastBatch)
            m_window->setCounts(*m_lastBatch);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void FairnessActions::copyCsv()
{
    if (!m_lastBatch)
        return;
    QGuiApplication::clipboard()->setText(FairnessStats(*m_lastBatch).csv());
}

} // namespace fairness
