/*
 * Checks what applying a profile does to the mouse, the system settings and the files. Each test
 * prepares the profile in the shared state, calls applyProfile once and then looks at the
 * recording doubles and at the INI files on disk. Only the first test connects the simulated
 * mouse; the others show that saving does not depend on a device.
 */
#include "config/ApplyProfile.h"

#include "ConfigFixture.h"
#include "config/ConfigFile.h"
#include "config/SettingsReports.h"
#include "device/DeviceLink.h"
#include "platform/sim/SimulatedMouse.h"

namespace orbo {
namespace {

class ApplyProfileTest : public ConfigFixture {
protected:
    // The base goes first, as it empties the folder and sets the paths. Configuration 2 is then
    // the one the saves must land in.
    void SetUp() override {
        ConfigFixture::SetUp();
        loadBuiltInDefaults(state.profile);
        state.currentConfig = 2;
    }

    sim::SimulatedMouse mouse;
};

TEST_F(ApplyProfileTest, MouseEndsUpHoldingTheProfile) {
    // Links the simulated mouse to the state. Without this step applyProfile has no device and no
    // report is sent.
    ASSERT_TRUE(DiscoverDevice(state.deviceLink, mouse, {}));
    Profile& p = state.profile;
    p.buttonFunction[0] = 6;
    p.buttonFunction[1] = 1;
    p.buttonFunction[4] = 41;
    p.wheelStatus = 1;
    p.dpiLevel = 3;
    p.dpiLevelEnabled[5] = false;
    p.dpiStep[3] = 10;
    p.dpiColour[2].r = 9;
    p.ledMode = 0;
    p.ledCycleTime = 4;
    p.cycleColourEnabled[1] = false;
    p.fireInterval = 300;
    p.pointerSpeed = 0;
    p.wheelSpeed = 9;
    applyProfile(state, files, settings, repaint, nullptr);

    // The whole set of reports goes out once, with none repeated or left out.
    EXPECT_EQ(mouse.reports().size(), kSettingsReportCount);
    const sim::FirmwareState firmware = mouse.firmware();
    for (int slot = 0; slot < kButtonSlots; ++slot)
        EXPECT_EQ(firmware.buttonFunctions[hwButtonId[slot]],
                  buttonFunctionInfo(p.buttonFunction[slot]).deviceFunction)
            << slot;
    EXPECT_EQ(firmware.wheelStatus, 1);
    EXPECT_EQ(firmware.activeDpiLevel, 3);
    // Six levels would give 0x3F; with level 5 off, bit 5 (0x20) is cleared and 0x1F remains.
    EXPECT_EQ(firmware.dpiEnableMask, 0x1F);
    for (int level = 0; level < kDpiLevels; ++level) {
        EXPECT_EQ(firmware.dpiLevels[level].stepCode, dpiStepCode(p.dpiStep[level])) << level;
        EXPECT_EQ(firmware.dpiLevels[level].red, p.dpiColour[level].r) << level;
        EXPECT_EQ(firmware.dpiLevels[level].green, p.dpiColour[level].g) << level;
        EXPECT_EQ(firmware.dpiLevels[level].blue, p.dpiColour[level].b) << level;
    }
    // Seven colours would give 0x7F; with colour 1 off, bit 1 (0x02) is cleared and 0x7D remains.
    EXPECT_EQ(firmware.ledColourMask, 0x7D);
    EXPECT_EQ(firmware.ledModeByte, 0x84);
    EXPECT_EQ(firmware.fireUnits, 37);

    // The flags follow the functions in the slots: slot 0 was given 6 and slot 5 keeps its default
    // 16, while slot 4 now has 41, which does not count.
    EXPECT_EQ(state.dpiButton[0], true);
    EXPECT_EQ(state.dpiButton[5], true); // 16
    EXPECT_EQ(state.dpiButton[4], false);
    // The profile counts both speeds from 0 and the system gets one more: 0 becomes 1, and 9
    // becomes 10 lines.
    EXPECT_EQ(settings.pointerSpeedsSet(), std::vector<int>{1});
    EXPECT_EQ(settings.wheelLinesSet(), std::vector<int>{10});
    EXPECT_EQ(repaint.count(), 1);
}

TEST_F(ApplyProfileTest, SavesTheAppliedCopyAndTheCurrentConfiguration) {
    state.profile.fireInterval = 120;
    state.macroSet.addMacro("Fire");
    applyProfile(state, files, settings, repaint, nullptr);

    EXPECT_EQ(store.readValue(configPath(), "Init", "CurConfig", 5), "2");
    // The same profile and macros must be in the current configuration and in the applied copy.
    for (const int n : {2, kAppliedConfig}) {
        // A fresh state for each round, so that what is compared can only have come from the file.
        AppState loaded;
        loadProfile(loaded, files, dialogs, configPath(), n, LoadFrom::Configuration);
        EXPECT_EQ(loaded.profile, state.profile) << n;
        EXPECT_EQ(loaded.macroSet.userMacroCount(), 1) << n;
    }
    EXPECT_EQ(store.readValue(state.paths.macroFileCn(), "Macros", "macroNum", 3), "1");
    // The current number and the applied copy with the macro file, then the configuration.
    EXPECT_EQ(files.replacements(configPath()), 2);
    EXPECT_EQ(files.replacements(state.paths.macroFileCn()), 1);
}

TEST_F(ApplyProfileTest, NoMouseAndUnreadableSettingsStillSaveTheProfile) {
    // No mouse is linked in this test either, so both outlets fail at once. With the reads
    // failing, neither speed may be set.
    settings.failReads(true);
    applyProfile(state, files, settings, repaint, nullptr);
    EXPECT_TRUE(mouse.reports().empty());
    EXPECT_TRUE(settings.pointerSpeedsSet().empty());
    EXPECT_TRUE(settings.wheelLinesSet().empty());
    // 50 is the built-in fire interval, so the profile reached the file all the same.
    EXPECT_EQ(store.readValue(configPath(), "Config2", "FIRE_TIME", 5), "50");
}

} // namespace
} // namespace orbo
