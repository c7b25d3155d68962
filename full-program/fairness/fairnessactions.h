#pragma once

// A host window's fairness entries and the one fairness window they open,
// for the scopes the host offers: the simulation window offers its last
// batch and its whole list, the main window its list. Each scope has an
// entry "Fairness…" that opens (or raises) the window on it; with the last
// batch comes "Copy as CSV", which puts the batch's counts on the
// clipboard. The host tells it when a batch has been rolled, when its list
// has been cleared and when the list's text changes; this class keeps the
// last batch, reads the list only while the window shows it, and owns the
// window.
//
// The window has no parent widget, so it is an independent top-level window:
// never modal, never tied to the host's place on screen, and the host stays
// usable while it is open.

#include "fairnessstats.h"
#include "listreader.h"
#include "scope.h"

#include <QList>
#include <QObject>

#include <array>
#include <memory>
#include <optional>

class QAction;

namespace fairness {

class FairnessWindow;

class FairnessActions : public QObject
{
    Q_OBJECT

public:
    // The window offers `scopes`, in this order; `list` reads the host's
    // list, which a list scope judges and whose last values are the last
    // batch's rolls in the order rolled.
    explicit FairnessActions(const QList<Scope> &scopes, ListReader::Read list = {}, QObject *parent = nullptr);
    ~FairnessActions() override;

    // "Fairness…" for `scope`; nullptr for a scope not offered.
    QAction *fairnessAction(Scope scope) const noexcept { return m_fairness.at(std::size_t(scope)); }
    // "Copy as CSV" for the last batch; nullptr where it is not offered.
    QAction *copyCsvAction() const noexcept { return m_copyCsv; }

    // A batch has been rolled: it becomes the last batch, and an open
    // fairness window shows it at once.
    void batchRolled(const FaceCounts &counts);
    // The host's list has been cleared: there is no last batch any more.
    void listCleared();
    // The host calls this whenever its list's text changes.
    void listChanged();

    const std::optional<FaceCounts> &lastBatch() const noexcept { return m_lastBatch; }
    // The last batch's values in the order rolled; null when the list did
    // not take them all or there is no list.
    const std::shared_ptr<const FaceValues> &lastBatchValues() const noexcept { return m_lastBatchValues; }
    // Nullptr until "Fairness…" is first chosen.
    FairnessWindow *window() const noexcept { return m_window.get(); }

    // Opens (or raises) the window on `scope`, one of those offered.
    void showWindow(Scope scope);
    void copyCsv();

private:
    void showScope();
    std::shared_ptr<const FaceValues> batchValues(const FaceCounts &counts) const;

    QList<Scope> m_scopes;
    std::array<QAction *, 3> m_fairness{}; // by scope
    QAction *m_copyCsv = nullptr;
    std::optional<FaceCounts> m_lastBatch;
    std::shared_ptr<const FaceValues> m_lastBatchValues;
    ListReader *m_list = nullptr;
    std::unique_ptr<FairnessWindow> m_window;
};

} // namespace fairness
