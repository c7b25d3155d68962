#include "windowhints.h"

#include "placement.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/randr.h>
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

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The program has one X connection, so each atom is asked for once.
xcb_atom_t extentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = internAtom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

// Asks the window manager for the frame it will put around `window`, where
// it offers that; says whether it was asked.
bool requestFrameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t supportedAtom = internAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t requestAtom = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!screen || supportedAtom == XCB_ATOM_NONE || requestAtom == XCB_ATOM_NONE)
        return false;

    // Only a window manager that lists the request answers it.
    const auto cookie = xcb_get_property(connection, 0, screen->root, supportedAtom, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    const bool offered = std::find(atoms, atoms + count, requestAtom) != atoms + count;
    std::free(reply);
    if (!offered)
        return false;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->internalWinId());
    request.type = requestAtom;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    return true;
}

// Follows a first show (FirstShowSteps) through the X events of the
// window, and keeps from Qt what it would misread meanwhile; ends itself
// once the window manager has framed and placed the window.
class FramedShow : public QObject, public QAbstractNativeEventFilter
{
public:
    FramedShow(QWidget *window, std::function<void(const QMargins &)> place, std::function<void()> show)
        : QObject(window), m_window(window), m_native(xcb_window_t(window->internalWinId())),
          m_ratio(window->devicePixelRatioF()), m_steps(std::move(place), [this, show = std::move(show)] {
              show();
              m_bound.start(kFramingMilliseconds);
          })
    {
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, &FramedShow::boundPassed);
        qGuiApp->installNativeEventFilter(this);
    }

    ~FramedShow() override { qGuiApp->removeNativeEventFilter(this); }

    void start(bool asked)
    {
        m_bound.start(kAnswerMilliseconds);
        m_steps.start(asked);
        endIfDone();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || m_ended)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            // Placed and shown from the event loop, not from within Qt's
            // handling of the X events.
            if (change->window == m_native && change->atom == extentsAtom(x11Connection())
                && change->state == XCB_PROPERTY_NEW_VALUE)
                QMetaObject::invokeMethod(this, &FramedShow::frameChanged, Qt::QueuedConnection);
            return false;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (reparent->window == m_native)
                m_reparented = reparent->parent != rootWindow();
            return false;
        }
        case XCB_CONFIGURE_NOTIFY:
            return keepFromQt(*static_cast<xcb_generic_event_t *>(message));
        default:
            return false;
        }
    }

private:
    // Before the show the window waits a tenth of a second at most for the
    // answer; once shown, a window manager frames it at once.
    static constexpr int kAnswerMilliseconds = 100, kFramingMilliseconds = 1000;

    void frameChanged()
    {
        if (m_ended)
            return;
        if (const std::optional<QMargins> frame = frameExtents(m_window))
            m_steps.frameTold(inQtPixels(*frame));
        endIfDone();
    }

    // Whether Qt is not to see this ConfigureNotify, which says where the
    // window is; one Qt sees may be marked as sent by a client, whose place
    // Qt takes as it stands.
    bool keepFromQt(xcb_generic_event_t &event)
    {
        auto &configure = reinterpret_cast<xcb_configure_notify_event_t &>(event);
        const bool sentByAClient = event.response_type & 0x80;
        if (configure.window != m_native || m_placedByWindowManager)
            return false;
        // A window not yet shown has no frame and no place but the one Qt
        // gave it. One sent by a client now is Openbox's, which answers the
        // request by framing a stand-in at the desktop's origin and tells
        // the window that place; Qt would take it for the window's own and
        // move the window to the monitor there, at that monitor's density.
        if (m_steps.awaitsShow() && sentByAClient)
            return true;
        // Taking the window in hand, Openbox reparents it into a frame at
        // the desktop's origin and moves the frame into place a moment
        // later, then says where the window is with a ConfigureNotify of
        // its own. Qt asks the X server where the window is at every
        // ConfigureNotify the server sends; in that moment it reads the
        // origin and moves the window to the monitor there, where the size
        // hints it writes at that monitor's density keep the window
        // unscaled at the origin. Before the reparenting the event's place
        // is the window's on the root window, as Qt takes a sent one; after
        // it, until the window manager has said where it put the window, Qt
        // keeps the place it gave it.
        if (!m_reparented) {
            event.response_type |= 0x80;
            return false;
        }
        if (!sentByAClient)
            return true;
        m_placedByWindowManager = true;
        endIfDone();
        return false;
    }

    void boundPassed()
    {
        if (!m_steps.awaitsShow()) {
            // A window manager that never tells its frame: Qt reads it from
            // the window tree once the frame surrounds the window. One that
            // never says where it put the window: Qt asks the X server.
            if (const QMargins known = knownFrame(m_window); !known.isNull())
                m_steps.frameTold(known);
            m_placedByWindowManager = true;
        }
        m_steps.timedOut();
        endIfDone();
    }

    void endIfDone()
    {
        if (m_steps.done() && (!m_reparented || m_placedByWindowManager) && !m_ended) {
            m_ended = true;
            deleteLater();
        }
    }

    // The window manager gives the frame in the screen's pixels. The ratio
    // is that of the screen the window was made on and is placed on.
    QMargins inQtPixels(const QMargins &pixels) const
    {
        const auto logical = [this](int value) { return qRound(value / m_ratio); };
        return QMargins(logical(pixels.left()), logical(pixels.top()), logical(pixels.right()),
                        logical(pixels.bottom()));
    }

    static xcb_window_t rootWindow()
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x11Connection())).data;
        return screen ? screen->root : XCB_WINDOW_NONE;
    }

    QWidget *m_window;
    xcb_window_t m_native;
    qreal m_ratio;
    FirstShowSteps m_steps;
    QTimer m_bound;
    bool m_reparented = false;
    bool m_placedByWindowManager = false;
    bool m_ended = false;
};

