// The player's timing on a clock of the test's own: every wait ends a fixed lateness after its
// deadline, as a thread's wake-up does, and the one the test stalls ends later still.

#include "app/AppState.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/FunctionPlayer.h"
#include "device/InputEvent.h"
#include "platform/sim/QuietPlatform.h"
#include "tests/unit/device/StallingClock.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;
using Micros = std::chrono::microseconds;
using test::ClockedMouse;
using test::StallingClock;

// The times of the reports of one press of a button that plays the macro once.
std::vector<Micros> playedOnce(const MacroRecord& macro, StallingClock& clock) {
    ClockedMouse mouse(clock);
    sim::QuietPlatform platform;
    platform.hid = mouse;
    AppState state;
    state.profile.buttonFunction[0] = firstUserMacroFunction;
    state.macroSet.load(std::span<const MacroRecord>(&macro, 1));
    EXPECT_TRUE(DiscoverDevice(state.deviceLink, mouse, [](const DeviceChange&) {}));

    FunctionPlayer player(state, platform, clock);
    std::thread playing([&] { player.run(); });
    state.handOver.offerPress(
        {static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId[0]), 1});
    const bool finished =
        state.handOver.waitForFinishedPresses(1, std::chrono::steady_clock::now() + 20s);
    state.handOver.close();
    playing.join();
    EXPECT_TRUE(finished);
    return mouse.sent();
}

struct StallCase {
    const char* name;
    int stalledWait;
    std::vector<Micros> sentAt; // from the first report
};

// A down (30 ms), A up (15), B down (0, so 15), B up (100), then ReleaseAll's two reports 10 ms
// apart after a first wait of 10 ms. On time they go out at 0, 30, 45, 60, 170, 180.
TEST(PlayerSchedule, AfterAStallEveryEventKeepsItsOwnDelayFromTheOneBefore) {
    const StallCase cases[] = {
        {"no stall", 0, {0ms, 30ms, 45ms, 60ms, 170ms, 180ms}},
        {"stall after the first event", 1, {0ms, 80ms, 95ms, 110ms, 220ms, 230ms}},
        // The up of B would follow its down at once if the schedule tried to catch up.
        {"stall after the third event", 3, {0ms, 30ms, 45ms, 110ms, 220ms, 230ms}},
        {"stall inside ReleaseAll", 5, {0ms, 30ms, 45ms, 60ms, 220ms, 230ms}},
    };
    const MacroRecord macro = test::recordWith(
        MacroModeOnce, 0,
        {{4, ActionDown, 30}, {4, ActionUp, 15}, {5, ActionDown, 0}, {5, ActionUp, 100}});
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        StallingClock clock(c.stalledWait, 50ms);
        EXPECT_EQ(playedOnce(macro, clock), c.sentAt);
    }
}

// 200 events 15 ms apart, then ReleaseAll's two reports: report k is due k * 15 ms after the
// first (the last event's wait included before the releases' 10 ms each).
TEST(PlayerSchedule, WakeUpLatenessBelowTheToleranceNeverAddsUpAndAStallOnlyShiftsTheRest) {
    constexpr int events = 200;
    constexpr Millis delay = 15ms;
    const auto due = [&](int k) -> Micros {
        return k < events ? k * delay : events * delay + (k - events + 1) * 10ms;
    };
    const auto gapDue = [&](int k) -> Micros { return due(k) - due(k - 1); };
    MacroRecord macro;
    for (int k = 0; k < events; ++k) {
        macro.events[k] = {4, k % 2 == 0 ? ActionDown : ActionUp};
        macro.delays[k].set(static_cast<std::uint16_t>(delay.count()));
    }
    macro.eventCount = events;

    struct Case {
        const char* name;
        Micros lateness;
        int stalledWait; // 0 for none
        Micros stall;
        // The report after the stalled wait (ReleaseAll's first follows two waits).
        int lateReport;
    };
    const Case cases[] = {
        {"every wake-up 900 µs late", 900us, 0, 0us, 0},
        {"and one stalled 50 ms mid-macro", 900us, 100, 50ms, 100},
        {"a wake-up just past the tolerance", 0us, 50, stallTolerance + 100us, 50},
        {"a stall before the first release", 900us, events + 1, 50ms, events},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StallingClock clock(c.stalledWait, c.stall, c.lateness);
        const std::vector<Micros> sent = playedOnce(macro, clock);
        ASSERT_EQ(sent.size(), std::size_t{events + 2});
        // Before the stall every report keeps the absolute schedule; from the stalled one on,
        // the schedule starts again there.
        const int anchor = c.lateReport;
        EXPECT_EQ(sent[anchor], due(anchor) + (anchor > 0 ? c.lateness + c.stall : 0us));
        for (int k = 1; k < events + 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(sent[k] - sent[k - 1], gapDue(k) - stallTolerance);
            if (k < anchor) {
                EXPECT_EQ(sent[k], due(k) + c.lateness);
            } else if (k > anchor) {
                EXPECT_EQ(sent[k], sent[anchor] + due(k) - due(anchor) + c.lateness);
            }
        }
    }
}

} // namespace
} // namespace orbo
