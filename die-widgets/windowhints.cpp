#include "windowhints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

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

} // namespace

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
