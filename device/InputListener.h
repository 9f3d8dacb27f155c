#pragma once
// The worker that reads the mouse's input reports for the life of the program and turns them into
// the hand-over of presses to the function player, or into stop requests for the macro that plays.
// It sends nothing and touches no window.

#include <atomic>

namespace orbo {

struct AppState;
struct InputEvent;

class InputListener {
public:
    explicit InputListener(AppState& state) : state_(state) {}

    // Reads and hands over until stop(). Blocks in the read while the mouse is quiet, and waits for
    // the read collection to open while there is none, so an idle listener never wakes.
    void run();

    // From another thread: ends run(), waking it from the read (which releases the read handle)
    // or from its wait for the link.
    void stop();

private:
    void handle(const InputEvent& event);

    AppState& state_;
    std::atomic<bool> stopping_{false};
};

} // namespace orbo
