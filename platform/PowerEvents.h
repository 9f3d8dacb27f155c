#pragma once
// Suspend, resume and power-status changes as the desktop reports them.

#include <functional>

namespace orbo {

class PowerEvents {
public:
    virtual ~PowerEvents() = default;
    // `handler` runs on the UI thread for every notification, whatever its kind. A machine
    // without a source of power notifications never calls it.
    virtual void subscribe(std::function<void()> handler) = 0;
};

} // namespace orbo
