#pragma once

// The main window's list-box entry "Fairness…": it opens (or raises) one
// fairness window that judges every value in the main window's list and
// follows the list while open. Like the simulation window's entries, the
// window is an independent top-level window, and this class only reads the
// list it is given.

#include "listreader.h"

#include <QObject>

#include <memory>

class QAction;

namespace fairness {

class FairnessWindow;

class MainListFairness : public QObject
{
    Q_OBJECT

public:
    explicit MainListFairness(ListReader::Read read, QObject *parent = nullptr);
    ~MainListFairness() override;

    QAction *fairnessAction() const noexcept { return m_fairness; }
    // Nullptr until "Fairness…" is first chosen.
    FairnessWindow *window() const noexcept { return m_window.get(); }

    // The host calls this whenever the list's text changes.
    void listChanged();
    void showWindow();

private:
    void showList();

    QAction *m_fairness = nullptr;
    ListReader *m_list = nullptr;
    std::unique_ptr<FairnessWindow> m_window;
};

} // namespace fairness
