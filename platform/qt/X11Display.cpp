/*
 * Opens a throwaway connection: xcb_connect reports failure through the connection's error state,
 * not a null pointer, so even a failed one is disconnected.
 */
#include "platform/qt/X11Display.h"

#include <xcb/xcb.h>

namespace orbo::qt {

bool x11DisplayReachable(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace orbo::qt
