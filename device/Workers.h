#pragma once
// The two worker threads of the program: the input listener and the function player, each at the
// highest priority the process is allowed. They live as long as this object; destroying it ends
// both (releasing the read collection) and joins them.

#include "device/FunctionPlayer.h"
#include "device/InputListener.h"

#include <memory>
#include <thread>

namespace orbo {

class Workers {
public:
    // Tests put a clock of their own in place of the steady one the player keeps time by.
    Workers(AppState& state, const Platform& platform, PlayerClock& clock = steadyPlayerClock());
    ~Workers();

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

private:
    AppState& state_;
    InputListener listener_;
    FunctionPlayer player_;
    std::thread listenerThread_;
    std::thread playerThread_;
};

// Started by the main window's initialisation, before the mouse is discovered: the listener waits
// for the read collection to open.
std::unique_ptr<Workers> startWorkers(AppState& state, const Platform& platform);

} // namespace orbo
