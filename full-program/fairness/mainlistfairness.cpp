/*
 * Creates the fairness window on first use and fills it from the main list. Later changes go
 * through ListReader's delay, and its settled() leads back to showList().
 */
#include "mainlistfairness.h"

#include "fairnesswindow.h"

#include <QAction>

namespace fairness {

MainListFairness::MainListFairness(ListReader::Read read, QObject *parent)
    : QObject(parent),
      m_fairness(new QAction(tr("Fairness…"), this)),
      m_list(new ListReader(std::move(read), this))
{
    m_fairness->setObjectName(QStringLiteral("mainListFairnessAction"));
    connect(m_fairness, &QAction::triggered, this, &MainListFairness::showWindow);
    connect(m_list, &ListReader::settled, this, &MainListFairness::showList);
}

// Defined here, where FairnessWindow is a complete type, as the unique_ptr's deleter requires.
MainListFairness::~MainListFairness() = default;

void MainListFairness::listChanged()
{
    // A hidden window can skip changes because showWindow() reads the list again.
    if (m_window && m_window->isVisible())
        m_list->listChanged();
}

void MainListFairness::showWindow()
{
    if (!m_window) {
        m_window = std::make_unique<FairnessWindow>();
        m_window->setScopes({Scope::MainList});
    }
    showList(); // read afresh: the list may have changed while it was closed
    m_window->present(qobject_cast<const QWidget *>(parent()));
}

void MainListFairness::showList()
{
    m_list->cancel();
    m_window->setListValues(m_list->values());
}

} // namespace fairness
