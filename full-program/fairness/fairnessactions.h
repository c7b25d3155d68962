#pragma once

// The two context-menu entries the simulation window's report box offers
// for its last batch: "Fairness…" opens (or raises) the one fairness window,
// and "Copy as CSV" puts the batch's counts on the clipboard. The host tells
// it when a batch has been rolled and when its list has been cleared; this
// class keeps the last batch and owns the fairness window.
//
// The window has no parent widget, so it is an independent top-level window:
// never modal, never tied to the host's place on screen, and the host stays
// usable while it is open.

#include "fairnessstats.h"

#include <QObject>

#include <memory>
#include <optional>

class QAction;

namespace fairness {

class FairnessWindow;

class FairnessActions : public QObject
{
    Q_OBJECT

public:
    explicit FairnessActions(QObject *parent = nullptr);
    ~FairnessActions() override;

    QAction *fairnessAction() const noexcept { return m_fairness; }
    QAction *copyCsvAction() const noexcept { return m_copyCsv; }

    // A batch has been rolled: it becomes the last batch, and an open
    // fairness window shows it at once.
    void batchRolled(const FaceCounts &counts);
    // The host's list has been cleared: there is no last batch any more.
    void listCleared();

    const std::optional<FaceCounts> &lastBatch() const noexcept { return m_lastBatch; }
    // Nullptr until "Fairness…" is first chosen.
    FairnessWindow *window() const noexcept { return m_window.get(); }

    void showWindow();
    void copyCsv();

private:
    QAction *m_fairness = nullptr;
    QAction *m_copyCsv = nullptr;
    std::optional<FaceCounts> m_lastBatch;
    std::unique_ptr<FairnessWindow> m_window;
};

} // namespace fairness
