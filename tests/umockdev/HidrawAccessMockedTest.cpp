// The hidraw backend on a machine umockdev makes up: libudev's enumeration and monitor, the
// descriptor ioctls, feature sends, blocking reads and removal events all run for real; only the
// kernel's side is played by the test.

#include "config/ApplyProfile.h"
#include "config/SettingsReports.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/FeatureReport.h"
#include "device/InputEvent.h"
#include "device/Workers.h"
#include "platform/linux/HidrawAccess.h"
#include "tests/umockdev/MockedHidraw.h"
#include "tests/unit/config/ConfigFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using sim::SimulatedMouse;

constexpr auto patience = 20s; // a deadline only a broken backend reaches

// Device changes as the watcher thread delivers them.
class HeardChanges {
public:
    DeviceChangeHandler handler() {
        return [this](const DeviceChange& change) {
            {
                std::lock_guard lock(mutex_);
                changes_.push_back(change);
            }
            changed_.notify_all();
        };
    }
    std::vector<DeviceChange> waitFor(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, Clock::now() + patience, [&] { return changes_.size() >= n; });
        return changes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DeviceChange> changes_;
};

class MockedMachine : public ConfigFixture {
protected:
    test::MockedHidraw machine;
    linux_os::HidrawAccess hid;
};

TEST_F(MockedMachine, DiscoveryFindsWhatTheSimulatedMouseShows) {
    SimulatedMouse simulated;
    const auto found = hid.presentInterfaces();
    const auto expected = simulated.presentInterfaces();
    for (std::size_t index = 0; index < mostInterfacesExamined; ++index) {
        SCOPED_TRACE(index);
        const auto a = found->interfaceAt(index);
        const auto b = expected->interfaceAt(index);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (!a)
            continue;
        EXPECT_EQ(a->path, b->path);
        EXPECT_EQ(a->vendorId, b->vendorId);
        EXPECT_EQ(a->productId, b->productId);
        EXPECT_EQ(a->caps, b->caps);
    }

    DeviceLink link;
    ASSERT_TRUE(DiscoverDevice(link, hid, [](const DeviceChange&) {}));
    EXPECT_EQ(link.devicePath, SimulatedMouse::vendorPath);
    EXPECT_NE(link.readHandle, noHidHandle);
    EXPECT_NE(link.writeHandle, noHidHandle);
    EXPECT_EQ(link.readCaps.inputReportLength, 8);
    EXPECT_EQ(link.writeCaps.featureReportLength, 8);
}

// The oracle is the same Apply against the simulated mouse, which logs what it receives.
TEST_F(MockedMachine, ApplySendsItsReportsToTheVendorNodeByteForByte) {
    loadBuiltInDefaults(state.profile);
    state.profile.dpiLevel = 3;
    state.profile.buttonFunction[2] = 6;
    state.profile.fireInterval = 300;
    state.currentConfig = 2;

    SimulatedMouse simulated;
    AppState simulatedState;
    simulatedState.paths = state.paths;
    simulatedState.profile = state.profile;
    simulatedState.currentConfig = state.currentConfig.load();
    ASSERT_TRUE(DiscoverDevice(simulatedState.deviceLink, simulated, {}));
    applyProfile(simulatedState, files, settings, repaint, nullptr);
    std::vector<Bytes> expected;
    for (const auto& report : simulated.reports())
        expected.push_back(report.bytes);
    ASSERT_EQ(expected.size(), kSettingsReportCount);

    ASSERT_TRUE(DiscoverDevice(state.deviceLink, hid, {}));
    applyProfile(state, files, settings, repaint, nullptr);
    EXPECT_EQ(machine.features(SimulatedMouse::vendorPath), expected);
    EXPECT_TRUE(machine.features(SimulatedMouse::pointerPath).empty());
    EXPECT_TRUE(machine.features(SimulatedMouse::keyboardPath).empty());
}

// Press, release and press again of a button with a consumer function, written to the node: the
// listener reads each report whole, and the player sends the key once per press.
TEST_F(MockedMachine, InputReportsWrittenToTheNodeReachTheListener) {
    constexpr int slot = 1;
    state.profile.buttonFunction[slot] = 24; // Volume Increment
    platform.hid = hid;
    ASSERT_TRUE(DiscoverDevice(state.deviceLink, hid, {}));
    auto workers = startWorkers(state, platform);
    const auto code = static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId[slot]);
    const auto send = [&](std::uint8_t buttonState) {
        return machine.sendInput(SimulatedMouse::vendorPath,
                                 {INPUT_REPORT_ID, code, buttonState, 0, 0, 0, 0, 0});
    };
    // A press that comes while the player still deals with the one before is not taken.
    ASSERT_TRUE(send(1));
    ASSERT_TRUE(state.handOver.waitForFinishedPresses(1, Clock::now() + patience));
    ASSERT_TRUE(send(INPUT_STATE_RELEASED));
    ASSERT_TRUE(send(1));
    ASSERT_TRUE(state.handOver.waitForFinishedPresses(2, Clock::now() + patience));
    workers.reset(); // the listener's blocked read ends when its node is closed

    const auto sent = machine.features(SimulatedMouse::vendorPath);
    ASSERT_EQ(sent.size(), 2u);
    for (const Bytes& report : sent)
        EXPECT_EQ(Bytes(report.begin(), report.begin() + 4),
                  (Bytes{FEATURE_REPORT_ID, CMD_CONSUMER, 0x00, 0xE9}));
}

// The kernel sends one removal per node; the one of the linked node ends the link, and nothing
// is sent to the mouse on the way.
TEST_F(MockedMachine, ARemovalEventEndsTheLinkWithoutTheExitReport) {
    HeardChanges heard;
    DeviceLink link;
    ASSERT_TRUE(DiscoverDevice(link, hid, heard.handler()));
    machine.announceRemoval(SimulatedMouse::pointerPath);
    machine.announceRemoval(SimulatedMouse::vendorPath);
    const auto changes = heard.waitFor(2);
    ASSERT_EQ(changes.size(), 2u);
    std::vector<bool> ends;
    for (const DeviceChange& change : changes) {
        EXPECT_EQ(change.kind, DeviceChangeKind::Removal);
        ends.push_back(HandleDeviceChange(link, change));
    }
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    EXPECT_FALSE(link.devicePresent);
    EXPECT_TRUE(machine.features(SimulatedMouse::vendorPath).empty());
}

// The window that registered the handler goes away while a removal is being delivered: replacing
// the handler must wait until that call has returned.
TEST_F(MockedMachine, ReplacingTheHandlerWaitsForTheCallInProgress) {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool replacing = false;
    bool replaced = false;
    bool replacedDuringCall = false;
    bool done = false;
    hid.watchDeviceChanges([&](const DeviceChange&) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait_until(lock, Clock::now() + patience, [&] { return replacing; });
        // Long enough for an unguarded replacement to return meanwhile.
        changed.wait_until(lock, Clock::now() + 200ms, [&] { return replaced; });
        replacedDuringCall = replaced;
        done = true;
        changed.notify_all();
    });
    machine.announceRemoval(SimulatedMouse::vendorPath);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_until(lock, Clock::now() + patience, [&] { return entered; }));
        replacing = true;
    }
    changed.notify_all();
    hid.watchDeviceChanges({});
    std::unique_lock lock(mutex);
    replaced = true;
    changed.notify_all();
    ASSERT_TRUE(changed.wait_until(lock, Clock::now() + patience, [&] { return done; }));
    EXPECT_FALSE(replacedDuringCall);
}

} // namespace
} // namespace orbo
