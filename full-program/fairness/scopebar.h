#pragma once

// The top line of the fairness window: which scope it judges and how many
// rolls that covers, with a chooser where there is more than one scope to
// choose from.

#include "scope.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace fairness {

class ScopeBar : public QWidget
{
    Q_OBJECT

public:
    explicit ScopeBar(QWidget *parent = nullptr);

    // The scopes the chooser offers, the first one chosen. With one scope
    // the chooser is hidden.
    void setScopes(const QList<Scope> &scopes);
    Scope scope() const;
    void setScope(Scope scope);

    // "Scope: the last batch, 32767 rolls"; no count while it is empty.
    void setRolls(double rolls);
    void setEmpty();

signals:
    void scopeChosen(Scope scope);

private:
    void chooser_Activated(int index);
    void updateSummary();

    QList<Scope> m_scopes{Scope::LastBatch};
    QComboBox *m_chooser = nullptr;
    QLabel *m_summary = nullptr;
    double m_rolls = -1; // -1: empty
};

} // namespace fairness
