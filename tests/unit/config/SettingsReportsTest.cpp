/*
 * Pins the bytes that a profile is encoded into for the mouse, together with the small conversions
 * around them. The report tests start from the built-in defaults, change single fields and compare
 * reports by position, so the order in which settingsReports returns them is part of what is
 * checked. One test lets a signal handler rewrite the active level during the encoding; handler
 * and test share that level and a count through variables at namespace level. The other tests give
 * the conversions single values, including some beyond the normal range.
 */
#include "config/SettingsReports.h"

#include "DefaultProfile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/time.h>
#include <vector>

namespace orbo {
namespace {

// The bytes a report writes, as "07 10 01 01".
std::string written(const SettingsReport& report) {
    std::string text;
    char hex[4];
    for (std::size_t i = 0; i < report.length; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", report.bytes[i]);
        // The blank goes before each byte but the first, so no trailing blank spoils a comparison.
        text += (i ? " " : "") + std::string(hex);
    }
    return text;
}

TEST(SettingsReports, BuiltInDefaultsGiveTheKnownReports) {
    // The positions matter to the tests below: 0 to 7 are the 07 10 and 07 11 reports, 8 is 07 13,
    // 9 to 20 are six pairs of 07 09 and 07 14, one pair for each DPI level, and 21 is 07 12.
    const std::vector<std::string> expected = {"07 10 01 01", "07 10 02 02",
                                               "07 10 03 03", "07 10 05 05",
                                               "07 10 04 04", "07 10 06 0C",
                                               "07 10 08 0B", "07 11 00 00",
                                               "07 13 7F 92", "07 09 41 38 3F",
                                               "07 14 00 0F", "07 09 41 59 3F",
                                               "07 14 2F F0", "07 09 41 6A 3F",
                                               "07 14 4F 00", "07 09 41 9B 3F",
                                               "07 14 60 FF", "07 09 41 DC 3F",
                                               "07 14 8F 0F", "07 09 41 FD 3F",
                                               "07 14 A0 00", "07 12 00 06 00 00 00 00"};
    const auto reports = settingsReports(builtInDefaults());
    // Must stop the test on a mismatch, because the loop indexes expected by the size of reports.
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(written(reports[i]), expected[i]) << "report " << i;
}

TEST(SettingsReports, FieldsAtTheEdgesOfTheirRanges) {
    Profile p = builtInDefaults();
    p.fireInterval = 300;
    p.ledMode = 2;
    p.ledCycleTime = 5;
    p.dpiLevel = 5;
    p.dpiLevelEnabled[2] = false;
    p.buttonFunction[1] = 20;
    p.buttonFunction[2] = 41;
    const auto reports = settingsReports(p);

    // Slots 1 and 2 show in reports 1 and 2, where codes 20 and 41 are both sent as 00.
    EXPECT_EQ(written(reports[1]), "07 10 02 00");
    EXPECT_EQ(written(reports[2]), "07 10 03 00");
    EXPECT_EQ(written(reports[8]), "07 13 7F 86");
    // Every level is sent, the disabled one too: only its bit of the mask is clear.
    for (int level = 0; level < kDpiLevels; ++level) {
        // Two reports per level after the first nine: level 0 is at 9 and level 5 at 9 + 2 * 5 =
        // 19.
        const SettingsReport& step = reports[9 + 2 * level];
        // The low digit is the active level: 0x45 for level 5, where the defaults give 0x41.
        EXPECT_EQ(step.bytes[2], 0x45);
        // 0x3B is 0x3F without the bit worth 4, which is bit 2, for the disabled level 2.
        EXPECT_EQ(step.bytes[4], 0x3B);
    }
    // 300 is sent as 0x25, which is 37, and 7 below as 0; both fit a division by 8 that drops the
    // remainder.
    EXPECT_EQ(written(reports[21]), "07 12 00 25 00 00 00 00");
    p.fireInterval = 7;
    EXPECT_EQ(written(settingsReports(p)[21]), "07 12 00 00 00 00 00 00");
}

// The active level as the player writes it, at any moment: from a signal handler that interrupts
// the encoding wherever it is.
SharedWord<std::int32_t>* interruptedLevel = nullptr;
// A handler receives only the signal number, so it finds the level and this count through
// variables outside the test. The count is atomic because the handler changes it while the test's
// loop reads it.
std::atomic<int> levelChanges{0};

// Each signal really changes the value, from 1 to 4 or back to 1, so an encoding that read the
// level on both sides of a signal could show two values.
void changeLevel(int) {
    interruptedLevel->store(interruptedLevel->load() == 1 ? 4 : 1);
    levelChanges.fetch_add(1);
}

// The player writes the active level when the mouse changes it, possibly while Apply encodes the
// profile: the six DPI reports of one encoding must still name one level.
TEST(SettingsReports, AllDpiReportsOfOneEncodingNameTheSameActiveLevel) {
    Profile p = builtInDefaults();
    p.dpiLevel = 1;
    // Set before the timer starts, since the handler uses the pointer without testing it.
    interruptedLevel = &p.dpiLevel;
    levelChanges = 0;
    struct sigaction action {};
    action.sa_handler = changeLevel;
    ASSERT_EQ(::sigaction(SIGALRM, &action, nullptr), 0);
    // The first pair is the repeat interval and the second the initial delay, in seconds and
    // microseconds; a zero second pair would leave the timer off.
    const itimerval every20us{{0, 20}, {0, 20}};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &every20us, nullptr), 0);
    int mixed = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends at 1000 level changes, at the first mixed encoding or after ten seconds, whichever
    // comes first.
    while (levelChanges < 1000 && mixed == 0 && std::chrono::steady_clock::now() < deadline) {
        const auto reports = settingsReports(p);
        for (int level = 1; level < kDpiLevels; ++level)
            mixed += reports[9 + 2 * level].bytes[2] != reports[9].bytes[2];
    }
    // A zero timer stops the signals. This comes before the default handler returns, because a
    // SIGALRM arriving under that one would end the process.
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGALRM, &action, nullptr);
    EXPECT_EQ(mixed, 0);
    // Without a single signal the zero in mixed would prove nothing.
    EXPECT_GT(levelChanges, 0);
}

