#include "scopebar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace fairness {

ScopeBar::ScopeBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scopeBar"));
    m_chooser = new QComboBox;
    m_chooser->setObjectName(QStringLiteral("scopeChooser"));
    m_chooser->setAccessibleName(tr("Scope"));
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("scope"));
    // Read as it stands, and as the chooser's label, which on Linux Qt
    // names by its current entry.
    m_summary->setBuddy(m_chooser);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chooser);
    layout->addWidget(m_summary, 1);

    connect(m_chooser, &QComboBox::activated, this, &ScopeBar::chooser_Activated);
    // Needs both widgets to exist. QComboBox emits activated only for a user's choice, so filling
    // the chooser here does not emit scopeChosen().
    setScopes(m_scopes);
}

void ScopeBar::setScopes(const QList<Scope> &scopes)
{
    m_scopes = scopes;
    m_chooser->clear();
    for (Scope scope : scopes)
        m_chooser->addItem(ScopeText::entry(scope));
    m_chooser->setVisible(scopes.size() > 1);
    updateSummary();
}

Scope ScopeBar::scope() const
{
    // With no current row the first scope counts, and with an empty list the enum's zero value,
    // LastBatch.
    return m_scopes.value(m_chooser->currentIndex(), m_scopes.value(0));
}

void ScopeBar::setScope(Scope scope)
{
    // A scope not on offer gives index -1, which clears the selection, and scope() then falls back
    // to the first.
    m_chooser->setCurrentIndex(int(m_scopes.indexOf(scope)));
    updateSummary();
}

void ScopeBar::setRolls(double rolls)
{
    m_rolls = rolls;
    updateSummary();
}

void ScopeBar::setEmpty()
{
    // Distinct from setRolls(0), which would read "0 rolls" instead of "no rolls".
    m_rolls = -1;
    updateSummary();
}

void ScopeBar::chooser_Activated(int index)
{
    // The count shown is still the previous one until setRolls() or setEmpty() is called.
    updateSummary();
    emit scopeChosen(m_scopes.value(index));
}

void ScopeBar::updateSummary()
{
    m_summary->setText(tr("Scope: %1, %2")
                           .arg(ScopeText::described(scope()), m_rolls < 0 ? tr("no rolls") : ScopeText::rolls(m_rolls)));
}

} // namespace fairness
