#include "platform/qt/X11Display.h"

#include "platform/linux/PipeWrite.h"

#include <thread>
#include <xcb/xcb.h>

namespace orbo::qt {

namespace {

// Long enough for a reset to end, short against the patience.
constexpr auto retryPause = std::chrono::milliseconds(20);

} // namespace

X11DisplayHold::~X11DisplayHold() {
    release();
}

bool X11DisplayHold::connect(const std::string& display, std::chrono::milliseconds patience) {
    release();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        {
            // A server in the middle of a reset may close the socket before the setup is
            // written; that is a dropped connection to make again, not the program's end.
            const linux_os::PipeSignalHeld held;
            connection_ = xcb_connect(display.c_str(), nullptr);
        }
        if (xcb_connection_has_error(connection_) == 0)
            return true;
        release();
        if (std::chrono::steady_clock::now() + retryPause > deadline)
            return false;
        std::this_thread::sleep_for(retryPause);
    }
}

void X11DisplayHold::release() {
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}

} // namespace orbo::qt
