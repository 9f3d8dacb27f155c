#include "config/ProfileEditing.h"

#include "DefaultProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orbo {
namespace {

// Gathers the codes in a std::array, so one EXPECT_EQ compares all slots and a repair that touched
// a wrong slot shows up too.
std::array<int, kButtonSlots> buttons(const Profile& p) {
    std::array<int, kButtonSlots> codes{};
    for (int i = 0; i < kButtonSlots; ++i)
        codes[i] = p.buttonFunction[i];
    return codes;
}

TEST(ProfileEditing, AssigningAButtonKeepsAPrimaryClick) {
    struct Case {
        std::array<int, kButtonSlots> before;
        int slot;
        int code;
        std::array<int, kButtonSlots> after;
    };
    const std::vector<Case> cases = {
        // The primary click moves up one slot from the edited one.
        {{1, 2, 3, 5, 4, 16, 15}, 0, 2, {2, 1, 3, 5, 4, 16, 15}},
        // The last slot cannot pass it on: the choice is overridden.
        {{0, 0, 0, 0, 0, 0, 1}, 6, 40, {0, 0, 0, 0, 0, 0, 1}},
        // Another slot still holds it: nothing is repaired.
        {{1, 1, 3, 5, 4, 16, 15}, 0, 41, {41, 1, 3, 5, 4, 16, 15}},
        // ... wherever it sits: in the first slot or the last, away from the edited one.
        {{1, 2, 3, 5, 4, 16, 15}, 3, 2, {1, 2, 3, 2, 4, 16, 15}},
        {{2, 3, 5, 4, 16, 15, 1}, 0, 7, {7, 3, 5, 4, 16, 15, 1}},
        // Repair never looks below the edited slot.
        {{0, 0, 0, 1, 0, 0, 0}, 3, 7, {0, 0, 0, 7, 1, 0, 0}},
        // Codes and slots that do not exist change nothing.
        {{1, 2, 3, 5, 4, 16, 15}, 0, 55, {1, 2, 3, 5, 4, 16, 15}},
        {{1, 2, 3, 5, 4, 16, 15}, 7, 2, {1, 2, 3, 5, 4, 16, 15}},
    };
    for (const Case& c : cases) {
        Profile p;
        for (int i = 0; i < kButtonSlots; ++i)
            p.buttonFunction[i] = c.before[i];
        assignButtonFunction(p, c.slot, c.code);
        EXPECT_EQ(buttons(p), c.after) << "slot " << c.slot << " code " << c.code;
    }
}

// The answer is true only if the given slot holds the primary click and no other slot does. Slot 1
// fails the first condition; slot 0 fails the second once slot 4 holds code 1 too.
TEST(ProfileEditing, OnlyPrimaryClickLooksAtTheOtherSlots) {
    Profile p = builtInDefaults();
    EXPECT_TRUE(isOnlyPrimaryClick(p, 0));
    EXPECT_FALSE(isOnlyPrimaryClick(p, 1));
    p.buttonFunction[4] = 1;
    EXPECT_FALSE(isOnlyPrimaryClick(p, 0));
}

// Switching off the active level moves the selection upwards to the next enabled one, wrapping
// after level 5. In the first row level 3 goes off, 4 and 5 are disabled, and the search ends at
// 0. If no other level is enabled, the toggle has no effect.
TEST(ProfileEditing, ToggleDpiLevelKeepsTheActiveLevelEnabled) {
    struct Case {
        std::array<bool, kDpiLevels> enabled;
        int active;
        int toggled;
        std::array<bool, kDpiLevels> enabledAfter;
        int activeAfter;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0, 1, 0, 0}, 3, 3, {1, 0, 0, 0, 0, 0}, 0}, // the search wraps from 5 to 0
        {{0, 0, 1, 0, 0, 0}, 2, 2, {0, 0, 1, 0, 0, 0}, 2}, // the only level stays
        {{1, 1, 0, 0, 0, 0}, 0, 1, {1, 0, 0, 0, 0, 0}, 0}, // not the active one: just disabled
        {{1, 0, 0, 0, 0, 0}, 0, 4, {1, 0, 0, 0, 1, 0}, 0}, // a disabled level is enabled
        {{1, 1, 1, 1, 1, 1}, 4, 4, {1, 1, 1, 1, 0, 1}, 5},
    };
    for (const Case& c : cases) {
        Profile p;
        for (int i = 0; i < kDpiLevels; ++i)
            p.dpiLevelEnabled[i] = c.enabled[i];
        p.dpiLevel = c.active;
        toggleDpiLevel(p, c.toggled);
        for (int i = 0; i < kDpiLevels; ++i)
            EXPECT_EQ(p.dpiLevelEnabled[i], c.enabledAfter[i]) << "toggled " << c.toggled;
        EXPECT_EQ(p.dpiLevel, c.activeAfter) << "toggled " << c.toggled;
    }
}

