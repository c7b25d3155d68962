#pragma once

// The window "Fairness of the last batch" (or of a whole list): a bar chart of a batch's six face
// counts with the count a fair die would give drawn across it, the
// chi-square statistic and its p-value, each face's share with its 99%
// interval and the verdict of FairnessStats. It is an ordinary top-level
// window, not modal: the simulation window stays usable beside it, and new
// batches show here as they are rolled. With no batch it says so instead.
// Given the values in the order rolled, it also shows the tests of
// independence and the convergence chart beside them.

#include "fairnessstats.h"
#include "fairnessview.h"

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

class FairnessWindow : public FairnessView
{
    Q_OBJECT

public:
    explicit FairnessWindow(QWidget *parent = nullptr);

    // Shows this batch, replacing what was shown.
    void setCounts(const FaceCounts &counts);
    void clearCounts() override;

    bool hasBatch() const noexcept { return m_stats.has_value(); }

    void setScopes(const QList<Scope> &scopes) override;
    Scope scope() const override;
    void setContents(const ScopeContents &contents) override;
    void setListValues(std::shared_ptr<const FaceValues> values) override;
    void present() override;

    // The shown values and the face table, as CSV on the clipboard.
    void copyValuesCsv() const;
    void copyTableCsv() const;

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
