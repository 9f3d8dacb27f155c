// Scripted presses on the simulated mouse, with the listener and the player on their own threads,
// checked against the reports the mouse logged. Every wait ends on an event (a report logged, a
// press finished) or fails at a deadline; none hopes that something has happened meanwhile.

#include "app/AppState.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/InputEvent.h"
#include "device/Workers.h"
#include "platform/linux/IniFileStore.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/QuietPlatform.h"
#include "platform/sim/RecordingShell.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/unit/device/StallingClock.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto patience = 20s; // a deadline that only a broken player reaches

constexpr std::uint8_t keyA = 4;
constexpr std::uint8_t keyB = 5;

// A report as a short text: "K:04 05" (keys held), "B:FE" (button mask), "C:00E9" (usage).
std::string describe(const std::vector<std::uint8_t>& bytes) {
    char text[16];
    std::string out;
    switch (bytes.at(1)) {
    case CMD_KEYBOARD:
        out = "K:";
        for (int i = 2; i < 8; ++i) {
            if (bytes.at(i) != 0) {
                std::snprintf(text, sizeof text, "%s%02X", out.size() > 2 ? " " : "", bytes[i]);
                out += text;
            }
        }
        return out;
    case CMD_MOUSE_BUTTONS:
        std::snprintf(text, sizeof text, "B:%02X", bytes.at(3));
        return text;
    case CMD_CONSUMER:
        std::snprintf(text, sizeof text, "C:%02X%02X", bytes.at(2), bytes.at(3));
        return text;
    default:
        std::snprintf(text, sizeof text, "?%02X", bytes[1]);
        return text;
    }
}

std::vector<std::string> repeated(const std::vector<std::string>& round, int rounds) {
    std::vector<std::string> out;
    for (int i = 0; i < rounds; ++i)
        out.insert(out.end(), round.begin(), round.end());
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A tap of A: its down and up, then the ReleaseAll that closes every round.
const std::vector<std::string> tapRound{"K:04", "K:", "B:FF", "K:"};

constexpr int macroSlot = 0;    // plays user macro 1
constexpr int consumerSlot = 1; // Volume Increment, the sentinel that proves earlier input handled
constexpr int holdSlot = 2;     // plays user macro 2, a Hold macro
constexpr int otherSlot = 3;    // set by each test

class PlayerScenario : public ::testing::Test {
protected:
    void SetUp() override {
        configPath_ = std::filesystem::temp_directory_path() /
                      ("orbo-player-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
        std::filesystem::remove(configPath_);
        state_.paths.configPath = configPath_.string();
        state_.currentConfig = 1;
        platform_.files = files_;
        platform_.repaint = repaint_;
        platform_.shell = shell_;
        platform_.hid = mouse_;
        state_.profile.buttonFunction[macroSlot] = firstUserMacroFunction;
        state_.profile.buttonFunction[consumerSlot] = 24;
        state_.profile.buttonFunction[holdSlot] = firstUserMacroFunction + 1;
        setUserMacros(test::recordWith(MacroModeRepeatCount, 3,
                                       {{keyA, ActionDown, 15}, {keyA, ActionUp, 100}}));
    }

    void TearDown() override {
        workers_.reset();
        std::filesystem::remove(configPath_);
    }

    void setUserMacros(const MacroRecord& first) {
        const MacroRecord records[] = {
            first,
            test::recordWith(MacroModeHold, 0, {{keyB, ActionDown, 15}, {keyB, ActionUp, 15}})};
        state_.macroSet.load(records);
    }

    // The player keeps time by the steady clock, or with `onTestClock` by one that moves only
    // when it waits.
    void start(bool onTestClock = false) {
        ASSERT_TRUE(DiscoverDevice(state_.deviceLink, mouse_, [](const DeviceChange&) {}));
        workers_ = onTestClock ? std::make_unique<Workers>(state_, platform_, clock_)
                               : startWorkers(state_, platform_);
    }

    void press(int slot) { mouse_.pressButton(hwButtonId[slot]); }
    void release(int slot) { mouse_.releaseButton(hwButtonId[slot]); }

    void waitForReports(std::size_t n) {
        ASSERT_TRUE(mouse_.waitForReports(n, Clock::now() + patience))
            << "only " << mouse_.reports().size() << " reports";
    }
    void waitForFinishedPresses(std::uint64_t n) {
        ASSERT_TRUE(state_.handOver.waitForFinishedPresses(n, Clock::now() + patience));
    }

    // Presses the sentinel button and waits until it was dealt with: the listener handles input in
    // order, so everything injected before it has been handled too.
    void pressSentinel(std::uint64_t finishedBefore) {
        press(consumerSlot);
        release(consumerSlot);
        waitForFinishedPresses(finishedBefore + 1);
    }

    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& report : mouse_.reports())
            out.push_back(describe(report.bytes));
        return out;
    }

    std::filesystem::path configPath_;
    test::StallingClock clock_{0, test::Micros::zero()};
    test::ClockedMouse mouse_{clock_};
    IniFileStore files_;
    sim::CountingRepaint repaint_;
    sim::RecordingShell shell_;
    sim::QuietPlatform platform_;
    AppState state_;
    std::unique_ptr<Workers> workers_;
};

