#pragma once

// What the monkey suites share: the seed and length of a run, taken from the
// environment so a failure can be replayed, random but valid user input sent
// the way the window system sends it, and a log of the last events for the
// failure message.
//
//     MONKEY_SEED=12345 MONKEY_EVENTS=1000000 build/tests/tst_monkey_rondelay

#include "fixedwindow.h"
#include "textbox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>


namespace monkey {

// The live widgets that belong to the programs' windows, the windows
// included; Qt's own helper widgets, made once when first needed, are not
// counted. A window or control left alive after the program ended shows up
// here.
inline qsizetype windowWidgets()
{
    const QWidgetList all = QApplication::allWidgets();
    return std::count_if(all.begin(), all.end(),
                         [](QWidget *w) { return qobject_cast<die::FixedWindow *>(w->window()) != nullptr; });
}

// The process's resident memory in bytes, from /proc/self/status.
inline qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// What Qt 6.4 keeps of every window made and deleted in a process, until
// the process ends: a stock QWidget with a Fusion push button and a
// QPlainTextEdit, made, shown and deleted 3,000 times, leaves 0.9 KB a
// window on the heap, the two windows of a start here 4 KB, and about 12 KB
// of resident memory with the heap's fragmentation around it (measured over
// a million events). A user's start is a process of its own, where this
// never adds up; the monkey starts the program anew in one process,
// thousands of times in a long run.
constexpr qint64 kBytesPerStart = qint64(16) << 10;

// Whether memory stays bounded: the text the boxes hold may cost a few
// bytes a character (the text and its undo history), each start of the
// program what Qt keeps of its windows, and nothing else may grow with the
// number of events.
inline bool memoryBounded(qint64 baseline, qsizetype charactersInBoxes, long starts)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in quarantine, so resident memory
    // says nothing there; LeakSanitizer checks for leaks instead.
    Q_UNUSED(baseline);
    Q_UNUSED(charactersInBoxes);
    Q_UNUSED(starts);
    return true;
#else
    constexpr qint64 kBytesPerCharacter = 4;
    constexpr qint64 kSlack = qint64(64) << 20;
    return residentBytes() <= baseline + kBytesPerCharacter * charactersInBoxes + kBytesPerStart * starts + kSlack;
#endif
}

// How many characters the text boxes and count boxes of every window hold.
inline qsizetype charactersInBoxes()
{
    qsizetype characters = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<textbox::TextBox *>(widget))
            characters += box->length();
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            characters += line->text().size();
    }
    return characters;
}

class Monkey
{
public:
    // The seed and event count come from MONKEY_SEED and MONKEY_EVENTS.
    Monkey(quint64 defaultSeed, long defaultEvents)
        : m_seed(fromEnvironment("MONKEY_SEED", defaultSeed)),
          m_events(long(fromEnvironment("MONKEY_EVENTS", quint64(defaultEvents)))), m_random(m_seed)
    {
        qInfo("monkey: seed %llu, %ld events (MONKEY_SEED, MONKEY_EVENTS)", m_seed, m_events);
    }

    quint64 seed() const { return m_seed; }
    long events() const { return m_events; }

    int below(int n) { return int(m_random.bounded(quint32(n))); }
    bool oneIn(int n) { return below(n) == 0; }

    template <class T>
    const T &pick(const QList<T> &choices)
    {
        return choices[below(int(choices.size()))];
    }

    // Text a user might type or paste: numbers in every spelling the count
    // boxes read, and much that is not a number.
    QString text()
    {
        static const QStringList pieces = {
            "0", "1", "2", "3", "5", "6", "9", "12", "-", "+", ".", "e", "E", "e2", "E-1", " ", "  ",
            "a", "x", "Roll", "é", "ß", "٣", "１", "中文", "😀", "\u2212", ",", "1e400", "-1e-400",
        };
        switch (below(40)) {
        case 0: // a very long run, mostly not a number
            return QString(1000 + below(4000), pick(QList<QChar>{u'a', u'9', u' ', u'.', QChar(0x00e9)}));
        default: {
            QString typed;
            for (int i = below(5); i >= 0; --i)
                typed += pick(pieces);
            return typed;
        }
        }
    }

    // A left click at `point` of `window`, through the window as a real
    // click arrives: the control under the point takes it.
    void click(QWidget *window, QPoint point)
    {
        log(QStringLiteral("click %1 at %2,%3").arg(window->objectName()).arg(point.x()).arg(point.y()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // A point somewhere on `control`, in its window.
    QPoint pointOn(QWidget *control)
    {
        // Only the part inside the client area: beyond it nothing takes clicks.
        const QRect place = QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size())
                                .intersected(control->window()->rect());
        return QPoint(place.left() + below(place.width()), place.top() + below(place.height()));
    }

    // A point anywhere in the client area of `window`.
    QPoint pointIn(QWidget *window) { return QPoint(below(window->width()), below(window->height())); }

    // A key pressed and released in the focused control of `window`.
    void key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        log(QStringLiteral("key %1 in %2").arg(QKeySequence(int(key) | int(modifiers)).toString(),
                                              window->objectName()));
        QTest::keyClick(target(window), key, modifiers);
    }

    // Text typed (or pasted) into the focused control of `window` at once.
    void type(QWidget *window, const QString &typed)
    {
        log(QStringLiteral("type %1 chars \"%2\" in %3")
                .arg(typed.size())
                .arg(typed.left(40), window->objectName()));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QWidget *to = target(window);
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
    }

    // A close request from the platform, as a window manager's close button
    // would send one.
    void closeRequest(QWidget *window)
    {
        log(QStringLiteral("close request to %1").arg(window->objectName()));
        window->windowHandle()->close();
    }

    void log(const QString &event)
    {
        ++m_sent;
        m_last.append(QStringLiteral("#%1 %2").arg(m_sent).arg(event));
        if (m_last.size() > 12)
            m_last.removeFirst();
    }

    long sent() const { return m_sent; }

    // What a failure message adds: how to replay the run and what led to it.
    QString replay() const
    {
        return QStringLiteral("\nreplay with MONKEY_SEED=%1 MONKEY_EVENTS=%2; the last events:\n  %3")
            .arg(m_seed)
            .arg(m_events)
            .arg(m_last.join(QStringLiteral("\n  ")));
    }

private:
    static QWidget *target(QWidget *window)
    {
        QWidget *focused = window->focusWidget();
        return focused ? focused : window;
    }

    static quint64 fromEnvironment(const char *name, quint64 fallback)
    {
        bool ok = false;
        const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
        return ok ? value : fallback;
    }

    quint64 m_seed;
    long m_events;
    QRandomGenerator m_random;
    long m_sent = 0;
    QStringList m_last;
};

} // namespace monkey

// Checks an invariant, naming the seed and the last events when it fails.
#define MONKEY_VERIFY(monkey, condition, what)                                                          \
    QVERIFY2(condition, qPrintable(QStringLiteral(what) + (monkey).replay()))
