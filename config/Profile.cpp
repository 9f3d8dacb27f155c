/*
 * Translates a profile's stored numbers into device codes, resolutions, colours and bit masks, and
 * fills a profile with the built-in settings. The two DPI step tables run in parallel, so one
 * index picks both the code and the resolution. Enable flags leave as masks through one shared
 * helper, and cycle colours also come back from one. dpiSwatch indexes without a check, so its
 * level must lie in 0..5.
 */
#include "config/Profile.h"

#include <algorithm>

namespace orbo {

namespace {

constexpr std::array<std::uint8_t, kDpiSteps> kStepCodes{1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14, 15};
constexpr std::array<int, kDpiSteps> kStepValues{200,  400,  600,  800,  1000, 1200,
                                                 1600, 2000, 2400, 3200, 4000, 4800};

constexpr std::array<ButtonFunctionInfo, kButtonFunctionCount> kButtonFunctions = [] {
    std::array<ButtonFunctionInfo, kButtonFunctionCount> table{};
    for (std::uint8_t code = 1; code <= 6; ++code)
        table[code].deviceFunction = code;
    table[6].dpiFollowing = true;
    // Codes 11..17 continue the device's numbering after 1..6: code 11 gives 7 and code 17 gives
    // 13. Codes set by neither loop keep device function 0.
    for (std::uint8_t code = 11; code <= 17; ++code)
        table[code].deviceFunction = static_cast<std::uint8_t>(code - 4);
    table[15].dpiFollowing = true;
    table[16].dpiFollowing = true;
    return table;
}();

// Undoes the inversion: 0 gives 0xFF and 3 gives 0xCF. An LED that is off (15) still gives 0x0F,
// so its swatch is not fully black.
std::uint32_t swatchChannel(std::int32_t value) {
    return (0xFFu - ((static_cast<std::uint32_t>(value) << 4) & 0xFFu)) & 0xFFu;
}

template <std::size_t N> std::uint8_t maskOf(const std::array<SharedWord<bool>, N>& flags) {
    std::uint8_t mask = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (flags[i])
            mask |= static_cast<std::uint8_t>(1u << i);
    return mask;
}

} // namespace

void loadBuiltInDefaults(Profile& profile) {
    constexpr std::array<std::int32_t, kButtonSlots> buttons{1, 2, 3, 5, 4, 16, 15};
    constexpr std::array<std::uint8_t, kDpiLevels> steps{2, 4, 5, 7, 9, 11};
    constexpr std::array<std::array<std::int32_t, 3>, kDpiLevels> colours{
        {{0, 0, 15}, {15, 15, 0}, {0, 15, 0}, {15, 0, 15}, {0, 15, 15}, {0, 0, 0}}};

    for (int slot = 0; slot < kButtonSlots; ++slot)
        profile.buttonFunction[slot] = buttons[slot];
    profile.wheelStatus = 0;
    // Level 1 is the second one; the loop below enables every level, so the active one is enabled
    // too.
    profile.dpiLevel = 1;
    for (int level = 0; level < kDpiLevels; ++level) {
        profile.dpiStep[level] = steps[level];
        profile.dpiLevelEnabled[level] = true;
        profile.dpiColour[level].r = colours[level][0];
        profile.dpiColour[level].g = colours[level][1];
        profile.dpiColour[level].b = colours[level][2];
    }
    profile.ledMode = 1;
    profile.ledCycleTime = 2;
    setCycleColourMask(profile, 0x7F);
    profile.pointerSpeed = 4;
    profile.wheelSpeed = 2;
    profile.usbSpeed = 2;
    profile.fireInterval = 50;
}

std::uint8_t dpiStepCode(std::uint8_t step) {
    return kStepCodes[std::min<std::size_t>(step, kDpiSteps - 1)];
}

int dpiStepValue(std::uint8_t step) {
    const std::uint8_t code = dpiStepCode(step);
    // The codes are distinct, so the search finds the clamped step's own index: step 7 has code 9,
    // which leads back to index 7 and 2000.
    const auto* found = std::find(kStepCodes.begin(), kStepCodes.end(), code);
    return found == kStepCodes.end() ? kStepValues[0] : kStepValues[found - kStepCodes.begin()];
}

ButtonFunctionInfo buttonFunctionInfo(std::int32_t code) {
    if (code < 0 || code >= kButtonFunctionCount)
        return {};
    return kButtonFunctions[code];
}

std::uint32_t dpiSwatch(const Profile& profile, int level) {
    const DpiColour& colour = profile.dpiColour[level];
    // The shifts bind tighter than the ors. The built-in level 0 (0, 0, 15) becomes 0x000FFFFF.
    return swatchChannel(colour.r) | swatchChannel(colour.g) << 8 | swatchChannel(colour.b) << 16;
}

std::uint8_t cycleColourMask(const Profile& profile) {
    return maskOf(profile.cycleColourEnabled);
}

std::uint8_t dpiEnableMask(const Profile& profile) {
    return maskOf(profile.dpiLevelEnabled);
}

void setCycleColourMask(Profile& profile, std::uint8_t mask) {
    // The shift happens before the and. With seven colours, bit 7 of the mask is ignored.
    for (int i = 0; i < kCycleColours; ++i)
        profile.cycleColourEnabled[i] = (mask >> i & 1) != 0;
}

} // namespace orbo
