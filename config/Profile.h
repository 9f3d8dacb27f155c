#pragma once
// All settings of one configuration, the tables that give its numbers meaning for the mouse and
// the UI, and the values derived from it.
//
// The player thread reads the button functions and writes the DPI level, and the lighting preview
// reads the lighting fields, while the UI thread edits the same profile; every field is therefore
// a SharedWord. A loaded profile is brought into the UI ranges below before anyone sees it
// (ProfileSanitiser.h), so every table lookup by a field stays inside its table.

#include "base/SharedWord.h"

#include <array>
#include <cstdint>

namespace orbo {

inline constexpr int kButtonSlots = 7;
inline constexpr int kDpiLevels = 6;
inline constexpr int kDpiSteps = 12;
inline constexpr int kCycleColours = 7;
inline constexpr int kButtonFunctionCount = 55; // codes 0..54

// UI ranges: what the editing operations can produce.
inline constexpr int kMaxColourValue = 15;
inline constexpr int kMaxLedMode = 3;
inline constexpr int kMaxLedCycleTime = 5;
inline constexpr int kMaxSystemSpeed = 9; // pointer and wheel speed
inline constexpr int kMaxUsbSpeed = 3;
inline constexpr int kMaxFireInterval = 300;

// Lighting modes 0 and 1 run at `ledCycleTime`; the steady modes 2 and up have no speed.
inline constexpr bool ledModeHasSpeed(int mode) {
    return mode < 2;
}

inline constexpr std::int32_t kPrimaryClick = 1;

// The device's id of each slot's button; the eighth entry belongs to no slot.
inline constexpr std::array<std::uint8_t, 8> hwButtonId{1, 2, 3, 5, 4, 6, 8, 9};

struct DpiColour {
    SharedWord<std::int32_t> r, g, b; // inverted 4-bit intensities: 0 full, 15 off

    bool operator==(const DpiColour&) const = default;
};

struct Profile {
    std::array<SharedWord<std::int32_t>, kButtonSlots> buttonFunction{};
    SharedWord<std::int32_t> wheelStatus;
    SharedWord<std::int32_t> macroMode2; // kept and saved only
    SharedWord<std::int32_t> dpiLevel;
    std::array<SharedWord<std::uint8_t>, kDpiLevels> dpiStep{};
    std::array<SharedWord<bool>, kDpiLevels> dpiLevelEnabled{};
    std::array<DpiColour, kDpiLevels> dpiColour{};
    SharedWord<std::uint8_t> ledMode;
    SharedWord<std::uint8_t> ledCycleTime;
    std::array<SharedWord<bool>, kCycleColours> cycleColourEnabled{};
    SharedWord<std::uint8_t> pointerSpeed;
    SharedWord<std::uint8_t> wheelSpeed;
    SharedWord<std::uint8_t> usbSpeed;
    SharedWord<std::int32_t> fireInterval{50}; // milliseconds

    bool operator==(const Profile&) const = default;
};

// Every field but macroMode2.
void loadBuiltInDefaults(Profile& profile);

// The 4-bit device code and the resolution shown for a DPI step; steps past the table use the
// last one.
std::uint8_t dpiStepCode(std::uint8_t step);
int dpiStepValue(std::uint8_t step);

struct ButtonFunctionInfo {
    std::uint8_t deviceFunction; // sent in the button-mapping report
    bool dpiFollowing;           // a press carries the mouse's new DPI level
};

// Codes outside 0..54 have no function: device function 0, not DPI-following.
ButtonFunctionInfo buttonFunctionInfo(std::int32_t code);

// Display colour of a level's LED as 0x00BBGGRR.
std::uint32_t dpiSwatch(const Profile& profile, int level);

// Bit i set when cycle colour i (or DPI level i) is enabled.
std::uint8_t cycleColourMask(const Profile& profile);
std::uint8_t dpiEnableMask(const Profile& profile);

void setCycleColourMask(Profile& profile, std::uint8_t mask);

} // namespace orbo
