#pragma once

// The simulation window's fairness entries. Its report box offers two for
// its last batch: "Fairness…" opens (or raises) the one fairness window on
// it, and "Copy as CSV" puts the batch's counts on the clipboard. The host tells
// it when a batch has been rolled and when its list has been cleared; this
// class keeps the last batch and owns the fairness window.
//
// Given the host's list (setList), the window also offers the whole list
// as its scope, and judges the order of the last batch's rolls, which are
// the list's last values; the list's own entry "Fairness…"
// (listFairnessAction) opens the same window on the whole list.
//
// The window has no parent widget, so it is an independent top-level window:
// never modal, never tied to the host's place on screen, and the host stays
// usable while it is open.

#include "fairnessstats.h"
#include "listreader.h"
#include "scope.h"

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
    // Enabled once the host has given its list.
    QAction *listFairnessAction() const noexcept { return m_listFairness; }

    // A batch has been rolled: it becomes the last batch, and an open
    // fairness window shows it at once.
    void batchRolled(const FaceCounts &counts);
    // The host's list has been cleared: there is no last batch any more.
    void listCleared();

    // The host's list, read when the window shows it; the host calls
    // listChanged() whenever its text changes.
    void setList(ListReader::Read read);
    void listChanged();

    const std::optional<FaceCounts> &lastBatch() const noexcept { return m_lastBatch; }
    // The last batch's values in the order rolled; null when the list did
    // not take them all or there is no list.
    const std::shared_ptr<const FaceValues> &lastBatchValues() const noexcept { return m_lastBatchValues; }
    // Nullptr until "Fairness…" is first chosen.
    FairnessWindow *window() const noexcept { return m_window.get(); }

    // Opens (or raises) the window on `scope`.
    void showWindow(Scope scope);
    void copyCsv();

private:
    void showScope();
    std::shared_ptr<const FaceValues> batchValues(const FaceCounts &counts) const;

    QAction *m_fairness = nullptr;
    QAction *m_copyCsv = nullptr;
    QAction *m_listFairness = nullptr;
    std::optional<FaceCounts> m_lastBatch;
    std::shared_ptr<const FaceValues> m_lastBatchValues;
    ListReader *m_list = nullptr;
    std::unique_ptr<FairnessWindow> m_window;
};

} // namespace fairness
