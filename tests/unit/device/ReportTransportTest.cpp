/*
 * Drives the sending and reading functions against a simulated mouse, then checks the bytes it
 * logged, the firmware state it decoded and the state kept in the link. A link must pass
 * DiscoverDevice before anything is sent or read through it. Key slots, button mask and report
 * bytes outlast a single send, so the order of sends within a test decides the bytes expected.
 * Input runs the other way, from events raised on the mouse to ReadInputEvent. Two tests add a
 * second thread, one to wait in a read and one to compete for the link.
 */
#include "device/ReportTransport.h"
#include "device/DeviceLink.h"
#include "platform/sim/Descriptors.h"
#include "platform/sim/SimulatedMouse.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace orbo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using sim::SimulatedMouse;

// Seven distinct key codes, one more than the six slots of a key report, so a case can overflow
// them.
constexpr std::uint8_t A = 0x04, B = 0x05, C = 0x06, D = 0x07, E = 0x08, F = 0x09, G = 0x0A;

class LinkedMouse : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an undiscovered
    // link.
    void SetUp() override { ASSERT_TRUE(DiscoverDevice(link, hid, {})); }

    Bytes last() const {
        const auto log = hid.reports();
        return log.empty() ? Bytes{} : log.back().bytes;
    }

    // Declared before link and therefore destroyed after it.
    SimulatedMouse hid;
    DeviceLink link;
};

