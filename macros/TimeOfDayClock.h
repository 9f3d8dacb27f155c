#pragma once
// The clock the recorder measures its pauses on: milliseconds since midnight UTC, which wrap once
// a day. Tests put a clock of their own in its place.

#include <cstdint>

namespace orbo {

inline constexpr std::uint32_t MillisecondsPerDay = 86'400'000;

class TimeOfDayClock {
public:
    virtual ~TimeOfDayClock() = default;
    virtual std::uint32_t millisecondsSinceMidnightUtc() const = 0;
};

class SystemTimeOfDayClock final : public TimeOfDayClock {
public:
    std::uint32_t millisecondsSinceMidnightUtc() const override;
};

} // namespace orbo
