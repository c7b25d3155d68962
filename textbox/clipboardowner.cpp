#include "clipboardowner.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace textbox {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A connection to the X server of Qt's own (the one DISPLAY names: the
// programs take no -display argument) with a window to receive answers on.
// It lasts as long as the program: an owner that answers after the wait
// has given up still finds the window it was asked for.
class Probe
{
public:
    static Probe &instance()
    {
        static Probe probe;
        return probe;
    }

    bool answers(QClipboard::Mode mode, std::chrono::milliseconds wait);

private:
    Probe();
    ~Probe();
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    xcb_atom_t atom(const char *name) const;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
};

Probe::Probe()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_clipboard = atom("CLIPBOARD");
    m_targets = atom("TARGETS");
    m_property = atom("TEXTBOX_CLIPBOARD_TARGETS");
}

Probe::~Probe()
{
    xcb_disconnect(m_connection);
}

xcb_atom_t Probe::atom(const char *name) const
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// Asks the owner which formats it has, the first thing Qt asks too, and
// waits for its answer, whatever it is: an owner that answers at all
// answers Qt as well.
bool Probe::answers(QClipboard::Mode mode, std::chrono::milliseconds wait)
{
    if (m_window == XCB_WINDOW_NONE || m_targets == XCB_ATOM_NONE || m_property == XCB_ATOM_NONE
        || xcb_connection_has_error(m_connection))
        return true;
    const xcb_atom_t selection = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : m_clipboard;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return true;

    // Late answers to an earlier question are let go first.
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        std::free(event);

    // Asked again every tenth of a second: an owner busy handing a long
    // text to another program (xclip hands over one at a time) lets the
    // questions that come meanwhile go unanswered.
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kAskAgain{100};
    const Clock::time_point deadline = Clock::now() + wait;
    Clock::time_point ask = Clock::now();
    pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    for (;;) {
        if (Clock::now() >= ask) {
            xcb_convert_selection(m_connection, m_window, selection, m_targets, m_property, XCB_CURRENT_TIME);
            xcb_flush(m_connection);
            ask += kAskAgain;
        }
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const bool answered =
                (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor == m_window;
            std::free(event);
            if (answered) {
                xcb_delete_property(m_connection, m_window, m_property);
                xcb_flush(m_connection);
                return true;
            }
        }
        if (xcb_connection_has_error(m_connection))
            return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        const auto untilAsked = std::chrono::ceil<std::chrono::milliseconds>(ask - Clock::now());
        poll(&socket, 1, int(std::clamp(untilAsked, std::chrono::milliseconds(0), left).count()));
    }
}

} // namespace

bool clipboardOwnerAnswers(QClipboard::Mode mode, std::chrono::milliseconds wait)
{
    if (QGuiApplication::platformName() != u"xcb")
        return true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())
        return true;
    return Probe::instance().answers(mode, wait);
}

} // namespace textbox
