// The recorder's key filter on a clock the test moves, with a keyboard capture that counts.

#include "macros/MacroRecorder.h"
#include "macros/MacroName.h"
#include "tests/doubles/CountingCapture.h"
#include "tests/doubles/RecordingListControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbo {
namespace {

using Events = std::vector<MacroEvent>;
using Lines = std::vector<std::string>;

// A clock that stands still until a test writes now, so each expected delay is an exact sum of the
// waits and never depends on how fast the test runs.
struct FakeClock : TimeOfDayClock {
    std::uint32_t now = 1'000;
    std::uint32_t millisecondsSinceMidnightUtc() const override { return now; }
};

// A key message after `wait` milliseconds.
struct Key {
    // The messages and vk values go straight to filterKey. The wait is added to the clock before
    // the message is sent, so it ends up as the delay of the event recorded before this one.
    std::uint32_t message;
    std::uint32_t vk;
    std::uint32_t wait = 0;
};

// These are Windows virtual-key codes, while the recorded events hold USB keyboard usages. That is
// why the tables below expect 4 for A, 5 for B, 225 for the left Shift and 229 for the right one.
constexpr std::uint32_t A = 65, B = 66, LSHIFT = 160, RSHIFT = 161;

// Owns everything the recorder works on and watches it from outside. The tests read recording,
// counters, list and capture directly to see what a call to the recorder changed.
struct RecorderFixture : ::testing::Test {
    MacroSet macros;
    EventListCounters counters;
    bool recording = false;
    FakeClock clock;
    sim::CountingCapture capture;
    sim::RecordingListBox list;
    sim::RecordingEditBox repeatBox;
    int refusals = 0;
    int repaints = 0;
    // Declared last because members are built in order and destroyed in reverse: the recorder is
    // handed the members above, so they must exist before it and outlive it.
    MacroRecorder recorder{{macros, counters, recording, clock, &capture,
                            [this] {
                                // The page's controls are handed over through a function, and the
                                // repaint callback only counts, so tests compare counts instead of
                                // looking at a window.
                                return RecorderControls{&list, &repeatBox, [this] { ++repaints; }};
                            },
                            [this] { ++refusals; }}};

    // Recording needs existing slots: "one" is slot 0 and "two" is slot 1, the default slot that
    // recorded() reads.
    RecorderFixture() {
        macros.addMacro("one");
        macros.addMacro("two");
    }

    void press(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            // The clock gives the time of day, so it wraps at midnight just as the real one must.
            // It moves before the key is filtered, because the filter reads the time when the
            // message arrives.
            clock.now = (clock.now + key.wait) % MillisecondsPerDay;
            recorder.filterKey(key.message, key.vk);
        }
    }

    // Reads back only as many events as the stored eventCount says. The recorder stores that count
    // at the stop, so during a recording this returns an empty list.
    Events recorded(int slot = 1) {
        const MacroRecord r = macros.snapshot(slot);
        Events events;
        for (std::size_t k = 0; k < r.eventCount; ++k)
            events.push_back(macroEvent(r, k));
        return events;
    }
};