TEST_F(PlayerScenario, PressAndReleaseWhileIdleStartEachFunctionOnce) {
    state_.profile.buttonFunction[macroSlot] = calculatorFunction;
    state_.profile.buttonFunction[holdSlot] = commandShellFunction;
    state_.profile.buttonFunction[otherSlot] = lastConsumerFunction;
    start();
    int finished = 0;
    for (int slot : {macroSlot, holdSlot, otherSlot}) {
        press(slot);
        release(slot);
        waitForFinishedPresses(++finished);
    }
    pressSentinel(finished);

    EXPECT_EQ(shell_.launches(),
              (std::vector<SystemProgram>{SystemProgram::calculator, SystemProgram::commandShell}));
    // One consumer report per press, none for a release.
    EXPECT_EQ(sent(), (std::vector<std::string>{"C:0192", "C:00E9"}));
}

struct RoundsCase {
    const char* name;
    int function;
    MacroRecord record;
    int rounds;
};

TEST_F(PlayerScenario, RoundsFollowTheMacroMode) {
    const RoundsCase cases[] = {
        {"mode 0 ignores its repeat count", firstUserMacroFunction,
         test::recordWith(MacroModeOnce, 5, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}), 1},
        {"repeat count 3", firstUserMacroFunction,
         test::recordWith(MacroModeRepeatCount, 3, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}),
         3},
        {"repeat count 0 plays nothing", firstUserMacroFunction,
         test::recordWith(MacroModeRepeatCount, 0, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}),
         0},
        {"constant macro in Hold mode", firstConstantMacroFunction + 4,
         test::recordWith(MacroModeHold, 0, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}), 1},
        {"constant macro with a repeat count", lastConstantMacroFunction,
         test::recordWith(MacroModeRepeatCount, 4, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}),
         1},
    };
    std::vector<MacroRecord> constants(8);
    start();
    std::uint64_t finished = 0;
    std::size_t logged = 0;
    for (const RoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUserMacros(c.record);
        constants.assign(8, c.record);
        state_.constantMacros.load(constants);
        state_.profile.buttonFunction[otherSlot] = c.function;
        press(otherSlot);
        waitForFinishedPresses(++finished);
        const auto all = sent();
        EXPECT_EQ(std::vector<std::string>(all.begin() + logged, all.end()),
                  repeated(tapRound, c.rounds));
        logged = all.size();
    }
}

struct InterruptCase {
    const char* name;
    std::uint8_t mode;
    std::vector<std::vector<std::uint8_t>> input; // injected while the first round plays
    int rounds;
};

