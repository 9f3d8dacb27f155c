// Apply's real path with the simulated mouse and the desktop settings of Wayland sessions: a
// stand-in KWin on a private session bus, and a stand-in swaymsg on PATH.

#include "app/Commands.h"
#include "platform/linux/DesktopWays.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/LinuxSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/common/InstalledLayout.h"
#include "tests/linux/PrivateBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string standIns = std::string(ORBO_SOURCE_DIR) + "/tests/linux/";

// Leaves the session bus and configuration folder at their defaults; tests that need them fill
// them in afterwards.
DesktopSession sessionOf(const char* desktop, const char* type, bool display, bool swaySocket) {
    DesktopSession session;
    session.currentDesktop = desktop;
    session.sessionType = type;
    session.display = display;
    session.swaySocket = swaySocket;
    return session;
}

// Binary mode keeps the bytes as written. A missing file reads as an empty string, so the
// comparison in the test fails instead of this throwing.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A missing file gives no lines, and a newline at the end adds no empty last line.
std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Configuration 1 of the shipped file has the pointer speed step 4: 8 on the 1..20 scale, an
// acceleration of -2/9, and wheel speed 2: 3 lines.
constexpr const char* kAppliedAccel = "-0.2222";

class WaylandApply : public ::testing::Test {
protected:
    // The --apply command as the program runs it, but with these desktop settings.
    int apply(SystemSettings& settings) {
        const ParsedCommandLine parsed = parseCommandLine({"--apply", "1"});
        // Emptied on each run, so a test that applies several times sees only the latest run's
        // text.
        out.str("");
        err.str("");
        CommandBackends backends{mouse, settings, files};
        return runCommand(parsed.request, paths, backends, out, err);
    }

    // Must stay the first member: dir, configHome and paths below are taken from it, two of them
    // as references.
    test::InstalledLayout layout{"orbo-wayland-"};
    const fs::path& dir = layout.dir();
    const fs::path configHome = layout.configHome();
    const Paths& paths = layout.paths();
    sim::SimulatedMouse mouse;
    IniFileStore files;
    std::ostringstream out;
    std::ostringstream err;
};

class KWinApply : public WaylandApply {
protected:
    void SetUp() override {
        WaylandApply::SetUp();
        // A fatal failure here keeps the test body from running without a bus.
        ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    }

    void startKWin(std::vector<std::string> options = {}) {
        std::vector<std::string> command{standIns + "kwin-standin", "--address", bus.address(),
                                         "--record", record.string()};
        command.insert(command.end(), options.begin(), options.end());
        kwin = std::make_unique<ChildProcess>(command);
        ASSERT_EQ(kwin->readLine(TestClock::now() + 20s), "ready")
            << "the stand-in did not start (needs python3-dbus and python3-gi)";
    }

    // Points the settings at the private bus and the test's own configuration folder, so the
    // desktop of whoever runs the tests is not touched. A display and a Sway socket are both
    // denied.
    LinuxSystemSettings plasma(const char* sessionType = "wayland") {
        DesktopSession session = sessionOf("KDE", sessionType, false, false);
        session.sessionBus = bus.address();
        session.configHome = configHome;
        return LinuxSystemSettings(session);
    }

    // Declared before kwin because members are destroyed in reverse order: the child process goes
    // first, then the bus it is connected to.
    PrivateBus bus;
    std::unique_ptr<ChildProcess> kwin;
    // The process id keeps test programs running at the same time apart. The file lies outside the
    // layout's folder, so TearDown removes it; removing a file that was never written is no error.
    fs::path record = fs::temp_directory_path() / ("orbo-kwin-" + std::to_string(::getpid()));

    void TearDown() override {
        fs::remove(record);
        WaylandApply::TearDown();
    }
};

TEST_F(KWinApply, SetsEveryMouseButNotTheTouchpadAndKeepsItForPlasma) {
    startKWin();
    fs::create_directories(configHome);
    // One mouse already has a group with another key, and the second mouse has none. The temporary
    // stream closes at the end of this statement, so the text is on disk before Apply reads it.
    std::ofstream(configHome / "kcminputrc")
        << "[Libinput][6392][4230][Orbo Gaming Mouse]\nPointerAccelerationProfile=2\n\n"
           "[Mouse]\nX11LibInputXAccelProfileFlat=false\n";
    LinuxSystemSettings settings = plasma();

    ASSERT_EQ(apply(settings), 0) << err.str();
    const std::string set = std::string(" pointerAcceleration ") + kAppliedAccel;
    // ElementsAre takes exactly these two lines in this order, so a write to a further device
    // would fail the test.
    EXPECT_THAT(linesOf(record), ElementsAre("event3" + set, "event6" + set));
    // The key joins the group that exists, after its last key and before the blank line. The mouse
    // without a group gets a new one at the end, and the foreign keys stay as they were.
    EXPECT_EQ(
        readAll(configHome / "kcminputrc"),
        std::string("[Libinput][6392][4230][Orbo Gaming Mouse]\nPointerAccelerationProfile=2\n"
                    "PointerAcceleration=") +
            kAppliedAccel +
            "\n\n[Mouse]\nX11LibInputXAccelProfileFlat=false\n"
            "[Libinput][1133][49291][Other Mouse]\nPointerAcceleration=" +
            kAppliedAccel + "\n");
    // The status reads the value back from KWin; the wheel lines still go to kdeglobals.
    EXPECT_THAT(out.str(),
                HasSubstr("the desktop's own value: KWin pointerAcceleration of the pointer "
                          "devices: 8\n"));
    EXPECT_THAT(out.str(), HasSubstr("kdeglobals [KDE] WheelScrollLines: 3\n"));
}

