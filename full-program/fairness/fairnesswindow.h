#pragma once

// The fairness window: whether a fair die would give the rolls of its
// scope, a batch's face counts or a whole list's values. It shows the
// balance of the faces (FacesPanel) and, given the values in the order
// rolled, the convergence chart and the tests of independence beside it;
// with nothing to judge it says so instead. It is an ordinary top-level
// window, not modal: the window whose menu opened it stays usable beside
// it, and what its scope holds shows here as it changes.
//
// Its owner sets the scopes it offers and what the chosen one holds; when
// the user chooses another scope it says so with scopeChosen(), and the
// owner sets that scope's contents.

#include "fairnessstats.h"
#include "scope.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace fairness {

class ConvergenceChart;
class FacesPanel;
class IndependencePanel;
class ScopeBar;

class FairnessWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FairnessWindow(QWidget *parent = nullptr);

    // The scopes the window can show, the first one at first (the last
    // batch alone unless set), and the one shown.
    void setScopes(const QList<Scope> &scopes);
    Scope scope() const;
    // Shows `scope` (one of those set) as empty, for its owner to fill.
    void setScope(Scope scope);

    // Shows the scope's counts and, with its values, the independence
    // tests and the convergence chart.
    void setContents(const ScopeContents &contents);
    // Shows this batch, replacing what was shown.
    void setCounts(const FaceCounts &counts);
    // A whole list's values: judged, or "no values" when there are none.
    void setListValues(std::shared_ptr<const FaceValues> values);
    // Back to "no batch", as after Clear List; for a list scope, "no values".
    void clearCounts();

    bool hasBatch() const noexcept { return m_stats.has_value(); }

    // Shows the window in front; opened, it is centred on `from`, the
    // window whose menu opened it, within that window's monitor and no
    // larger than it.
    void present(const QWidget *from);

    // The shown values and the face table, as CSV on the clipboard.
    void copyValuesCsv() const;
    void copyTableCsv() const;

signals:
    // The user has chosen another scope; its contents are the owner's to set.
    void scopeChosen(fairness::Scope scope);

private:
    QLabel *newMessage();
    QWidget *newResults();
    void scopeBar_ScopeChosen(Scope scope);

    std::optional<FairnessStats> m_stats;
    std::shared_ptr<const FaceValues> m_values; // null while only counts are known

    ScopeBar *m_scopeBar = nullptr;
    QLabel *m_message = nullptr;  // "nothing to judge" in place of the results
    QWidget *m_results = nullptr; // the parts below, hidden while there is nothing to judge
    FacesPanel *m_faces = nullptr;
    ConvergenceChart *m_convergence = nullptr;
    IndependencePanel *m_independence = nullptr;
};

} // namespace fairness
