/*
 * Reads time and sleeps on the same steady clock; as it holds no state, one instance built on
 * first call serves every caller.
 */
#include "device/PlayerClock.h"

namespace orbo {

namespace {

class SteadyPlayerClock : public PlayerClock {
public:
    TimePoint now() const override { return HandOver::Clock::now(); }
    bool sleepUntil(HandOver& handOver, TimePoint deadline) override {
        return handOver.sleepUntil(deadline);
    }
};

} // namespace

PlayerClock& steadyPlayerClock() {
    static SteadyPlayerClock clock;
    return clock;
}

} // namespace orbo
