/*
 * Checks how refreshEventList turns a macro record into list lines, a selected line, counts of
 * down and up lines and the repeat box. The fixture wires recording controls into one view, so a
 * test passes in a record and reads the controls back. Some tests fill the controls first to show
 * that a refresh replaces old state.
 */
#include "macros/EventList.h"
#include "platform/sim/RecordingListControls.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbo {
namespace {

using Lines = std::vector<std::string>;

struct EventListFixture : ::testing::Test {
    sim::RecordingListBox list;
    sim::RecordingEditBox repeatBox;
    EventListCounters counters;
    int repaints = 0;
    // Declared last because it is built from the members above.
    EventListView view{list, repeatBox, counters, [this] { ++repaints; }};
};

TEST_F(EventListFixture, TwoEventsGiveThreeLinesAndTheRepeatBox) {
    // The stale line and the count of 7 must both go: a refresh starts over.
    list.addLine("old");
    counters.downLineCount = 7;
    const MacroRecord r = test::recordWith(1, 3, {{4, ActionDown, 50}, {4, ActionUp, 30}});
    refreshEventList(view, r, {.recording = false, .eventListLine = 1});
    // Delays stand only between events: the 50 ms gets a line, the 30 ms after the last event gets
    // none.
    EXPECT_EQ(list.lines, (Lines{"[↓]A", "    50ms", "[↑]A"}));
    EXPECT_EQ(counters.downLineCount, 1);
    EXPECT_EQ(counters.upLineCount, 1);
    EXPECT_EQ(list.selected, 1u);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(repeatBox.text(), "3");
    EXPECT_TRUE(repeatBox.enabled);
}

TEST_F(EventListFixture, OtherActionsShowTheBareNameAndCountNothing) {
    const MacroRecord r = test::recordWith(0, 1, {{44, 0, 65535}, {0, 9, 0}});
    refreshEventList(view, r, {.recording = true});
    EXPECT_EQ(list.lines, (Lines{"SPACE", "    65535ms", "NON-AVAILABLE"}));
    EXPECT_EQ(counters.downLineCount, 0);
    EXPECT_EQ(counters.upLineCount, 0);
    EXPECT_EQ(list.selected, 2u); // the last line while recording
}

TEST_F(EventListFixture, RepeatBoxFollowsOnlyModeOne) {
    for (const std::uint8_t mode : {0, 2, 3}) {
        // Set again each round, or the first refresh's disabling would hide a later mode that
        // leaves the box alone.
        repeatBox.enabled = true;
        refreshEventList(view, test::recordWith(mode, 9, {{4, ActionDown, 10}}), {});
        EXPECT_EQ(repeatBox.text(), "1") << int(mode);
        EXPECT_FALSE(repeatBox.enabled) << int(mode);
    }
}

TEST_F(EventListFixture, EmptyMacroClearsTheListAndShowsItsOwnRepeatBox) {
    refreshEventList(view, test::recordWith(1, 5, {{4, ActionDown, 10}, {4, ActionUp, 10}}), {});
    refreshEventList(view, test::recordWith(1, 8, {}), {});
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(repeatBox.text(), "8");
    EXPECT_TRUE(repeatBox.enabled);
    EXPECT_EQ(counters.downLineCount, 0);
    refreshEventList(view, test::recordWith(0, 8, {}), {});
    EXPECT_EQ(repeatBox.text(), "1");
    EXPECT_FALSE(repeatBox.enabled);
}

} // namespace
} // namespace orbo