TEST_F(PlayerScenario, InputDuringPlaybackStopsItOnlyBetweenRounds) {
    const std::uint8_t macroCode = INPUT_BUTTON_CODE_BASE + hwButtonId[macroSlot];
    const std::uint8_t consumerCode = INPUT_BUTTON_CODE_BASE + hwButtonId[consumerSlot];
    const std::uint8_t holdCode = INPUT_BUTTON_CODE_BASE + hwButtonId[holdSlot];
    const InterruptCase cases[] = {
        {"own button again during Once",
         MacroModeOnce,
         {{6, macroCode, 1}, {6, macroCode, 0x80}},
         1},
        {"own button again during RepeatCount",
         MacroModeRepeatCount,
         {{6, macroCode, 1}, {6, macroCode, 0x80}},
         1},
        {"a button with an ordinary function",
         MacroModeRepeatCount,
         {{6, consumerCode, 1}, {6, consumerCode, 0x80}},
         1},
        {"an event code of 200", MacroModeRepeatCount, {{6, 200, 1}}, 1},
        // Its release, unlike its press, would stop the macro that plays.
        {"a second button with a Hold macro", MacroModeRepeatCount, {{6, holdCode, 1}}, 3},
        {"a report with ID 5", MacroModeRepeatCount, {{5, macroCode, 1}, {5, 200, 1}}, 3},
    };
    start();
    std::uint64_t finished = 0;
    std::size_t logged = 0;
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUserMacros(test::recordWith(c.mode, 3, {{keyA, ActionDown, 15}, {keyA, ActionUp, 100}}));
        press(macroSlot);
        waitForReports(logged + 1);
        for (const auto& report : c.input)
            mouse_.injectInput(report);
        waitForFinishedPresses(++finished);
        pressSentinel(finished++);
        const auto all = sent();
        EXPECT_EQ(std::vector<std::string>(all.begin() + logged, all.end()),
                  repeated(tapRound, c.rounds) + std::vector<std::string>{"C:00E9"});
        logged = all.size();
    }
}

TEST_F(PlayerScenario, StopRequestsWhileIdleAreDiscarded) {
    setUserMacros(
        test::recordWith(MacroModeRepeatCount, 2, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}));
    start();
    release(holdSlot);
    mouse_.injectInput({6, 200, 1});
    press(macroSlot);
    waitForFinishedPresses(1);
    EXPECT_EQ(sent(), repeated(tapRound, 2));
}

TEST_F(PlayerScenario, HoldMacroRepeatsUntilReleaseAndFinishesItsRound) {
    start();
    press(holdSlot);
    waitForReports(2 * tapRound.size() + 1);
    release(holdSlot);
    waitForFinishedPresses(1);
    const auto all = sent();
    ASSERT_EQ(all.size() % tapRound.size(), 0u);
    EXPECT_GE(all.size(), 3 * tapRound.size());
    EXPECT_EQ(all, repeated({"K:05", "K:", "B:FF", "K:"}, int(all.size() / tapRound.size())));
}

// Each report goes out at its place in the schedule, counted from the first.
TEST_F(PlayerScenario, WaitsHaveAFifteenMillisecondFloorAndKeepLongDelays) {
    setUserMacros(test::recordWith(MacroModeOnce, 0,
                                   {{keyA, ActionDown, 0},
                                    {keyA, ActionUp, 1},
                                    {keyB, ActionDown, 14},
                                    {keyB, ActionUp, 500}}));
    start(true);
    const std::size_t before = mouse_.sent().size();
    press(macroSlot);
    waitForFinishedPresses(1);
    ASSERT_EQ(sent(), (std::vector<std::string>{"K:04", "K:", "K:05", "K:", "B:FF", "K:"}));
    const std::vector<test::Micros> times = mouse_.sent();
    ASSERT_EQ(times.size(), before + 6);
    std::vector<test::Micros> offsets;
    for (std::size_t k = before; k < times.size(); ++k)
        offsets.push_back(times[k] - times[before]);
    EXPECT_EQ(offsets, (std::vector<test::Micros>{0ms, 15ms, 30ms, 45ms, 555ms, 565ms}));
}

TEST_F(PlayerScenario, DpiButtonFollowsTheMouseAndSendsNothing) {
    state_.profile.buttonFunction[otherSlot] = 6;
    state_.dpiButton[otherSlot] = true;
    start();
    mouse_.changeDpi(hwButtonId[otherSlot], 4);
    waitForFinishedPresses(1);
    EXPECT_EQ(state_.profile.dpiLevel, 4);
    EXPECT_EQ(repaint_.count(), 1);
    EXPECT_EQ(files_.readValue(state_.paths.configPath, "Config1", "DPI_LEVEL", 16), "4");
    EXPECT_TRUE(mouse_.reports().empty());
}

