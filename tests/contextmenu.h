#pragma once

// Opening a text box's context menu in a test as a right-click (or the menu
// key) would, reading its entries and choosing one.

#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace contextmenu {

struct Entry
{
    QString text; // without the mnemonic and the shortcut
    bool enabled = false;
};

// Opens `box`'s context menu, reads its entries and closes it, triggering
// the entry `choose` if one is named.
inline QList<Entry> open(textbox::TextBox *box, const QString &choose = {},
                         QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse)
{
    QList<Entry> entries;
    QPointer<QAction> chosen;
    bool seen = false;
    // The menu runs its own event loop; it is read from inside that loop.
    QTimer::singleShot(0, box, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen = true;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            text.remove(QLatin1Char('&'));
            entries.append({text, action->isEnabled()});
            if (text == choose)
                chosen = action;
        }
        menu->close();
    });
    // A right-click goes to the viewport, the menu key to the box itself.
    QWidget *receiver = reason == QContextMenuEvent::Mouse ? box->viewport() : static_cast<QWidget *>(box);
    const QPoint at(10, 10);
    QContextMenuEvent request(reason, at, receiver->mapToGlobal(at));
    QApplication::sendEvent(receiver, &request);
    if (!QTest::qWaitFor([&] { return seen; }))
        qWarning("no context menu appeared");
    if (chosen)
        chosen->trigger();
    return entries;
}

// The place of the entry `text`, or -1.
inline int indexOf(const QList<Entry> &entries, const QString &text)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).text == text)
            return i;
    }
    return -1;
}

inline QStringList texts(const QList<Entry> &entries)
{
    QStringList result;
    for (const Entry &entry : entries)
        result << entry.text;
    return result;
}

} // namespace contextmenu