// Tells of every change of the monitors the X server reports through
// RandR; Qt selects those events on the root window for the connection
// the program shares with it.
class MonitorEvents : public QObject, public QAbstractNativeEventFilter
{
public:
    MonitorEvents(QObject *owner, std::function<void()> changed) : QObject(owner), m_changed(std::move(changed))
    {
        qGuiApp->installNativeEventFilter(this);
    }

    // Also as the application itself goes, when there is none any more.
    ~MonitorEvents() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const int type = static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f;
        static const std::uint8_t first = [] {
            const xcb_query_extension_reply_t *randr = xcb_get_extension_data(x11Connection(), &xcb_randr_id);
            return randr && randr->present ? randr->first_event : std::uint8_t(0);
        }();
        if (first && (type == first + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == first + XCB_RANDR_NOTIFY))
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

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

std::optional<QMargins> frameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->internalWinId())
        return std::nullopt;
    const xcb_atom_t atom = extentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto cookie =
        xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), atom, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QMargins> extents;
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        extents = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    std::free(reply);
    return extents;
}

FirstShowSteps::FirstShowSteps(std::function<void(const QMargins &)> place, std::function<void()> show)
    : m_place(std::move(place)), m_show(std::move(show))
{
}

void FirstShowSteps::start(bool asked)
{
    if (m_step != Step::Start)
        return;
    if (asked)
        m_step = Step::Answer;
    else
        showNow();
}

void FirstShowSteps::frameTold(const QMargins &frame)
{
    switch (m_step) {
    case Step::Answer:
        m_place(frame);
        showNow();
        break;
    case Step::Framing:
        m_place(frame);
        m_step = Step::Done;
        break;
    case Step::Start:
    case Step::Done:
        break;
    }
}

void FirstShowSteps::timedOut()
{
    if (m_step == Step::Answer)
        showNow();
    else if (m_step == Step::Framing)
        m_step = Step::Done;
}

void FirstShowSteps::showNow()
{
    m_step = Step::Framing;
    m_show();
}

QObject *showFramed(QWidget *window, std::function<void(const QMargins &)> place, std::function<void()> show)
{
    if (!x11Connection() || !window->internalWinId()) {
        // Other platforms know their frame once the window shows, or have
        // none (Wayland), where the first place stands.
        show();
        if (const QMargins known = knownFrame(window); !known.isNull())
            place(known);
        return nullptr;
    }
    auto *framed = new FramedShow(window, std::move(place), std::move(show));
    framed->start(requestFrameExtents(window));
    return framed;
}

std::optional<QList<X11Monitor>> x11Monitors()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!screen || !randr || !randr->present)
        return std::nullopt;
    xcb_randr_get_monitors_reply_t *reply =
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, screen->root, 1), nullptr);
    if (!reply)
        return std::nullopt;
    QList<X11Monitor> monitors;
    QList<xcb_get_atom_name_cookie_t> names;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t *monitor = it.data;
        monitors.append({{}, QRect(monitor->x, monitor->y, monitor->width, monitor->height), monitor->primary != 0});
        names.append(xcb_get_atom_name(connection, monitor->name));
    }
    std::free(reply);
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        if (xcb_get_atom_name_reply_t *name = xcb_get_atom_name_reply(connection, names[i], nullptr)) {
            monitors[i].name = QString::fromLatin1(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
            std::free(name);
        }
    }
    return monitors;
}

void watchX11Monitors(QObject *owner, std::function<void()> changed)
{
    if (x11Connection())
        new MonitorEvents(owner, std::move(changed));
}

void watchForForeignDestroy(QWidget *window, std::function<void()> lost)
{
    if (!x11Connection() || !window->internalWinId())
        return;
    DestroyWatch::instance().add(window, std::move(lost));
}

void requestCaptionOnlyTitleBar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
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
