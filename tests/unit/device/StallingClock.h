#pragma once
// A player clock of the test's own: time moves only when the player waits, each wait ending a
// fixed lateness after its deadline as a thread's wake-up does, and the one the test stalls ends
// later still. With no lateness and no stall it keeps the schedule to the microsecond.

#include "device/PlayerClock.h"
#include "platform/sim/SimulatedMouse.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace orbo::test {

using Micros = std::chrono::microseconds;

class StallingClock : public PlayerClock {
public:
    StallingClock(int stalledWait, Micros stall, Micros lateness = Micros::zero())
        : stalledWait_(stalledWait), stall_(stall), lateness_(lateness) {}

    TimePoint now() const override { return now_; }
    bool sleepUntil(HandOver&, TimePoint deadline) override {
        now_ = std::max(now_, deadline) + lateness_;
        if (++waits_ == stalledWait_)
            now_ += stall_;
        return true;
    }
    Micros sinceStart() const { return std::chrono::duration_cast<Micros>(now_ - TimePoint()); }

private:
    const int stalledWait_; // 1 is the wait after the first event
    const Micros stall_;
    const Micros lateness_;
    int waits_ = 0;
    TimePoint now_;
};

// Notes the player clock's time of every report it receives. The clock is the player's: its
// time is read on the player's thread, or after the player finished.
class ClockedMouse : public sim::SimulatedMouse {
public:
    explicit ClockedMouse(const StallingClock& clock) : clock_(clock) {}
    bool sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) override {
        {
            const std::lock_guard lock(mutex_);
            sent_.push_back(clock_.sinceStart());
        }
        return SimulatedMouse::sendFeatureReport(handle, report);
    }
    std::vector<Micros> sent() const {
        const std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    const StallingClock& clock_;
    mutable std::mutex mutex_;
    std::vector<Micros> sent_;
};

} // namespace orbo::test