TEST(ProfileEditing, DisabledLevelCannotBeSelectedButItsStepCanChange) {
    Profile p = builtInDefaults();
    p.dpiLevelEnabled[3] = false;
    // Selecting a disabled level is ignored, so the default level 1 stays active.
    selectDpiLevel(p, 3);
    EXPECT_EQ(p.dpiLevel, 1);
    setDpiStep(p, 3, 0);
    EXPECT_EQ(p.dpiStep[3], 0);
    selectDpiLevel(p, 4);
    EXPECT_EQ(p.dpiLevel, 4);
    // Steps run from 0 to 11, so 12 is refused and the 0 stored above remains.
    setDpiStep(p, 3, 12);
    EXPECT_EQ(p.dpiStep[3], 0);
}

TEST(ProfileEditing, ColourIsStoredAsInvertedNibblesAndShownFromThem) {
    struct Case {
        std::uint8_t red, green, blue;
        int r, g, b;
        std::uint32_t swatch;
    };
    // A channel is stored as (255 - value) / 16 and shown as 255 - 16 * stored. For 200 that is 55
    // / 16 = 3, then 255 - 48 = 207, or 0xCF. The low four bits are lost, so even black comes back
    // as 0x0F per channel.
    const std::vector<Case> cases = {
        {255, 255, 255, 0, 0, 0, 0xFFFFFF},
        {0, 0, 0, 15, 15, 15, 0x0F0F0F},
        {200, 255, 0, 3, 0, 15, 0x0FFFCF}, // 200 comes back as 207
    };
    for (const Case& c : cases) {
        Profile p;
        setDpiColourFromRgb(p, 2, c.red, c.green, c.blue);
        EXPECT_EQ(p.dpiColour[2].r, c.r);
        EXPECT_EQ(p.dpiColour[2].g, c.g);
        EXPECT_EQ(p.dpiColour[2].b, c.b);
        // The swatch holds red in its lowest byte, then green, then blue: 0x0FFFCF is blue 0x0F,
        // green 0xFF and red 0xCF.
        EXPECT_EQ(dpiSwatch(p, 2), c.swatch);
    }
    // Level 0 of the defaults (0, 0, 15) shows yellow.
    EXPECT_EQ(dpiSwatch(builtInDefaults(), 0), 0x0FFFFFu);
}

TEST(ProfileEditing, FireIntervalFromTheSliderAndItsSteps) {
    struct Case {
        int start;
        int clickX; // slider at x 100, 150 pixels wide; -1: step instead
        int step;
        int after;
    };
    // The interval runs from 0 to 300 over 150 pixels, so each pixel counts 2: x 249 gives 149 * 2
    // = 298. The slider covers x 100 to 249, and clicks at 99 or 250 change nothing. The top value
    // 300 is out of the slider's reach here and is reached by stepping from 299.
    const std::vector<Case> cases = {
        {50, 100, 0, 0},  {50, 249, 0, 298}, {50, 175, 0, 150}, {50, 99, 0, 50},
        {50, 250, 0, 50}, {300, -1, 1, 300}, {0, -1, -1, 0},    {299, -1, 1, 300},
    };
    for (const Case& c : cases) {
        Profile p;
        p.fireInterval = c.start;
        if (c.clickX >= 0)
            setFireIntervalFromSlider(p, c.clickX, 100, 150);
        else
            stepFireInterval(p, c.step);
        EXPECT_EQ(p.fireInterval, c.after) << c.start << " " << c.clickX << " " << c.step;
    }
}

TEST(ProfileEditing, LastCycleColourCannotBeDisabled) {
    Profile p;
    // Colour 4 is the only one enabled, so the toggle below is refused and the mask stays at bit
    // 4, 0x10.
    p.cycleColourEnabled[4] = true;
    toggleCycleColour(p, 4);
    EXPECT_EQ(cycleColourMask(p), 0x10);
    toggleCycleColour(p, 0);
    // With colour 0 on as well the mask is 0x11, so colour 4 may now go and 0x01 is left.
    toggleCycleColour(p, 4);
    EXPECT_EQ(cycleColourMask(p), 0x01);
}

TEST(ProfileEditing, RangedSettersIgnoreValuesOutsideTheirRange) {
    Profile p = builtInDefaults();
    setPointerSpeed(p, 10);
    setWheelSpeed(p, -1);
    setUsbSpeed(p, 4);
    setLedMode(p, 4);
    setLedCycleTime(p, 6);
    setWheelStatus(p, 2);
    // Comparing whole profiles also proves that no refused setter changed some other field.
    EXPECT_EQ(p, builtInDefaults());
    // These are the highest values accepted, each one below the value refused above, so a limit
    // that is off by one fails on one side or the other.
    setPointerSpeed(p, 9);
    setUsbSpeed(p, 3);
    setLedCycleTime(p, 5);
    setWheelStatus(p, 1);
    EXPECT_EQ(p.pointerSpeed, 9);
    EXPECT_EQ(p.usbSpeed, 3);
    EXPECT_EQ(p.ledCycleTime, 5);
    EXPECT_EQ(p.wheelStatus, 1);
}

} // namespace
} // namespace orbo
