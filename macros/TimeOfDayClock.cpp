#include "macros/TimeOfDayClock.h"

#include <chrono>

namespace orbo {

std::uint32_t SystemTimeOfDayClock::millisecondsSinceMidnightUtc() const {
    using namespace std::chrono;
    // The system clock counts UTC without leap seconds, so every day has the same length.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const auto ms = sinceEpoch.count() % MillisecondsPerDay;
    return static_cast<std::uint32_t>(ms < 0 ? ms + MillisecondsPerDay : ms);
}

} // namespace orbo
