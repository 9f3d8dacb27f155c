// The desktop settings backend with the desktops' real tools: gsettings over GLib's keyfile
// backend in a private configuration folder, and a private kdeglobals.

#include "platform/linux/LinuxSystemSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;

// Checks that desktop settings written through the backend land in the files each desktop reads,
// and that the status text explains a setting that cannot be reached. The fixture makes a fresh
// folder per test and hands it over twice: as the session's configHome and, for child tools, in
// the environment. A test builds a session, makes the backend from it, then sets values, reads
// them back and looks at the files themselves. SetUp has to run before session(), which copies the
// folder's path.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DesktopSettings : public ::testing::Test {
protected:
    DesktopSession session(const char* desktop, const char* type = "", bool display = false) {
        DesktopSession chosen;
        chosen.currentDesktop = desktop;
        chosen.sessionType = type;
        chosen.display = display;
        chosen.configHome = dir;
        return chosen;
    }

    void SetUp() override {
        std::random_device random;
        // A random number in the name keeps test processes running at once out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("orbo-desktop-" + std::to_string(random()));
        fs::create_directories(dir);
        // gsettings, started by the backend, inherits these.
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(DesktopSettings, GnomePointerSpeedGoesThroughGSettings) {
    LinuxSystemSettings settings(session("ubuntu:GNOME", "", true));
    // With no keyfile yet, gsettings gives the schema's default speed of 0, the middle of its -1
    // to 1 range, which reads as 10. The later checks mean nothing if this read fails, so the test
    // stops here.
    ASSERT_EQ(settings.pointerSpeed(), 10) << settings.pointerSpeedStatus();
    settings.setPointerSpeed(18);
    EXPECT_EQ(settings.pointerSpeed(), 18);
    const std::string keyfile = readAll(dir / "glib-2.0/settings/keyfile");
    EXPECT_NE(keyfile.find("[org/gnome/desktop/peripherals/mouse]"), std::string::npos) << keyfile;
    // Above 10, a step is a tenth: (18 - 10) / 10 = 0.8. Searching for the beginning of the number
    // also accepts a longer decimal form of the same double.
    EXPECT_NE(keyfile.find("speed=0.8"), std::string::npos) << keyfile;
    EXPECT_EQ(settings.pointerSpeedStatus(),
              "GSettings org.gnome.desktop.peripherals.mouse speed: 18");
    // GNOME keeps no wheel lines: they are left alone.
    EXPECT_EQ(settings.wheelScrollLines(), std::nullopt);
    EXPECT_EQ(settings.wheelScrollLinesStatus(), "not set: this desktop has no such setting");
}

TEST_F(DesktopSettings, AFailingToolIsToldInTheStatusOnly) {
    setenv("PATH", "/nonexistent", 1);
    LinuxSystemSettings settings(session("GNOME"));
    EXPECT_EQ(settings.pointerSpeed(), std::nullopt);
    settings.setPointerSpeed(4);
    EXPECT_EQ(settings.pointerSpeedStatus(),
              "GSettings org.gnome.desktop.peripherals.mouse speed: not set: gsettings could not "
              "be run");
}

TEST_F(DesktopSettings, KdeWheelLinesGoToKdeglobalsKeepingTheRest) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // backend reads it.
    std::ofstream(dir / "kdeglobals") << "[General]\nfont=Noto Sans,10\n\n[KDE]\nSingleClick=false\n";
    LinuxSystemSettings settings(session("KDE"));
    EXPECT_EQ(settings.wheelScrollLines(), 3); // Plasma's own while the key is absent
    settings.setWheelScrollLines(7);
    EXPECT_EQ(settings.wheelScrollLines(), 7);
    const std::string kdeglobals = readAll(dir / "kdeglobals");
    EXPECT_NE(kdeglobals.find("WheelScrollLines=7"), std::string::npos) << kdeglobals;
    EXPECT_NE(kdeglobals.find("font=Noto Sans,10"), std::string::npos) << kdeglobals;
    // SingleClick shares the [KDE] group with the new key and font sits in another group, so both
    // kinds of neighbour must survive the write.
    EXPECT_NE(kdeglobals.find("SingleClick=false"), std::string::npos) << kdeglobals;
}

TEST_F(DesktopSettings, WithoutADesktopSettingNothingIsTouched) {
    LinuxSystemSettings settings(session(""));
    EXPECT_EQ(settings.pointerSpeed(), std::nullopt);
    EXPECT_EQ(settings.wheelScrollLines(), std::nullopt);
    EXPECT_EQ(settings.pointerSpeedStatus(), "not set: no way to set it is known for this desktop");
    // Even an empty file or subfolder left behind by the reads would fail this.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DesktopSettings, X11WithoutAServerSaysSo) {
    unsetenv("DISPLAY");
    LinuxSystemSettings settings(session("XFCE", "x11"));
    EXPECT_EQ(settings.pointerSpeed(), std::nullopt);
    EXPECT_EQ(settings.pointerSpeedStatus(),
              "XInput2 \"libinput Accel Speed\" of the pointer devices: not set: no X display");
}

} // namespace
} // namespace orbo::linux_os
