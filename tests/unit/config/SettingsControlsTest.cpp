// Which control of the three pages edits which setting: each press against the built-in defaults,
// with the change the user should see.

#include "config/ColourPage.h"
#include "config/SettingsControls.h"

#include "DefaultProfile.h"
#include "tests/doubles/RecordingDialogs.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orbo {
namespace {

// clickX matters only for the slider of the advanced page, where the position within the control
// gives the value.
struct Case {
    const char* what;
    int id;
    std::function<void(Profile&)> expectedChange; // applied to the defaults; none: no change
    int clickX = 0;
};

// The tests compare whole profiles, so a control that also touches a second setting fails its
// case.
Profile changed(const Case& c) {
    Profile expected = builtInDefaults();
    if (c.expectedChange)
        c.expectedChange(expected);
    return expected;
}

// The step cells run level by level, twelve to a level, starting at 66: step 0 of level 3 is 66 +
// 3 * 12 = 102, and step 11 of level 5 is 66 + 5 * 12 + 11 = 137. Texts and ids outside the cells
// must leave the profile alone.
TEST(SettingsControls, MainPageControls) {
    // Defaults: level 1 active, all six levels enabled, steps 2, 4, 5, 7, 9, 11, wheel state 0.
    const std::vector<Case> cases = {
        {"step 0 of level 3", 102, [](Profile& p) { p.dpiStep[3] = 0; }},
        {"last step of level 5", 137, [](Profile& p) { p.dpiStep[5] = 11; }},
        {"first step of level 0", 66, [](Profile& p) { p.dpiStep[0] = 0; }},
        {"wheel state 1", 33, [](Profile& p) { p.wheelStatus = 1; }},
        {"wheel state 0 again", 32, {}},
        {"enable box of level 4", 51, [](Profile& p) { p.dpiLevelEnabled[4] = false; }},
        {"enable box of the active level moves it on",
         48,
         [](Profile& p) {
             // The active level must be an enabled one, so switching off level 1 while it is
             // active hands over to level 2, the next one enabled.
             p.dpiLevelEnabled[1] = false;
             p.dpiLevel = 2;
         }},
        {"marker of level 5", 65, [](Profile& p) { p.dpiLevel = 5; }},
        {"a text", 31, {}},
        {"a scale text", 53, {}},
        {"a slot label", 140, {}},
        {"past the step cells", 149, {}},
    };
    for (const Case& c : cases) {
        Profile profile = builtInDefaults();
        sim::RecordingDialogs dialogs;
        onMainPageSettingsClick(profile, dialogs, c.id);
        EXPECT_EQ(profile, changed(c)) << c.what;
        EXPECT_TRUE(dialogs.colourDialogs().empty()) << c.what;
    }
}

TEST(SettingsControls, SwatchOpensTheColourDialogAtBlack) {
    Profile profile = builtInDefaults();
    sim::RecordingDialogs dialogs;
    dialogs.queueColour(Rgb{200, 255, 0});
    onMainPageSettingsClick(profile, dialogs, 43); // level 2
    EXPECT_EQ(dialogs.colourDialogs(), (std::vector<Rgb>{{0, 0, 0}}));
    // Colours are kept inverted in sixteen steps: 200 gives (255 - 200) / 16 = 3, 255 gives 0, and
    // 0 gives 15.
    EXPECT_EQ(profile.dpiColour[2].r, 3);
    EXPECT_EQ(profile.dpiColour[2].g, 0);
    EXPECT_EQ(profile.dpiColour[2].b, 15);
    // The swatch turns the stored steps back, with blue in the high byte and red in the low one.
    // Red becomes 255 - 3 * 16 = 207 (CF) and not the 200 chosen, since the steps lose the rest;
    // blue becomes 255 - 15 * 16 = 15 (0F).
    EXPECT_EQ(dpiSwatch(profile, 2), 0x0FFFCFu);

    // Cancelled: nothing changes.
    const Profile before = profile;
    // The one queued colour is used up, so this dialog ends as cancelled. It must open all the
    // same, hence two dialogs in the record.
    onMainPageSettingsClick(profile, dialogs, 46);
    EXPECT_EQ(dialogs.colourDialogs().size(), 2u);
    EXPECT_EQ(profile, before);
}

TEST(SettingsControls, AdvancedPageControls) {
    Skin skin;
    // The slider's value is the distance of the click from its left edge: 630 - 480 = 150. At a
    // width of 300 the last pixel, 779, gives 299, so 300 can be reached by the plus button but
    // not by a click on the slider.
    skin.advancedLayout[30] = {480, 290, 300, 20, ""};
    // Defaults: pointer speed 4, wheel speed 2, USB speed 2, rapid fire 50 ms.
    const std::vector<Case> cases = {
        {"pointer speed 0", 8, [](Profile& p) { p.pointerSpeed = 0; }},
        {"pointer speed 9", 17, [](Profile& p) { p.pointerSpeed = 9; }},
        {"wheel speed 0", 18, [](Profile& p) { p.wheelSpeed = 0; }},
        {"wheel speed 9", 27, [](Profile& p) { p.wheelSpeed = 9; }},
        {"USB speed 0", 34, [](Profile& p) { p.usbSpeed = 0; }},
        {"USB speed 3", 37, [](Profile& p) { p.usbSpeed = 3; }},
        {"slider at its left edge", 30, [](Profile& p) { p.fireInterval = 0; }, 480},
        {"slider at its last pixel", 30, [](Profile& p) { p.fireInterval = 299; }, 779},
        {"slider in the middle", 30, [](Profile& p) { p.fireInterval = 150; }, 630},
        {"plus", 31, [](Profile& p) { p.fireInterval = 51; }},
        {"minus", 32, [](Profile& p) { p.fireInterval = 49; }},
        {"value text", 33, {}},
        {"between the rows", 28, {}},
        {"a macro button", 5, {}},
    };
    for (const Case& c : cases) {
        Profile profile = builtInDefaults();
        onAdvancedPageSettingsClick(profile, skin, c.id, c.clickX);
        EXPECT_EQ(profile, changed(c)) << c.what;
    }
}

// The range is 0 to 300 with both ends included. A press at an end is ignored; it neither wraps
// round nor goes below zero.
TEST(SettingsControls, RapidFireStopsAtItsEnds) {
    Skin skin;
    Profile profile = builtInDefaults();
    profile.fireInterval = 300;
    onAdvancedPageSettingsClick(profile, skin, 31, 0);
    EXPECT_EQ(profile.fireInterval, 300);
    profile.fireInterval = 0;
    onAdvancedPageSettingsClick(profile, skin, 32, 0);
    EXPECT_EQ(profile.fireInterval, 0);
}

// Ids 0 to 6 toggle the colours, 7 to 10 choose the mode, and 11 to 16 the speed in falling order:
// the stored value is 16 minus the id, so 11 gives 5, 13 gives 3 and 16 gives 0.
TEST(SettingsControls, ColourPageControls) {
    // Defaults: mode 1, speed 2, all seven colours enabled.
    const std::vector<Case> cases = {
        {"colour 0", 0, [](Profile& p) { p.cycleColourEnabled[0] = false; }},
        {"colour 6", 6, [](Profile& p) { p.cycleColourEnabled[6] = false; }},
        {"mode 0", 7, [](Profile& p) { p.ledMode = 0; }},
        {"mode 3", 10, [](Profile& p) { p.ledMode = 3; }},
        {"fastest speed", 11, [](Profile& p) { p.ledCycleTime = 5; }},
        {"slowest speed", 16, [](Profile& p) { p.ledCycleTime = 0; }},
        {"speed 3", 13, [](Profile& p) { p.ledCycleTime = 3; }},
        {"the hint text", 17, {}},
        {"the DPI text", 18, {}},
        {"the preview", 32, {}},
    };
    for (const Case& c : cases) {
        Profile profile = builtInDefaults();
        onColourPageClick(profile, c.id);
        EXPECT_EQ(profile, changed(c)) << c.what;
    }
}

TEST(SettingsControls, TheOnlyEnabledColourStaysEnabled) {
    Profile profile = builtInDefaults();
    // Bit n of the mask stands for colour n, so only colour 3 is enabled here. Its press would
    // leave the cycle without a colour and is refused, while colour 5 adds its bit and gives
    // 0b0101000.
    setCycleColourMask(profile, 0b0001000);
    onColourPageClick(profile, 3);
    EXPECT_EQ(cycleColourMask(profile), 0b0001000);
    onColourPageClick(profile, 5); // a disabled one is enabled
    EXPECT_EQ(cycleColourMask(profile), 0b0101000);
}

} // namespace
} // namespace orbo