TEST(SettingsReports, LightingModeByte) {
    struct Case {
        std::uint8_t mode, time, byte;
    };
    // In modes 0 and 1 the time is the low digit: time 3 gives 0x83 and time 5 gives 0x95. The
    // out-of-range mode 9 is encoded like mode 1, so time 4 gives 0x94.
    for (const Case c :
         {Case{0, 3, 0x83}, Case{1, 5, 0x95}, Case{2, 5, 0x86}, Case{3, 0, 0x87}, Case{9, 4, 0x94}})
        EXPECT_EQ(ledModeByte(c.mode, c.time), c.byte) << int(c.mode);
}

TEST(SettingsReports, DpiFollowingCodesAndDeviceFunctions) {
    for (std::int32_t code = -1; code <= kButtonFunctionCount; ++code) {
        const ButtonFunctionInfo info = buttonFunctionInfo(code);
        EXPECT_EQ(info.dpiFollowing, code == 6 || code == 15 || code == 16) << code;
        // Codes 1 to 6 pass unchanged and 11 to 17 close the gap left by 7 to 10: 11 becomes 7 and
        // 17 becomes 13. The other codes in the loop, -1 and 0 among them, give 0.
        const int expected = code >= 1 && code <= 6     ? code
                             : code >= 11 && code <= 17 ? code - 4
                                                        : 0;
        EXPECT_EQ(info.deviceFunction, expected) << code;
    }
}

TEST(SettingsReports, SystemSettingsFromTheProfile) {
    // The speed is twice the step, kept within 1 and 18: step 0 is raised to 1, and step 200 ends
    // at 18 like step 9.
    const std::vector<std::pair<int, int>> pointer = {{0, 1}, {1, 2}, {4, 8}, {9, 18}, {200, 18}};
    for (const auto& [step, speed] : pointer)
        EXPECT_EQ(systemPointerSpeed(static_cast<std::uint8_t>(step)), speed) << step;
    EXPECT_EQ(systemWheelLines(0), 1);
    EXPECT_EQ(systemWheelLines(9), 10);
}

TEST(SettingsReports, DpiStepsShowTheirResolution) {
    EXPECT_EQ(dpiStepCode(7), 9);
    EXPECT_EQ(dpiStepValue(0), 200);
    EXPECT_EQ(dpiStepValue(7), 2000);
    EXPECT_EQ(dpiStepValue(11), 4800);
    EXPECT_EQ(dpiStepCode(44), 15); // past the table: its last entry, never beyond it
}

} // namespace
} // namespace orbo
