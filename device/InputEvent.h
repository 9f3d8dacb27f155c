#pragma once
// An input report from the mouse's read collection: report ID, event code, state.

#include "device/FeatureReport.h"

#include <array>
#include <cstdint>

namespace orbo {

inline constexpr std::uint8_t INPUT_REPORT_ID = 6;
inline constexpr std::uint8_t INPUT_STATE_RELEASED = 0x80;
inline constexpr std::uint8_t INPUT_BUTTON_CODE_BASE =
    0xF0; // code of hardware button n is base + n

struct InputEvent {
    std::array<std::uint8_t, reportBufferSize> bytes{};

    std::uint8_t reportId() const { return bytes[0]; }
    // 241..248 for hardware buttons 1..8; 240 or less for any other event.
    std::uint8_t code() const { return bytes[1]; }
    // INPUT_STATE_RELEASED, or pressed; a DPI button's press carries the new level 0..5.
    std::uint8_t state() const { return bytes[2]; }

    bool isButton() const { return code() > INPUT_BUTTON_CODE_BASE && code() <= 0xF8; }
    int hwButtonId() const { return code() - INPUT_BUTTON_CODE_BASE; }
    bool released() const { return state() == INPUT_STATE_RELEASED; }
};

} // namespace orbo
