#pragma once
// How code outside the window asks for the main window to be drawn again. Callable from any
// thread; the backend hands the request to the UI thread.

namespace orbo {

class RepaintRequester {
public:
    virtual ~RepaintRequester() = default;
    virtual void requestRepaint() = 0;
};

} // namespace orbo
