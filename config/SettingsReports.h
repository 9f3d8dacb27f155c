#pragma once
// A profile encoded as the settings reports Apply sends, in sending order. Each report writes
// bytes 0..length-1 of the shared outgoing buffer and leaves the rest as the previous report left
// them (the DPI colour reports still carry the enable mask of the DPI report before them).

#include "config/Profile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace orbo {

struct SettingsReport {
    std::array<std::uint8_t, 8> bytes{};
    std::size_t length = 0;
    friend bool operator==(const SettingsReport&, const SettingsReport&) = default;
};

// 7 button maps, wheel, lighting, then per DPI level its step and its colour, then rapid fire.
inline constexpr std::size_t kSettingsReportCount = 22;

std::array<SettingsReport, kSettingsReportCount> settingsReports(const Profile& profile);

std::uint8_t ledModeByte(std::uint8_t ledMode, std::uint8_t ledCycleTime);

// The operating-system values a profile asks for: pointer speed on the 1..20 scale, wheel lines.
int systemPointerSpeed(std::uint8_t pointerSpeed);
int systemWheelLines(std::uint8_t wheelSpeed);

} // namespace orbo
