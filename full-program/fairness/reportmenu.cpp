#include "reportmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <memory>

namespace fairness {

ReportMenuExtender::ReportMenuExtender(QPlainTextEdit *box, const QList<QAction *> &entries)
    : QObject(box), m_box(box)
{
    for (QAction *entry : entries)
        m_entries << entry;
    // A right-click arrives at the viewport, the menu key at the box.
    box->viewport()->installEventFilter(this);
    box->installEventFilter(this);
}

bool ReportMenuExtender::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu || (watched != m_box && watched != m_box->viewport()))
        return false;
    const auto *request = static_cast<QContextMenuEvent *>(event);
    const QPoint inViewport = watched == m_box ? m_box->viewport()->mapFrom(m_box, request->pos()) : request->pos();
    // The same standard menu the box would show, so Cut, Copy, Paste and the
    // rest work as before; the entries follow after a separator.
    const std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu(inViewport));
    menu->addSeparator();
    for (const QPointer<QAction> &entry : m_entries) {
        if (entry)
            menu->addAction(entry);
    }
    menu->exec(request->globalPos());
    return true;
}

} // namespace fairness
