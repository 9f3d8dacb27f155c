#pragma once
// The one outgoing report buffer and the command bytes the program sends through it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace orbo {

inline constexpr std::uint8_t FEATURE_REPORT_ID = 7;

inline constexpr std::uint8_t CMD_DPI_STEP = 0x09;
inline constexpr std::uint8_t CMD_BUTTON_MAP = 0x10;
inline constexpr std::uint8_t CMD_WHEEL = 0x11;
inline constexpr std::uint8_t CMD_FIRE_TIME = 0x12;
inline constexpr std::uint8_t CMD_LED_MODE = 0x13;
inline constexpr std::uint8_t CMD_DPI_COLOR = 0x14;
inline constexpr std::uint8_t CMD_KEYBOARD = 0x15;
inline constexpr std::uint8_t CMD_MOUSE_BUTTONS = 0x16;
inline constexpr std::uint8_t CMD_CONSUMER = 0x17;
inline constexpr std::uint8_t CMD_DRIVER_EXIT = 0x20;

inline constexpr std::size_t reportBufferSize = 256;

// Never cleared: a command writes only its own bytes and every other byte goes out again as the
// previous report left it, which the firmware has always been sent. The mutex makes writing a
// command and sending it one step, so the UI and player threads never mix their bytes.
struct FeatureReport {
    std::array<std::uint8_t, reportBufferSize> bytes{FEATURE_REPORT_ID};
    std::mutex mutex;
};

} // namespace orbo
