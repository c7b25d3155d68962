#pragma once

// The window "Fairness of the last batch" (or of a whole list): a bar chart of a batch's six face
// counts with the count a fair die would give drawn across it, the
// chi-square statistic and its p-value, each face's share with its 99%
// interval and the verdict of FairnessStats. It is an ordinary top-level
// window, not modal: the simulation window stays usable beside it, and new
// batches show here as they are rolled. With no batch it says so instead.
// Given the values in the order rolled, it also shows the tests of
// independence and the convergence chart beside them.
//
// Its owners set the scopes it offers and what the chosen one holds; when
// the user chooses another scope it says so with scopeChosen(), and the
// owner sets that scope's contents.

#include "fairnessstats.h"
#include "scope.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace fairness {

class ConvergenceChart;
class IndependencePanel;
class ScopeBar;
struct TestOutcome;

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

    // Shows the window in front, as opening it from a menu does.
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
    void showStats(const FairnessStats &stats);
    void showFacesVerdictInFamily(const TestOutcome &faces);
    void buildChart();

    std::optional<FairnessStats> m_stats;

    QLabel *m_message = nullptr;   // "no batch" in place of the results
    QWidget *m_results = nullptr;  // everything below, hidden while there is no batch
    QChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
    QBarSet *m_countBars = nullptr;
    QLineSeries *m_expectedLine = nullptr;
    QValueAxis *m_countAxis = nullptr;
    QLabel *m_statistic = nullptr;
    QTableWidget *m_shares = nullptr;
    QLabel *m_verdict = nullptr;

    void scopeBar_ScopeChosen(Scope scope);

    std::shared_ptr<const FaceValues> m_values; // null while only counts are known
    ScopeBar *m_scopeBar = nullptr;
    ConvergenceChart *m_convergence = nullptr;
    IndependencePanel *m_independence = nullptr;
};

} // namespace fairness
