#include "windowhints.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace die {

namespace {

// The Motif window manager hints, as window managers read them.
enum : std::uint32_t {
    kHintsFunctions = 1u << 0,
    kHintsDecorations = 1u << 1,
    kFunctionMove = 1u << 2,
    kDecorationBorder = 1u << 1,
    kDecorationTitle = 1u << 3,
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Watches DestroyNotify for the windows it was given. Qt destroys native
// windows too (a widget deleted, a native window re-created); by the time
// such an event arrives the widget is gone or has another native window, so
// only a window still in use counts as destroyed by someone else.
class DestroyWatch : public QAbstractNativeEventFilter
{
public:
    static DestroyWatch &instance()
    {
        static DestroyWatch watch;
        return watch;
    }

    void add(QWidget *window, std::function<void()> lost)
    {
        if (!m_installed) {
            qGuiApp->installNativeEventFilter(this);
            m_installed = true;
        }
        m_watched[xcb_window_t(window->internalWinId())] = {window, std::move(lost)};
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
        const auto found = m_watched.find(destroyed);
        if (found == m_watched.end())
            return false;
        auto [window, lost] = std::move(found->second);
        m_watched.erase(found);
        if (window && xcb_window_t(window->internalWinId()) == destroyed)
            QTimer::singleShot(0, window, std::move(lost));
        return false;
    }

private:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> lost;
    };
    std::map<xcb_window_t, Watched> m_watched;
    bool m_installed = false;
};

} // namespace

void watchForForeignDestroy(QWidget *window, std::function<void()> lost)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->internalWinId())
        return;
    DestroyWatch::instance().add(window, std::move(lost));
}

std::optional<QMargins> frameExtents(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->internalWinId())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    // Read many times while a window is first placed; the program has one
    // X connection, so the atom is asked for once.
    static const xcb_atom_t extentsAtom = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (extentsAtom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto cookie = xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), extentsAtom,
                                         XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QMargins> extents;
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom, in the screen's pixels; the widget's
        // geometry is in Qt's device-independent ones.
        const qreal ratio = window->devicePixelRatioF();
        const auto logical = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
        extents = QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
    }
    std::free(reply);
    return extents;
}

std::optional<QMargins> expectedFrameExtents(QWidget *window, int timeoutMs)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->internalWinId())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t supportedAtom = internAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t requestAtom = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!screen || supportedAtom == XCB_ATOM_NONE || requestAtom == XCB_ATOM_NONE)
        return std::nullopt;

    // Only a window manager that lists the request answers it.
    const auto cookie = xcb_get_property(connection, 0, screen->root, supportedAtom, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    const bool offered = std::find(atoms, atoms + count, requestAtom) != atoms + count;
    std::free(reply);
    if (!offered)
        return std::nullopt;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->internalWinId());
    request.type = requestAtom;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);

    // The answer is a property on the window; Qt's own event handling
    // carries on meanwhile, so this polls it.
    QElapsedTimer waited;
    waited.start();
    do {
        if (std::optional<QMargins> extents = frameExtents(window))
            return extents;
        QThread::usleep(250);
    } while (waited.elapsed() < timeoutMs);
    return std::nullopt;
}

void requestCaptionOnlyTitleBar(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto native = xcb_window_t(window->winId()); // creates the native window
    const xcb_atom_t hintsAtom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;

    // flags, functions, decorations, input mode, status. Qt writes this
    // property only when the window flags change, so it stays as written.
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                    kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, hintsAtom, hintsAtom, 32, 5, hints);
    xcb_flush(connection);
}

} // namespace die
