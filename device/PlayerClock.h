#pragma once
// The time the function player keeps a macro's schedule by. The program plays to the steady
// clock; tests put a clock of their own in its place, to stall the player where they want.

#include "device/HandOver.h"

namespace orbo {

class PlayerClock {
public:
    using TimePoint = HandOver::Clock::time_point;

    virtual ~PlayerClock() = default;
    virtual TimePoint now() const = 0;
    // Sleeps until the deadline; false when the hand-over was closed meanwhile.
    virtual bool sleepUntil(HandOver& handOver, TimePoint deadline) = 0;
};

// The steady clock; its sleeps end at once when the hand-over closes.
PlayerClock& steadyPlayerClock();

} // namespace orbo
