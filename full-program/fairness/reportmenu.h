#pragma once

// Puts entries at the end of a text box's context menu, after its standard
// ones. A box that offers addContextMenuAction() gets them through it;
// otherwise ReportMenuExtender shows the box's standard menu with the
// entries appended, in place of the box's own menu.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QPlainTextEdit;

namespace fairness {

class ReportMenuExtender : public QObject
{
    Q_OBJECT

public:
    // Watches `box` and its viewport for context-menu requests; the extender
    // is a child of the box and lives as long as it.
    ReportMenuExtender(QPlainTextEdit *box, const QList<QAction *> &entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_box;
    QList<QPointer<QAction>> m_entries;
};

template <class Box>
void addToContextMenu(Box *box, const QList<QAction *> &entries)
{
    if constexpr (requires(Box *b, QAction *entry) { b->addContextMenuAction(entry); }) {
        for (QAction *entry : entries)
            box->addContextMenuAction(entry);
    } else {
        new ReportMenuExtender(box, entries);
    }
}

} // namespace fairness