TEST_F(LinkedMouse, KeyEventsFillAndShiftTheSixSlots) {
    const struct {
        const char* name;
        // Code and action: 1 presses, 2 releases, 3 is neither.
        std::vector<std::pair<std::uint8_t, std::uint8_t>> events;
        Bytes report; // all eight bytes of the last report
    } cases[] = {
        {"seventh key is dropped",
         {{A, 1}, {B, 1}, {C, 1}, {D, 1}, {E, 1}, {F, 1}, {G, 1}},
         {7, 0x15, A, B, C, D, E, F}},
        {"up of the middle key shifts the rest down",
         {{A, 1}, {B, 1}, {C, 1}, {B, 2}},
         {7, 0x15, A, C, 0, 0, 0, 0}},
        {"up of a key not held clears the sixth",
         {{A, 1}, {B, 1}, {C, 1}, {D, 1}, {E, 1}, {F, 1}, {G, 2}},
         {7, 0x15, A, B, C, D, E, 0}},
        {"a key already held is held again", {{A, 1}, {A, 1}}, {7, 0x15, A, A, 0, 0, 0, 0}},
        {"modifiers take slots like any key", {{0xE1, 1}, {A, 1}}, {7, 0x15, 0xE1, A, 0, 0, 0, 0}},
        {"another action only resends", {{A, 1}, {B, 3}}, {7, 0x15, A, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The link is shared by all rows; without this, keys left down by one row would fill slots
        // in the next.
        link.keyReportSlots.fill(0);
        for (const auto& [code, action] : c.events)
            SendKeyOrButton(link, code, action);
        EXPECT_EQ(last(), c.report);
    }
}

// A cleared bit means pressed: left clears bit 0 (0xFF to 0xFE), middle clears bit 2 (0xFA), and
// left up sets bit 0 again (0xFB).
TEST_F(LinkedMouse, ButtonEventsClearAndSetMaskBits) {
    SendKeyOrButton(link, MouseLeft, ActionDown);
    EXPECT_EQ(last()[3], 0xFE);
    SendKeyOrButton(link, MouseMiddle, ActionDown);
    EXPECT_EQ(last()[3], 0xFA);
    SendKeyOrButton(link, 243, ActionDown); // no button of ours: mask as it was
    EXPECT_EQ(last()[1], CMD_MOUSE_BUTTONS);
    EXPECT_EQ(last()[3], 0xFA);
    SendKeyOrButton(link, MouseLeft, ActionUp);
    EXPECT_EQ(last()[3], 0xFB);

    // With a key held as well as the middle button, both release reports have something to undo.
    SendKeyOrButton(link, A, ActionDown);
    const auto before = hid.reports().size();
    // Notes how many release reports were out at each wait; {0, 1} means wait, buttons, wait,
    // keys.
    std::vector<std::size_t> waitsAfterReports;
    ReleaseAll(link, [&](std::chrono::milliseconds wait) {
        EXPECT_EQ(wait, std::chrono::milliseconds(10));
        waitsAfterReports.push_back(hid.reports().size() - before);
    });
    EXPECT_EQ(waitsAfterReports, (std::vector<std::size_t>{0, 1})); // a wait before each release
    const auto log = hid.reports();
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before].bytes[1], CMD_MOUSE_BUTTONS);
    EXPECT_EQ(log[before].bytes[3], 0xFF);
    EXPECT_EQ(log[before + 1].bytes, (Bytes{7, 0x15, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hid.firmware().mouseButtonMask, 0xFF);
}

TEST_F(LinkedMouse, BytesACommandDoesNotWriteCarryOverFromTheReportBefore) {
    // Six held keys fill bytes 2 to 7, so a byte that a later command leaves alone still shows its
    // key code. The button report replaces only B, in byte 3; the consumer reports put their usage
    // in bytes 2 and 3, high byte first, as 0x0223 gives 02 23.
    for (std::uint8_t key : {A, B, C, D, E, F})
        SendKeyOrButton(link, key, ActionDown);
    SendKeyOrButton(link, MouseRight, ActionDown);
    EXPECT_EQ(last(), (Bytes{7, 0x16, A, 0xFD, C, D, E, F}));
    SendConsumer(link, 24);
    EXPECT_EQ(last(), (Bytes{7, 0x17, 0x00, 0xE9, C, D, E, F}));
    SendConsumer(link, 21);
    EXPECT_EQ(last(), (Bytes{7, 0x17, 0x02, 0x23, C, D, E, F}));
    SendDriverExit(link);
    EXPECT_EQ(last(), (Bytes{7, 0x20, 0, 0, C, D, E, F}));
    EXPECT_TRUE(hid.firmware().driverExited);
}

// 20 and 31 lie just outside the range on either side and give 0, which stands for no usage.
TEST(ConsumerUsage, CoversFunctions21To30Only) {
    EXPECT_EQ(ConsumerUsageOfFunction(21), 0x0223);
    EXPECT_EQ(ConsumerUsageOfFunction(24), 0x00E9);
    EXPECT_EQ(ConsumerUsageOfFunction(30), 0x0192);
    EXPECT_EQ(ConsumerUsageOfFunction(20), 0);
    EXPECT_EQ(ConsumerUsageOfFunction(31), 0);
}

// Slots and mask change even when the send fails, so the next report that gets through carries the
// missed change: B's report also holds A.
TEST_F(LinkedMouse, FailedSendsKeepTheStateTheyChanged) {
    hid.setSendsFail(true);
    SendKeyOrButton(link, A, ActionDown);
    SendKeyOrButton(link, MouseLeft, ActionDown);
    EXPECT_TRUE(hid.reports().empty());
    hid.setSendsFail(false);
    SendKeyOrButton(link, B, ActionDown);
    EXPECT_EQ(last(), (Bytes{7, 0x15, A, B, 0, 0, 0, 0}));
    EXPECT_EQ(link.mouseButtonMask, 0xFE);
}

TEST_F(LinkedMouse, TheFirmwareDecodesSettingsReports) {
    const Bytes reports[] = {
        {7, 0x10, 0x08, 0x0B},       {7, 0x11, 0x01, 0x00}, {7, 0x13, 0x7F, 0x92},
        {7, 0x09, 0x41, 0x59, 0x3F}, {7, 0x14, 0x2F, 0xF0}, {7, 0x12, 0x00, 0x06, 0, 0},
    };
    // Copies only the bytes a row lists; the rest of the report keeps what the previous one left
    // there. The firmware is read once after all six, so no report may disturb what another one
    // set.
    for (const auto& report : reports)
        SendFeatureReport(
            link, [&](auto bytes) { std::copy(report.begin(), report.end(), bytes.begin()); });
    const auto fw = hid.firmware();
    EXPECT_EQ(fw.buttonFunctions[8], 0x0B);
    EXPECT_EQ(fw.wheelStatus, 1);
    EXPECT_EQ(fw.ledColourMask, 0x7F);
    EXPECT_EQ(fw.ledModeByte, 0x92);
    EXPECT_EQ(fw.activeDpiLevel, 1);
    EXPECT_EQ(fw.dpiEnableMask, 0x3F);
    EXPECT_EQ(fw.dpiLevels[1].stepCode, 5);
    EXPECT_EQ(fw.dpiLevels[1].green, 15);
    EXPECT_EQ(fw.dpiLevels[1].red, 15);
    EXPECT_EQ(fw.dpiLevels[1].blue, 0);
    EXPECT_EQ(fw.fireUnits, 6);
}

TEST_F(LinkedMouse, InputReportsAreReadAtTheReadLength) {
    // All three events are raised before the first read, so the reads must return them in order,
    // one per call.
    hid.pressButton(3);
    hid.changeDpi(6, 4);
    hid.releaseButton(3);
    InputEvent event;
    const struct {
        std::uint8_t code;
        std::uint8_t state;
    } expected[] = {{0xF3, 1}, {0xF6, 4}, {0xF3, INPUT_STATE_RELEASED}};
    for (const auto& e : expected) {
        ASSERT_EQ(ReadInputEvent(link, event), 8);
        EXPECT_EQ(event.reportId(), INPUT_REPORT_ID);
        EXPECT_EQ(event.code(), e.code);
        EXPECT_EQ(event.state(), e.state);
    }
    // event still holds the last one read, the release of button 3, whose code is 0xF0 + 3.
    EXPECT_TRUE(event.isButton());
    EXPECT_EQ(event.hwButtonId(), 3);
    EXPECT_TRUE(event.released());
}

TEST_F(LinkedMouse, ABlockedReadEndsOnUnplugOrClose) {
    for (const bool unplug : {false, true}) {
        SCOPED_TRACE(unplug ? "unplug" : "close");
        SimulatedMouse mouse;
        DeviceLink linked;
        ASSERT_TRUE(DiscoverDevice(linked, mouse, {}));
        // Starts at a value other than -1, so the result checked below can only come from the
        // read.
        int result = 0;
        std::thread reader([&] {
            InputEvent event;
            result = ReadInputEvent(linked, event);
        });
        // Nothing waits for the reader to have entered its read, so the unplug or close may come
        // first; the read must end with -1 in both orders.
        if (unplug)
            mouse.unplug();
        else
            mouse.close(linked.readHandle);
        reader.join();
        EXPECT_EQ(result, -1);
    }
}

// A device that declares reports longer than the 256-byte buffers gets the buffers' length.
TEST(ReportTransport, LongerDeclaredReportsAreCutToTheBuffer) {
    // The report count 0x96, 0x2B, 0x01 is little-endian: 0x012B = 299 fields of 8 bits.
    const std::vector<std::uint8_t> huge{
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x06,
        0x75, 0x08, 0x96, 0x2B, 0x01, 0x81, 0x02, 0xC0, // input report 6: 299 bytes + ID
        0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x07,
        0x75, 0x08, 0x96, 0x2B, 0x01, 0xB1, 0x02, 0xC0, // feature report 7: 299 bytes + ID
    };
    SimulatedMouse hid({{"/dev/hidraw4", mouseVendorId, mouseProductIdFirst, huge}});
    DeviceLink link;
    ASSERT_TRUE(DiscoverDevice(link, hid, {}));
    // The link keeps the declared length, 299 + 1; the cut shows only in the size of what is sent
    // and read.
    EXPECT_EQ(link.writeCaps.featureReportLength, 300);
    SendConsumer(link, 28);
    ASSERT_EQ(hid.reports().size(), 1u);
    EXPECT_EQ(hid.reports()[0].bytes.size(), reportBufferSize);

    hid.pressButton(1);
    InputEvent event;
    EXPECT_EQ(ReadInputEvent(link, event), static_cast<int>(reportBufferSize));
}

// The UI thread sends whole settings reports while the player presses and releases a key: each
// logged report must be one sender's bytes only.
TEST_F(LinkedMouse, TwoSendersNeverMixTheirBytes) {
    constexpr int rounds = 2000;
    std::thread player([&] {
        for (int i = 0; i < rounds; ++i)
            SendKeyOrButton(link, A, i % 2 == 0 ? ActionDown : ActionUp);
    });
    for (int i = 0; i < rounds; ++i) {
        // Values run from 0x80 to 0xBF and so never equal A or 0, the bytes a key report may hold
        // here. A byte from the other sender therefore stands out in either kind of report.
        const auto value = static_cast<std::uint8_t>(0x80 | (i & 0x3F));
        SendFeatureReport(link, [&](auto bytes) {
            bytes[0] = FEATURE_REPORT_ID;
            bytes[1] = CMD_FIRE_TIME;
            std::fill(bytes.begin() + 2, bytes.begin() + 8, value);
        });
    }
    player.join();
    // One report per round from each sender, 4000 in all; a lost one fails here after ten seconds.
    ASSERT_TRUE(hid.waitForReports(2 * rounds,
                                   std::chrono::steady_clock::now() + std::chrono::seconds(10)));
    for (const auto& report : hid.reports()) {
        ASSERT_EQ(report.bytes.size(), 8u);
        // All six payload bytes were filled with one value, so a differing byte came from the
        // player or from another round.
        if (report.bytes[1] == CMD_FIRE_TIME) {
            EXPECT_TRUE(std::all_of(report.bytes.begin() + 3, report.bytes.end(),
                                    [&](auto b) { return b == report.bytes[2]; }));
        } else {
            ASSERT_EQ(report.bytes[1], CMD_KEYBOARD);
            EXPECT_TRUE(report.bytes[2] == A || report.bytes[2] == 0);
            EXPECT_TRUE(std::all_of(report.bytes.begin() + 3, report.bytes.end(),
                                    [](auto b) { return b == 0; }));
        }
    }
}

} // namespace
} // namespace orbo
