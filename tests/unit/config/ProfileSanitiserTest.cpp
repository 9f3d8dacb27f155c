#include "config/ProfileSanitiser.h"

#include "DefaultProfile.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

TEST(ProfileSanitiser, ProfileInRangeIsLeftAsItIs) {
    Profile p = builtInDefaults();
    p.wheelStatus = 7; // indexes nothing, goes to the mouse as it is
    p.macroMode2 = -3;
    const Profile before = p;
    sanitiseLoadedProfile(p);
    EXPECT_EQ(p, before);
}

TEST(ProfileSanitiser, ValuesOutsideTheirRangesAreBroughtIn) {
    Profile p = builtInDefaults();
    p.buttonFunction[3] = 55;
    p.buttonFunction[4] = -1;
    p.dpiStep[2] = 44;
    p.dpiColour[1].r = 16;
    p.dpiColour[1].g = -5;
    p.ledMode = 4;
    p.ledCycleTime = 200;
    p.pointerSpeed = 10;
    p.wheelSpeed = 255;
    p.usbSpeed = 4;
    p.fireInterval = 1234;
    sanitiseLoadedProfile(p);
    // Button codes out of range become 0 whether too high or too low; they are not clamped, as 55
    // would otherwise end at the highest code.
    EXPECT_EQ(p.buttonFunction[3], 0);
    EXPECT_EQ(p.buttonFunction[4], 0);
    EXPECT_EQ(p.dpiStep[2], 11);
    EXPECT_EQ(p.dpiColour[1].r, 15);
    EXPECT_EQ(p.dpiColour[1].g, 0);
    // The mode is not clamped either: 4 falls back to 1, not to the highest mode 3.
    EXPECT_EQ(p.ledMode, 1);
    EXPECT_EQ(p.ledCycleTime, 5);
    EXPECT_EQ(p.pointerSpeed, 9);
    EXPECT_EQ(p.wheelSpeed, 9);
    EXPECT_EQ(p.usbSpeed, 3);
    EXPECT_EQ(p.fireInterval, 300);
    p.fireInterval = -8;
    sanitiseLoadedProfile(p);
    EXPECT_EQ(p.fireInterval, 0);
}

// With no level enabled, level 0 is switched on; with no colour enabled, all seven are, giving
// 0x7F.
TEST(ProfileSanitiser, AllZeroProfileGetsItsInvariantsBack) {
    Profile p;
    sanitiseLoadedProfile(p);
    EXPECT_EQ(p.buttonFunction[0], kPrimaryClick);
    EXPECT_EQ(p.dpiLevel, 0);
    EXPECT_EQ(dpiEnableMask(p), 0x01);
    EXPECT_EQ(cycleColourMask(p), 0x7F);
}

TEST(ProfileSanitiser, ActiveLevelMovesToAnEnabledOne) {
    struct Case {
        int active;
        std::uint8_t enabled;
        int activeAfter;
    };
    for (const Case c : {Case{4, 0b000011, 0}, Case{1, 0b100000, 5}, Case{9, 0b000100, 2},
                         Case{-1, 0b000001, 0}, Case{3, 0b001000, 3},
                         // The last level stays; one past it starts again from the first.
                         Case{5, 0b100011, 5}, Case{6, 0b000011, 0}}) {
        Profile p = builtInDefaults();
        for (int i = 0; i < kDpiLevels; ++i)
            p.dpiLevelEnabled[i] = (c.enabled >> i & 1) != 0;
        p.dpiLevel = c.active;
        sanitiseLoadedProfile(p);
        EXPECT_EQ(p.dpiLevel, c.activeAfter) << c.active;
        EXPECT_EQ(dpiEnableMask(p), c.enabled) << c.active;
    }
}

} // namespace
} // namespace orbo