// While a program's configuration runs, its functions and macros play; the window's profile is
// the user's edit, and a DPI button's level belongs to the program's configuration, not to it.
TEST_F(PlayerScenario, AProgramProfilePlaysItsOwnFunctionsAndKeepsItsDpiLevelOutOfTheFiles) {
    RunningProgramProfile& running = state_.programProfile;
    running.buttonFunction[macroSlot] = firstUserMacroFunction;
    running.buttonFunction[consumerSlot] = 24;
    running.buttonFunction[otherSlot] = 6;
    const MacroRecord records[] = {
        test::recordWith(MacroModeOnce, 0, {{keyB, ActionDown, 0}, {keyB, ActionUp, 0}})};
    running.macroSet.load(records);
    running.config = 3;
    state_.dpiButton[otherSlot] = true;
    start();
    press(macroSlot);
    release(macroSlot);
    waitForFinishedPresses(1);
    mouse_.changeDpi(hwButtonId[otherSlot], 4);
    waitForFinishedPresses(2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"K:05", "K:", "B:FF", "K:"}));
    EXPECT_EQ(state_.profile.dpiLevel, 0);
    EXPECT_FALSE(std::filesystem::exists(configPath_));
}

TEST_F(PlayerScenario, CodeWithoutSlotIsHandedOverAndDoesNothing) {
    start();
    mouse_.injectInput({6, 247, 1});
    waitForFinishedPresses(1);
    EXPECT_TRUE(mouse_.reports().empty());
}

// The UI thread rewrites the playing macro between two versions while it plays; every round
// must be one version or the other, never a mix (a down of A then an up of B would leave A held).
TEST_F(PlayerScenario, EditsOfThePlayingMacroNeverTearARound) {
    setUserMacros(test::recordWith(MacroModeOnce, 0, {{keyA, ActionDown, 0}, {keyA, ActionUp, 0}}));
    start();
    std::atomic<bool> editing{true};
    std::thread editor([&] {
        for (std::uint8_t code = keyA; editing; code = code == keyA ? keyB : keyA) {
            state_.macroSet.edit(0, [code](MacroRecord& record) {
                record.events[0].code = code;
                record.events[1].code = code;
            });
            state_.profile.buttonFunction[consumerSlot] = code == keyA ? 24 : 25;
        }
    });
    constexpr int presses = 20;
    for (int i = 1; i <= presses; ++i) {
        press(macroSlot);
        release(macroSlot);
        waitForFinishedPresses(i);
    }
    editing = false;
    editor.join();
    const auto all = sent();
    ASSERT_EQ(all.size(), presses * tapRound.size());
    for (std::size_t i = 0; i < all.size(); i += tapRound.size()) {
        EXPECT_TRUE(all[i] == "K:04" || all[i] == "K:05") << all[i];
        EXPECT_EQ(all[i + 1], "K:") << "round " << i / tapRound.size();
    }
}

// The workers start before the mouse is found, as the program starts them; the listener waits for
// the read collection without polling, and ends cleanly whether or not one ever opened.
TEST(Workers, StartBeforeTheMouseIsLinkedAndEndEitherWay) {
    sim::SimulatedMouse mouse;
    sim::QuietPlatform platform;
    platform.hid = mouse;
    {
        AppState neverLinked;
        auto workers = startWorkers(neverLinked, platform);
    }
    AppState state;
    state.profile.buttonFunction[consumerSlot] = 28;
    auto workers = startWorkers(state, platform);
    ASSERT_TRUE(DiscoverDevice(state.deviceLink, mouse, [](const DeviceChange&) {}));
    mouse.pressButton(hwButtonId[consumerSlot]);
    ASSERT_TRUE(state.handOver.waitForFinishedPresses(1, Clock::now() + patience));
    ASSERT_EQ(mouse.reports().size(), 1u);
    EXPECT_EQ(describe(mouse.reports()[0].bytes), "C:00E2");
}

} // namespace
} // namespace orbo
