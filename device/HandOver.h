#pragma once
// Where the input listener hands mouse presses to the function player. The three words keep the
// meaning they have always had (a press handed over and in hand, its input code, a stop request
// for the macro that plays), but one mutex guards them and a condition variable carries the
// hand-over, so the idle player sleeps until a press arrives instead of polling for it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace orbo {

struct HandedPress {
    std::uint8_t code = 0;  // input code 241..255 of the button
    std::uint8_t state = 0; // the press's state byte: the new DPI level for a DPI button
};

class HandOver {
public:
    using Clock = std::chrono::steady_clock;

    // Listener: hands the press over unless one is still in hand; false when it was not taken.
    bool offerPress(HandedPress press);

    // Listener: asks the macro that plays to end after its current round. While nothing is in
    // hand the request is dropped, as the idle player has always discarded it.
    void requestStop();

    // Player: sleeps until a press is handed over; empty once the hand-over is closed.
    std::optional<HandedPress> waitForPress();

    bool stopRequested() const;

    // Player: the press is dealt with; clears the stop request and frees the hand-over.
    void finishPress();

    // Player: sleeps until the deadline; false when the hand-over was closed meanwhile. A stop
    // request does not cut the wait short: a round always completes.
    bool sleepUntil(Clock::time_point deadline);

    // A program profile switch takes the hand-over as a press would, so that no press is handed
    // over or played while its reports go out: a macro that plays is asked to end after its
    // round, and the call waits for it. releaseSwitch frees the hand-over again. False, and
    // nothing is held, once the hand-over is closed: the program ends, and the mouse's last
    // report has gone out.
    bool holdForSwitch();
    void releaseSwitch();

    // Ends the player's waits for good, so its thread can be joined.
    void close();

    // Waits until the player has dealt with n presses since the start, or the deadline passed;
    // true when it has. What the program's tests and benchmarks synchronise on.
    bool waitForFinishedPresses(std::uint64_t n, Clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool playActive_ = false;
    std::uint8_t activeButtonCode_ = 0;
    std::uint8_t activeButtonState_ = 0;
    bool stopRequested_ = false;
    bool closed_ = false;
    bool switchHeld_ = false; // playActive_ is the switch's, not a press's
    std::uint64_t finishedPresses_ = 0;
};

} // namespace orbo
