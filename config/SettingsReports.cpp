/*
 * Encodes a profile into the command reports for the mouse and its speeds into system values.
 * Every report is built by one helper that puts the report id and the command ahead of the
 * payload. Fields are packed into shared bytes without masking, so the profile must already be
 * within its ranges: a colour above 15 would spill into the neighbouring bits.
 */
#include "config/SettingsReports.h"

#include "device/FeatureReport.h"

#include <initializer_list>

namespace orbo {

namespace {

// The mouse takes the rapid-fire interval in units of 8 ms.
constexpr int kFireUnitMs = 8;

// Keeps the low 8 bits of each value. The buffer holds 8 bytes, so a payload may have at most 6
// values; the rapid-fire report uses them all.
SettingsReport report(std::uint8_t command, std::initializer_list<int> payload) {
    SettingsReport r;
    r.bytes[0] = FEATURE_REPORT_ID;
    r.bytes[1] = command;
    r.length = 2;
    for (const int value : payload)
        r.bytes[r.length++] = static_cast<std::uint8_t>(value);
    return r;
}

} // namespace

// Only modes 0 and 1 carry the cycle time: mode 1 with time 2 gives 0x92. Unknown modes are
// encoded as mode 1.
std::uint8_t ledModeByte(std::uint8_t ledMode, std::uint8_t ledCycleTime) {
    switch (ledMode) {
    case 0:
        return static_cast<std::uint8_t>(0x80 + ledCycleTime);
    case 2:
        return 0x86;
    case 3:
        return 0x87;
    default:
        return static_cast<std::uint8_t>(0x90 + ledCycleTime);
    }
}

// The count must match kSettingsReportCount: 7 + 1 + 1 + 6 * 2 + 1 = 22.
std::array<SettingsReport, kSettingsReportCount> settingsReports(const Profile& profile) {
    std::array<SettingsReport, kSettingsReportCount> reports;
    std::size_t next = 0;
    for (int slot = 0; slot < kButtonSlots; ++slot)
        reports[next++] = report(
            CMD_BUTTON_MAP,
            {hwButtonId[slot], buttonFunctionInfo(profile.buttonFunction[slot]).deviceFunction});
    reports[next++] = report(CMD_WHEEL, {profile.wheelStatus, 0});
    reports[next++] = report(CMD_LED_MODE, {cycleColourMask(profile),
                                            ledModeByte(profile.ledMode, profile.ledCycleTime)});
    const std::uint8_t enableMask = dpiEnableMask(profile);
    // Read once: the player may follow a DPI change of the mouse meanwhile, and all six reports
    // must name the same active level.
    const int activeLevel = profile.dpiLevel;
    for (int level = 0; level < kDpiLevels; ++level) {
        const DpiColour& colour = profile.dpiColour[level];
        // The second byte holds the step code above 8 + level. For the built-in level 0, step 2
        // has code 3 and gives 0x38, after 0x41 for active level 1.
        reports[next++] = report(
            CMD_DPI_STEP, {0x40 + activeLevel,
                           dpiStepCode(profile.dpiStep[level]) << 4 | (8 + level), enableMask});
        // Green shares a byte with the level, and red sits above blue: level 1 with colours (15,
        // 15, 0) gives 0x2F, 0xF0.
        reports[next++] = report(CMD_DPI_COLOR, {level * 32 + colour.g, colour.r * 16 + colour.b});
    }
    // Rounds down: 50 ms become 6 units, 300 ms become 37, and anything under 8 ms becomes 0.
    const int units = profile.fireInterval / kFireUnitMs;
    reports[next++] = report(CMD_FIRE_TIME, {units >> 8, units, 0, 0, 0, 0});
    return reports;
}

int systemPointerSpeed(std::uint8_t pointerSpeed) {
    // Doubling would give 0, which lies below the scale's lowest value of 1. Speed 4 gives 8, and
    // 9 or more gives 18.
    if (pointerSpeed == 0)
        return 1;
    return pointerSpeed <= 9 ? 2 * pointerSpeed : 18;
}

int systemWheelLines(std::uint8_t wheelSpeed) {
    return wheelSpeed + 1;
}

} // namespace orbo
