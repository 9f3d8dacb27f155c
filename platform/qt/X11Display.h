#pragma once
// The X server the window would open on, reached before the toolkit tries: the toolkit aborts the
// process when it cannot connect, so the program asks first and ends with its own reason.
//
// An X server resets when its last client leaves, and drops a client that connects meanwhile.
// So the check keeps its connection until the toolkit has made its own (a check that let go
// first, as the only client, would reset the server under the toolkit's connection), and a
// connection dropped by a reset that another client's leaving began is made again.

#include <chrono>
#include <string>

struct xcb_connection_t;

namespace orbo::qt {

class X11DisplayHold {
public:
    X11DisplayHold() = default;
    ~X11DisplayHold();
    X11DisplayHold(const X11DisplayHold&) = delete;
    X11DisplayHold& operator=(const X11DisplayHold&) = delete;

    // Connects to the X server of `display` (as $DISPLAY names one), trying again until
    // `patience` has passed; whether it is connected.
    bool connect(const std::string& display, std::chrono::milliseconds patience);
    // Lets go, once the toolkit holds its own connection.
    void release();

private:
    xcb_connection_t* connection_ = nullptr;
};

} // namespace orbo::qt
