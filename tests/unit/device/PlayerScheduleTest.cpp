// The player's timing on a clock of the test's own: every wait ends exactly at its deadline,
// except the one the test stalls, as a thread woken late would.

#include "app/AppState.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/FunctionPlayer.h"
#include "device/InputEvent.h"
#include "device/PlayerClock.h"
#include "platform/Platform.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

class StallingClock : public PlayerClock {
public:
    StallingClock(int stalledWait, Millis stall) : stalledWait_(stalledWait), stall_(stall) {}

    TimePoint now() const override { return now_; }
    bool sleepUntil(HandOver&, TimePoint deadline) override {
        now_ = std::max(now_, deadline);
        if (++waits_ == stalledWait_)
            now_ += stall_;
        return true;
    }
    Millis sinceStart() const {
        return std::chrono::duration_cast<Millis>(now_ - TimePoint());
    }

private:
    const int stalledWait_; // 1 is the wait after the first event
    const Millis stall_;
    int waits_ = 0;
    TimePoint now_;
};

// Notes the player clock's time of every report it receives.
class ClockedMouse : public sim::SimulatedMouse {
public:
    explicit ClockedMouse(const StallingClock& clock) : clock_(clock) {}
    bool sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) override {
        sent_.push_back(clock_.sinceStart().count());
        return SimulatedMouse::sendFeatureReport(handle, report);
    }
    const std::vector<long>& sent() const { return sent_; }

private:
    const StallingClock& clock_;
    std::vector<long> sent_; // the player's thread only, read after it finished
};

struct StallCase {
    const char* name;
    int stalledWait;
    std::vector<long> sentAt; // ms from the first report
};

// A down (30 ms), A up (15), B down (0, so 15), B up (100), then ReleaseAll's two reports 10 ms
// apart after a first wait of 10 ms. On time they go out at 0, 30, 45, 60, 170, 180.
TEST(PlayerSchedule, AfterAStallEveryEventKeepsItsOwnDelayFromTheOneBefore) {
    const StallCase cases[] = {
        {"no stall", 0, {0, 30, 45, 60, 170, 180}},
        {"stall after the first event", 1, {0, 80, 95, 110, 220, 230}},
        // The up of B would follow its down at once if the schedule tried to catch up.
        {"stall after the third event", 3, {0, 30, 45, 110, 220, 230}},
        {"stall inside ReleaseAll", 5, {0, 30, 45, 60, 220, 230}},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        StallingClock clock(c.stalledWait, 50ms);
        ClockedMouse mouse(clock);
        Platform platform;
        platform.hid = &mouse;
        AppState state;
        state.profile.buttonFunction[0] = firstUserMacroFunction;
        const MacroRecord macro = test::recordWith(
            MacroModeOnce, 0,
            {{4, ActionDown, 30}, {4, ActionUp, 15}, {5, ActionDown, 0}, {5, ActionUp, 100}});
        state.macroSet.load(std::span<const MacroRecord>(&macro, 1));
        ASSERT_TRUE(DiscoverDevice(state.deviceLink, mouse, [](const DeviceChange&) {}));

        FunctionPlayer player(state, platform, clock);
        std::thread playing([&] { player.run(); });
        state.handOver.offerPress(
            {static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId[0]), 1});
        const bool finished = state.handOver.waitForFinishedPresses(
            1, std::chrono::steady_clock::now() + 20s);
        state.handOver.close();
        playing.join();
        ASSERT_TRUE(finished);
        EXPECT_EQ(mouse.sent(), c.sentAt);
    }
}

} // namespace
} // namespace orbo