// Each row runs through a whole recording and compares code, action and delay. A delay belongs to
// the event before the wait. The last event has nothing after it and gets 30, unless it is the
// only event, which keeps 0.
TEST_F(RecorderFixture, KeyRulesOnTheClock) {
    struct Case {
        const char* name;
        std::uint32_t startTime;
        std::vector<Key> keys;
        Events events;
    };
    // In the first row the two repeated key-downs are dropped but their time is not: 30 + 30 + 40
    // gives the 100 ms after the Down. Two minutes are 120000 ms, more than the 16-bit delay field
    // holds, so 65535 is kept. Across midnight the clock goes from 50 ms before the end of the day
    // to 70 ms after it, and the delay is still 120.
    const std::vector<Case> cases{
        {"a held key records one Down",
         1'000,
         {{KEY_DOWN, A}, {KEY_DOWN, A, 30}, {KEY_DOWN, A, 30}, {KEY_UP, A, 40}},
         {{4, ActionDown, 100}, {4, ActionUp, 30}}},
        {"twice pressed A",
         1'000,
         {{KEY_DOWN, A}, {KEY_UP, A, 10}, {KEY_DOWN, A, 10}, {KEY_UP, A, 10}},
         {{4, ActionDown, 10}, {4, ActionUp, 10}, {4, ActionDown, 10}, {4, ActionUp, 30}}},
        {"A B up-A up-B",
         1'000,
         {{KEY_DOWN, A}, {KEY_DOWN, B, 5}, {KEY_UP, A, 5}, {KEY_UP, B, 5}},
         {{4, ActionDown, 5}, {5, ActionDown, 5}, {4, ActionUp, 5}, {5, ActionUp, 30}}},
        {"left and right Shift",
         1'000,
         {{KEY_DOWN, LSHIFT}, {KEY_DOWN, RSHIFT, 1}, {SYS_KEY_UP, RSHIFT, 1}, {KEY_UP, LSHIFT, 1}},
         {{225, ActionDown, 1}, {229, ActionDown, 1}, {229, ActionUp, 1}, {225, ActionUp, 30}}},
        {"a key held before the start",
         1'000,
         {{KEY_UP, A}, {KEY_DOWN, B, 7}},
         {{5, ActionDown, 0}}},
        {"120 ms apart",
         1'000,
         {{KEY_DOWN, A}, {KEY_UP, A, 120}},
         {{4, ActionDown, 120}, {4, ActionUp, 30}}},
        {"one event keeps 0", 1'000, {{KEY_DOWN, A}}, {{4, ActionDown, 0}}},
        {"two minutes",
         1'000,
         {{KEY_DOWN, A}, {KEY_UP, A, 120'000}},
         {{4, ActionDown, 65535}, {4, ActionUp, 30}}},
        {"across midnight",
         MillisecondsPerDay - 50,
         {{KEY_DOWN, A}, {KEY_UP, A, 120}},
         {{4, ActionDown, 120}, {4, ActionUp, 30}}},
        {"a tenth held key is not recorded, nor its release",
         1'000,
         {{KEY_DOWN, 49},
          {KEY_DOWN, 50},
          {KEY_DOWN, 51},
          {KEY_DOWN, 52},
          {KEY_DOWN, 53},
          {KEY_DOWN, 54},
          {KEY_DOWN, 55},
          {KEY_DOWN, 56},
          {KEY_DOWN, 57},
          {KEY_DOWN, 48},
          {KEY_UP, 48},
          {KEY_UP, 49}},
         {{30, ActionDown, 0},
          {31, ActionDown, 0},
          {32, ActionDown, 0},
          {33, ActionDown, 0},
          {34, ActionDown, 0},
          {35, ActionDown, 0},
          {36, ActionDown, 0},
          {37, ActionDown, 0},
          {38, ActionDown, 0},
          {30, ActionUp, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder of its own: the previous key message outlives a recording.
        MacroRecorder fresh{{macros, counters, recording, clock, nullptr, {}, {}}};
        clock.now = c.startTime;
        // Every case records into slot 1 again. This works because the start empties the slot, so
        // no events of the previous case are left in it.
        fresh.startRecording(1, "two");
        for (const Key& key : c.keys) {
            clock.now = (clock.now + key.wait) % MillisecondsPerDay;
            fresh.filterKey(key.message, key.vk);
        }
        fresh.stopRecording();
        EXPECT_EQ(recorded(), c.events);
    }
}

// The recorder compares a key message with the one before it, even when that one came in an
// earlier recording. The second A therefore looks like auto-repeat and is dropped, and B becomes
// the first and only event, with delay 0.
TEST_F(RecorderFixture, TheLastKeyMessageOfARecordingStillCountsAsARepeatInTheNext) {
    recorder.startRecording(0, "one");
    press({{KEY_DOWN, A}});
    recorder.stopRecording();
    recorder.startRecording(0, "one");
    press({{KEY_DOWN, A}, {KEY_DOWN, B}});
    recorder.stopRecording();
    EXPECT_EQ(recorded(0), (Events{{5, ActionDown, 0}}));
}

// A delay can be shown only when the next event arrives, so its line stands between the two
// events. Four events and three delays make seven lines, and the selection stays on the last one,
// index 6.
TEST_F(RecorderFixture, ShowsEachEventAsItComesAndEndsWithAnEmptyHeldList) {
    list.addLine("old");
    repeatBox.enabled = true;
    recorder.startRecording(1, "two");
    EXPECT_TRUE(recording);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(repeatBox.content, "1");
    EXPECT_FALSE(repeatBox.enabled);
    press({{KEY_DOWN, A}, {KEY_DOWN, B, 20}, {KEY_UP, A, 120}, {KEY_UP, B, 5}});
    EXPECT_EQ(list.lines,
              (Lines{"[↓]A", "    20ms", "[↓]B", "    120ms", "[↑]A", "    5ms", "[↑]B"}));
    EXPECT_EQ(list.selected, 6u);
    EXPECT_EQ(recorder.heldKeyCount(), 0u);
    // Counts the key-downs only, A and B, not the lines of the list or the key-ups.
    EXPECT_EQ(counters.downLineCount, 2);
    EXPECT_EQ(recorded().size(), 0u) << "the count is stored at the stop";
    recorder.stopRecording();
    EXPECT_FALSE(recording);
    EXPECT_EQ(recorded().size(), 4u);
}

// The start clears the whole record, not just its header. The delay at index 200 lies far beyond
// the three events claimed here, so a reset that stopped at eventCount would leave 77 behind. It
// also renames the macro and selects its slot, even if nothing is recorded afterwards.
TEST_F(RecorderFixture, RecordingReplacesTheMacroWithAnEmptyOnceMacroOfTheListName) {
    macros.edit(1, [](MacroRecord& r) {
        r.mode = MacroModeHold;
        r.repeatCount.set(9);
        r.eventCount = 3;
        r.delays[200].set(77);
    });
    macros.setSelectedMacro(0);
    recorder.startRecording(1, "renamed");
    recorder.stopRecording();
    const MacroRecord r = macros.snapshot(1);
    EXPECT_EQ(r.mode, MacroModeOnce);
    EXPECT_EQ(r.repeatCount.get(), 1);
    EXPECT_EQ(r.eventCount, 0);
    EXPECT_EQ(r.delays[200].get(), 0);
    EXPECT_EQ(macroName(r), "renamed");
    EXPECT_EQ(macros.selectedMacro(), 1);
}

TEST_F(RecorderFixture, KeyDownsStopAt108WhileKeyUpsCountTo216) {
    recorder.startRecording(0, "one");
    // 104 presses of A give 208 events, 104 of them key-downs. The key-up between two presses
    // keeps the next key-down from being dropped as a repeat.
    for (int i = 0; i < 104; ++i)
        press({{KEY_DOWN, A}, {KEY_UP, A}});
    // Four more keys go down and stay held, which brings the key-downs to 108 and the events to
    // 212. Their releases must still fit after the limit is reached, or the macro would end with
    // keys stuck down.
    press({{KEY_DOWN, 49}, {KEY_DOWN, 50}, {KEY_DOWN, 51}, {KEY_DOWN, 52}});
    ASSERT_EQ(counters.downLineCount, 108);
    press({{KEY_DOWN, 53}, {SYS_KEY_DOWN, 54}}); // the 109th key-down, by either message
    press({{KEY_UP, 49}, {KEY_UP, 50}, {KEY_UP, 51}});
    // 212 events plus three releases. The two refused key-downs added nothing. This count is live,
    // unlike the one in the macro.
    EXPECT_EQ(recorder.recordedEventCount(), 215u);
    press({{KEY_UP, 53}}); // never went down in the recording
    press({{KEY_UP, 52}});
    EXPECT_EQ(recorder.recordedEventCount(), 216u);
    press({{KEY_DOWN, B}, {KEY_UP, B}});
    recorder.stopRecording();
    const Events events = recorded(0);
    ASSERT_EQ(events.size(), 216u);
    // The last event is the release of key 52, whose usage is 33. The press and release of B after
    // it left no trace.
    EXPECT_EQ(events.back(), (MacroEvent{33, ActionUp, 30}));
    EXPECT_EQ(counters.downLineCount, 108);
}

// Enter and Escape reach the page's boxes only outside a recording; F10 never does.
TEST_F(RecorderFixture, EnterEscapeAndF10AreKeptFromTheWindowWhileRecording) {
    struct Case {
        std::uint32_t message;
        std::uint32_t vk;
        bool swallowed;
    };
    // The last field is the answer expected during a recording. Enter and Escape are held back
    // only as a plain KEY_DOWN, while F10 is held back with each message tried here.
    const Case cases[]{{KEY_DOWN, VK_ENTER, true}, {KEY_DOWN, VK_ESCAPE, true},
                       {KEY_UP, VK_ENTER, false},  {SYS_KEY_DOWN, VK_ESCAPE, false},
                       {KEY_DOWN, VK_F10, true},   {SYS_KEY_UP, VK_F10, true},
                       {0x200, VK_F10, true},      {KEY_DOWN, A, false}};
    // The round without a recording comes first. It ends with A going down, so the Enter that
    // opens the second round is not taken for a repeat and becomes the first recorded event.
    for (const bool rec : {false, true}) {
        if (rec)
            recorder.startRecording(0, "one");
        for (const Case& c : cases) {
            const bool pageKey = c.message == KEY_DOWN && (c.vk == VK_ENTER || c.vk == VK_ESCAPE);
            EXPECT_EQ(recorder.filterKey(c.message, c.vk), c.swallowed && (rec || !pageKey))
                << c.message << " " << c.vk << (rec ? " recording" : "");
        }
    }
    recorder.stopRecording();
    EXPECT_EQ(recorded(0).front(), (MacroEvent{40, ActionDown, 0}))
        << "a swallowed key is still recorded";
}

// Every other key belongs to the macro, so Pause is how the keyboard alone ends a recording.
TEST_F(RecorderFixture, PauseEndsTheRecordingAndIsNotRecorded) {
    recorder.startRecording(0, "one");
    press({{KEY_DOWN, A}, {KEY_UP, A}});
    // The start may repaint as well, so the test compares with the count just before Pause and
    // expects exactly one more.
    const int repaintsBefore = repaints;
    EXPECT_TRUE(recorder.filterKey(KEY_DOWN, VK_PAUSE));
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(capture.held);
    EXPECT_EQ(repaints, repaintsBefore + 1) << "the page shows Record again";
    EXPECT_FALSE(recorder.filterKey(KEY_UP, VK_PAUSE)) << "after the stop it is an ordinary key";
    EXPECT_EQ(recorded(0).size(), 2u);
    EXPECT_EQ(recorded(0).back().action, ActionUp);
}

TEST_F(RecorderFixture, TheCaptureLastsAsLongAsTheRecording) {
    recorder.startRecording(0, "one");
    EXPECT_TRUE(capture.held);
    // Goes through the filter that the recorder gave to the capture, not through filterKey
    // directly. False lets the key pass on, yet it is recorded, as the count of 1 after the stop
    // shows.
    EXPECT_FALSE(capture.filter(KEY_DOWN, A)) << "the captured keys come through the filter";
    recorder.stopRecording();
    EXPECT_FALSE(capture.held);
    EXPECT_EQ(recorded(0).size(), 1u);

    recorder.startRecording(0, "one");
    repaints = 0;
    capture.away(); // the window hides or is minimised
    EXPECT_FALSE(capture.held);
    EXPECT_FALSE(recording);
    EXPECT_GE(repaints, 1) << "the button goes back to Record";
    // The recording has already ended, so neither this second call nor stopIfRecording may fail or
    // start another capture. The two captures counted below are the two starts.
    capture.away();
    recorder.stopIfRecording();
    EXPECT_EQ(capture.captures, 2);
    EXPECT_EQ(refusals, 0);
}

TEST_F(RecorderFixture, ARefusedCaptureIsToldOnceAndTheWindowsKeysStillRecord) {
    capture.refuse = true;
    for (int round = 0; round < 2; ++round) {
        recorder.startRecording(0, "one");
        // The second round presses B, not A. The last message of the first round was A going down,
        // so another A would be dropped as a repeat and the recording would stay empty.
        press({{KEY_DOWN, A + static_cast<std::uint32_t>(round)}});
        recorder.stopRecording();
        EXPECT_EQ(recorded(0).size(), 1u);
    }
    // The user is told once for the life of the recorder, not once for each recording, although
    // the capture is attempted in both rounds.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(capture.captures, 2) << "each recording tries again";
}

TEST_F(RecorderFixture, WithoutThePageTheKeyDownsStillCount) {
    // No capture, no controls function and no refusal callback: the recorder must check each of
    // them before use. The key-down count must not depend on a list box being there.
    MacroRecorder hidden{{macros, counters, recording, clock, nullptr, {}, {}}};
    hidden.startRecording(0, "one");
    press({});
    hidden.filterKey(KEY_DOWN, A);
    hidden.filterKey(KEY_UP, A);
    hidden.stopRecording();
    EXPECT_EQ(counters.downLineCount, 1);
    EXPECT_EQ(recorded(0).size(), 2u);
}

} // namespace
} // namespace orbo
