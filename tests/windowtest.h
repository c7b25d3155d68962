#pragma once

// Shared by the window suites: finding controls by name, reading a
// control's place in its window's client area, and checking a layout row.

#include <QApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace windowtest {

template <class Control = QWidget>
Control *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The control's rectangle in its window's client area, whichever
// container it belongs to.
inline QRect placeInWindow(QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// A layout row in twips, as the window's table gives it, in pixels.
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The body of every window suite's layout test: the row's control stands
// at its table place in the window's client area and can be seen there.
// The _data function gives the columns "name" and "place".
inline void verifyLayoutRow(QWidget *window)
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget *widget = control(window, qPrintable(name));
    QCOMPARE(placeInWindow(widget), place);
    QVERIFY(widget->isVisible());
}

// Whether `text` is nothing but space-digit pairs with faces 1 to 6, as the
// lists hold what the program wrote into them.
inline bool isRunOnList(const QString &text)
{
    if (text.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text[i] != QLatin1Char(' ') || text[i + 1] < QLatin1Char('1') || text[i + 1] > QLatin1Char('6'))
            return false;
    }
    return true;
}

} // namespace windowtest
