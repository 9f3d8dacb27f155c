#include "platform/sim/SimulationInput.h"

#include "config/Profile.h"
#include "device/FeatureReport.h"
#include "device/InputEvent.h"
#include "platform/sim/SimulatedMouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace orbo::sim {
namespace {

using Kind = SimInputCommand::Kind;

// A line has three outcomes: a command, nothing at all (blank or a # comment, without an error),
// or no command and an error text.
TEST(SimulationInput, ReadsCommandsAndSaysWhyALineIsNot) {
    struct Case {
        const char* line;
        std::optional<Kind> kind;
        int value;
        bool error;
    };
    // Spaces, tabs and a trailing carriage return are skipped, command words are case-sensitive,
    // and a number must fill its whole word, so "4x" is refused.
    for (const Case& c : {
             Case{"press 4", Kind::Press, 4, false},
             Case{"  release\t8 \r", Kind::Release, 8, false},
             Case{"dpi 5", Kind::Dpi, 5, false},
             Case{"unplug", Kind::Unplug, 0, false},
             Case{"", std::nullopt, 0, false},
             Case{"   ", std::nullopt, 0, false},
             Case{"# press 4", std::nullopt, 0, false},
             Case{"press", std::nullopt, 0, true},
             Case{"press 16", std::nullopt, 0, true}, // 0xF0 + 16 does not fit the code byte
             Case{"press -1", std::nullopt, 0, true},
             Case{"press 4x", std::nullopt, 0, true},
             Case{"dpi 6", std::nullopt, 0, true},
             Case{"unplug now", std::nullopt, 0, true},
             Case{"PRESS 4", std::nullopt, 0, true},
             Case{"click 1", std::nullopt, 0, true},
         }) {
        const ParsedSimInput parsed = parseSimInputLine(c.line);
        EXPECT_EQ(parsed.command.has_value(), c.kind.has_value()) << c.line;
        // The check above does not stop the test on a mismatch, so both optionals are tested
        // before they are dereferenced.
        if (parsed.command && c.kind) {
            EXPECT_EQ(parsed.command->kind, *c.kind) << c.line;
            EXPECT_EQ(parsed.command->value, c.value) << c.line;
        }
        EXPECT_EQ(!parsed.error.empty(), c.error) << c.line;
    }
}

TEST(SimulationInput, LogLinesAreMillisecondsThenUpperCaseHex) {
    const std::vector<std::uint8_t> bytes{0x07, 0x20, 0x00, 0xAB};
    // The time is not padded, each byte takes two digits, and an empty report leaves no trailing
    // space.
    EXPECT_EQ(reportLogLine(std::chrono::milliseconds(1234), bytes), "1234 07 20 00 AB");
    EXPECT_EQ(reportLogLine(std::chrono::milliseconds(0), {}), "0");
}

TEST(SimulationInput, TheObserverSeesEveryAcceptedReportInOrder) {
    SimulatedMouse mouse;
    std::vector<std::vector<std::uint8_t>> seen;
    // Copies the bytes, so the final comparison does not depend on how long the report lives.
    mouse.setReportObserver([&](const LoggedReport& report) { seen.push_back(report.bytes); });
    const HidHandle handle = mouse.openForWriting(SimulatedMouse::vendorPath);
    const std::vector<std::uint8_t> first{FEATURE_REPORT_ID, CMD_WHEEL, 1, 0};
    const std::vector<std::uint8_t> second{FEATURE_REPORT_ID, CMD_DRIVER_EXIT, 0, 0};
    ASSERT_TRUE(mouse.sendFeatureReport(handle, first));
    mouse.setSendsFail(true);
    EXPECT_FALSE(mouse.sendFeatureReport(handle, first)); // refused: not seen
    mouse.setSendsFail(false);
    ASSERT_TRUE(mouse.sendFeatureReport(handle, second));
    EXPECT_EQ(seen, (std::vector<std::vector<std::uint8_t>>{first, second}));
}

// The report log's observer reads the mouse; a send must not wait on itself. A send that hangs
// is left behind with its mouse, so the test fails instead of hanging.
TEST(SimulationInput, AnObserverThatReadsTheMouseDoesNotHoldUpTheSend) {
    auto mouse = std::make_unique<SimulatedMouse>();
    std::vector<std::size_t> logged;
    std::vector<std::uint8_t> wheel;
    mouse->setReportObserver([&](const LoggedReport&) {
        logged.push_back(mouse->reports().size());
        wheel.push_back(mouse->firmware().wheelStatus);
    });
    const HidHandle handle = mouse->openForWriting(SimulatedMouse::vendorPath);
    std::promise<void> sent;
    auto done = sent.get_future();
    std::thread sender([&] {
        mouse->sendFeatureReport(handle,
                                 std::vector<std::uint8_t>{FEATURE_REPORT_ID, CMD_WHEEL, 1, 0});
        mouse->sendFeatureReport(handle,
                                 std::vector<std::uint8_t>{FEATURE_REPORT_ID, CMD_WHEEL, 0, 0});
        sent.set_value();
    });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        sender.detach();
        mouse.release();
        FAIL() << "a send waits for its own observer";
    }
    sender.join();
    EXPECT_EQ(logged, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(wheel, (std::vector<std::uint8_t>{1, 0}));
}

// "dpi LEVEL" comes from the button the firmware was told changes the DPI level.
TEST(SimulationInput, DpiComesFromTheButtonMappedToChangeIt) {
    SimulatedMouse mouse;
    std::string error;
    EXPECT_FALSE(playSimInput(mouse, {Kind::Dpi, 2}, error)) << "no button mapped yet";
    EXPECT_FALSE(error.empty());

    const HidHandle handle = mouse.openForWriting(SimulatedMouse::vendorPath);
    // Hardware button 8 gets the device function of ButtonFunction 15, a DPI button.
    const std::uint8_t dpiFunction = buttonFunctionInfo(15).deviceFunction;
    // After the ID and the command come the hardware button and its device function. This is how
    // the mouse learns which button a dpi command has to report.
    ASSERT_TRUE(mouse.sendFeatureReport(
        handle, std::vector<std::uint8_t>{FEATURE_REPORT_ID, CMD_BUTTON_MAP, 8, dpiFunction}));
    ASSERT_TRUE(playSimInput(mouse, {Kind::Dpi, 2}, error)) << error;

    // The command was played before this handle was opened, so the test also relies on the mouse
    // keeping the report until it is read.
    const HidHandle reader = mouse.openForReading(SimulatedMouse::vendorPath);
    std::uint8_t report[64]{};
    ASSERT_GT(mouse.readInputReport(reader, report), 2);
    EXPECT_EQ(report[0], INPUT_REPORT_ID);
    // The code byte is the base plus the hardware button mapped above; the level asked for follows
    // in the next byte.
    EXPECT_EQ(report[1], INPUT_BUTTON_CODE_BASE + 8);
    EXPECT_EQ(report[2], 2);
}

// Waits until `condition` holds or ten seconds passed; whether it held.
template <typename Condition> bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A feed from outside faster than the program reads is held back once the mouse holds as many
// reports as a reader may be behind by: the queue, and the memory it takes, stay bounded, and
// every command still arrives, in order, as the reader catches up.
TEST(SimulationInput, AFeedWaitsWhileTheMouseIsBehind) {
    SimulatedMouse mouse;
    const HidHandle reader = mouse.openForReading(SimulatedMouse::vendorPath);
    constexpr int bound = static_cast<int>(SimulatedMouse::inputQueueBound);
    constexpr int fed = bound + 40;
    std::atomic<int> played{0};
    std::thread feed([&] {
        std::string error;
        for (int i = 0; i < fed; ++i) {
            playSimInput(mouse, {i % 2 == 0 ? Kind::Press : Kind::Release, i % 16}, error);
            ++played;
        }
    });
    ASSERT_TRUE(waitFor([&] { return mouse.feedWaiting() || played == fed; }));
    EXPECT_EQ(played, bound) << "the feed ran ahead of the reader";
    for (int read = 0; read < fed; ++read) {
        std::uint8_t report[64]{};
        ASSERT_GT(mouse.readInputReport(reader, report), 2);
        EXPECT_EQ(report[1], INPUT_BUTTON_CODE_BASE + read % 16);
        EXPECT_EQ(report[2], read % 2 == 0 ? 1 : INPUT_STATE_RELEASED);
    }
    feed.join();
}

// A feed waiting for a reader that is gone is let go when the feed ends or the mouse is unplugged;
// an unplug never waits for room.
TEST(SimulationInput, AWaitingFeedIsLetGo) {
    for (const bool byUnplug : {false, true}) {
        SCOPED_TRACE(byUnplug ? "unplugged" : "feed ended");
        SimulatedMouse mouse;
        std::string error;
        for (std::size_t i = 0; i < SimulatedMouse::inputQueueBound; ++i)
            ASSERT_TRUE(playSimInput(mouse, {Kind::Press, 1}, error));
        std::thread feed([&] {
            std::string ignored;
            playSimInput(mouse, {Kind::Press, 1}, ignored);
        });
        if (byUnplug)
            EXPECT_TRUE(playSimInput(mouse, {Kind::Unplug, 0}, error));
        else
            mouse.endInputWaits();
        feed.join();
    }
}

} // namespace
} // namespace orbo::sim
