#include "placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace die {

QScreen *openingScreen(const QWidget *from)
{
    if (from && from->screen())
        return from->screen();
    // Wayland tells a client where the pointer is only over its own windows.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        if (QScreen *underPointer = QGuiApplication::screenAt(QCursor::pos()))
            return underPointer;
    }
    return QGuiApplication::primaryScreen();
}

QMargins knownFrame(const QWidget *window)
{
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    if (outer == inner || !outer.contains(inner))
        return {};
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool isOffEveryScreen(const QWidget *window)
{
    return !QGuiApplication::screenAt(window->frameGeometry().center());
}

void placeWindow(QWidget *window, QScreen *screen, const QMargins &frame, QRect around)
{
    if (!screen)
        return;
    // Before the native window exists, so that it is made on that screen at
    // that screen's density.
    if (!window->testAttribute(Qt::WA_WState_Created))
        window->setScreen(screen);
    const QRect available = screen->availableGeometry();
    if (window->minimumSize() != window->maximumSize())
        window->resize(window->size().boundedTo(available.size().shrunkBy(frame)));
    const QPoint corner =
        framePosition(window->size().grownBy(frame), around.isNull() ? available : around, available);
    if (frame.isNull()) {
        // Not framed yet: move() asks for the frame's corner (X11's
        // north-west gravity), which window managers also honour that never
        // say how large their frame is.
        window->move(corner);
    } else {
        window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
    }
}

} // namespace die