TEST_F(KWinApply, WhatKWinDoesNotTakeIsToldAndApplyStillSucceeds) {
    const struct {
        const char* name;
        std::vector<std::string> options; // of the stand-in; none: no stand-in at all
        const char* sessionType;
        const char* status;
    } cases[] = {
        {"refused write",
         {"--refuse-writes"},
         "wayland",
         "KWin pointerAcceleration of the pointer devices: not set: KWin refused it for event3: "
         "Property is not writable"},
        {"missing property",
         {"--without", "pointerAcceleration"},
         "wayland",
         "KWin pointerAcceleration of the pointer devices: not set: KWin's input devices "
         "have no pointerAcceleration property"},
        {"no KWin",
         {},
         "wayland",
         "KWin pointerAcceleration of the pointer devices: not set: KWin is not on the session "
         "bus"},
        // A session that does not say its type may be X11: that way is tried next.
        {"no KWin, unstated session",
         {},
         "",
         "KWin pointerAcceleration of the pointer devices: not set: KWin is not on the session "
         "bus; XInput2 \"libinput Accel Speed\" of the pointer devices: not set: no X display"},
    };
    // Makes the last case end in "no X display" even when the tests run on a desktop that has one.
    unsetenv("DISPLAY");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kwin.reset();
        if (!c.options.empty())
            startKWin(c.options);
        LinuxSystemSettings settings = plasma(c.sessionType);
        EXPECT_EQ(apply(settings), 0) << err.str();
        EXPECT_THAT(out.str(),
                    HasSubstr(std::string("the desktop's own value: ") + c.status + "\n"));
        // A value KWin did not take must not be kept for Plasma either. Since no case may leave
        // these files behind, the loop needs no cleaning between cases.
        EXPECT_FALSE(fs::exists(record));
        EXPECT_FALSE(fs::exists(configHome / "kcminputrc"));
    }
}

class SwayApply : public WaylandApply {
protected:
    void SetUp() override {
        WaylandApply::SetUp();
        fs::create_directories(dir / "bin");
        // The link carries the plain name swaymsg, as that is the name looked up on PATH.
        fs::create_symlink(standIns + "swaymsg-standin", dir / "bin/swaymsg");
        const char* path = std::getenv("PATH");
        // Copied into a string because the pointer from getenv may not outlive the setenv below.
        oldPath = path != nullptr ? path : "";
        setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
        setenv("ORBO_SWAYMSG_RECORD", (dir / "swaymsg-calls").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("ORBO_SWAYMSG_RECORD");
        WaylandApply::TearDown();
    }

    std::string oldPath;
};

TEST_F(SwayApply, SetsThePointersThroughSwaymsg) {
    DesktopSession session = sessionOf("sway", "wayland", false, true);
    session.configHome = configHome;
    LinuxSystemSettings settings(session);
    ASSERT_EQ(apply(settings), 0) << err.str();
    // Apply reads first, then sets; the status reads back.
    EXPECT_THAT(linesOf(dir / "swaymsg-calls"),
                ElementsAre("-t get_inputs --raw",
                            std::string("input type:pointer accel_speed ") + kAppliedAccel,
                            "-t get_inputs --raw"));
    // The -0.2222 that was set is reported as 8, its step on the 1..20 scale.
    EXPECT_THAT(out.str(),
                HasSubstr("the desktop's own value: swaymsg input type:pointer accel_speed: 8\n"));
    EXPECT_THAT(out.str(), HasSubstr("wheel lines: not set: this desktop has no such setting\n"));
}

TEST(DesktopWays, EachSessionGetsItsDesktopsWays) {
    using enum PointerWay;
    // The vectors are compared in order, so the order of trying counts too: KDE with no stated
    // type gets KWin, then XInput. A display alone does not bring XInput: Hyprland on Wayland has
    // one and still gets no way.
    const struct {
        const char* desktop;
        const char* sessionType;
        bool display;
        bool swaySocket;
        std::vector<PointerWay> ways;
    } cases[] = {
        {"ubuntu:GNOME", "wayland", true, false, {GSettings}},
        {"KDE", "wayland", true, false, {KWin}},
        {"KDE", "x11", true, false, {XInput}},
        {"KDE", "", true, false, {KWin, XInput}},
        {"sway", "wayland", false, true, {Sway}},
        {"XFCE", "x11", true, false, {XInput}},
        {"XFCE", "", true, false, {XInput}},
        {"Hyprland", "wayland", true, false, {}},
        {"", "tty", false, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointerWays(sessionOf(c.desktop, c.sessionType, c.display, c.swaySocket)), c.ways)
            << c.desktop << " / " << c.sessionType;
}

} // namespace
} // namespace orbo::linux_os
