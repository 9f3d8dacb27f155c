/*
 * Sends the window manager a _NET_WM_MOVERESIZE client message whose direction field says cancel.
 * The atom is looked up by name on each call, which waits for the server's reply, and the message
 * then goes to the root window of the first screen.
 */
#include "platform/qt/X11MoveCancel.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace orbo::qt {
namespace {

constexpr uint32_t MOVERESIZE_CANCEL = 11;
constexpr uint32_t SOURCE_APPLICATION = 1;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void cancelSystemMove(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return;

    // Zeroing leaves the two pointer coordinates, data32[0] and data32[1], at 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = moveResize;
    message.data.data32[2] = MOVERESIZE_CANCEL;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = SOURCE_APPLICATION;
    // Window managers select these substructure events on the root window, so the mask is what
    // brings the message to them.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Without the flush the message could stay in xcb's buffer while the move goes on.
    xcb_flush(connection);
}

} // namespace orbo::qt
