#include "macros/MacroRecord.h"
#include "base/Utf16.h"
#include "macros/MacroName.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbo {
namespace {

MacroRecord withEvents(const std::vector<MacroEvent>& events) {
    return test::recordWith(MacroModeOnce, 1, events);
}

std::vector<MacroEvent> eventsOf(const MacroRecord& r) {
    std::vector<MacroEvent> events;
    for (std::size_t k = 0; k < r.eventCount; ++k)
        events.push_back(macroEvent(r, k));
    return events;
}

// Three different delays, so an event that moves without its own delay shows up in the comparison.
const MacroEvent A{4, ActionDown, 50};
const MacroEvent B{4, ActionUp, 70};
const MacroEvent C{5, ActionDown, 90};

TEST(MacroRecord, InsertMovesLaterEventsUpWithTheirDelays) {
    MacroRecord empty = withEvents({});
    ASSERT_TRUE(insertEvent(empty, 0, 6, ActionDown));
    EXPECT_EQ(eventsOf(empty), (std::vector<MacroEvent>{{6, ActionDown, 30}}));

    MacroRecord r = withEvents({A, B});
    ASSERT_TRUE(insertEvent(r, 0, 6, ActionUp));
    EXPECT_EQ(eventsOf(r), (std::vector<MacroEvent>{{6, ActionUp, 30}, A, B}));

    // Index 3 equals the count, so the event is appended; it too starts with a delay of 30.
    ASSERT_TRUE(insertEvent(r, 3, 7, ActionDown));
    EXPECT_EQ(eventsOf(r), (std::vector<MacroEvent>{{6, ActionUp, 30}, A, B, {7, ActionDown, 30}}));
}

TEST(MacroRecord, InsertStopsAt254Events) {
    MacroRecord r = withEvents({});
    // The count is set directly to one below the limit; what the entries hold doesn't matter here.
    r.eventCount = 253;
    EXPECT_TRUE(insertEvent(r, 0, 4, ActionDown));
    EXPECT_EQ(r.eventCount, 254);

    const MacroRecord full = r;
    EXPECT_FALSE(insertEvent(r, 0, 4, ActionDown));
    EXPECT_EQ(r, full);

    // A file may bring a record with all 255 entries in use.
    r.eventCount = 255;
    EXPECT_FALSE(insertEvent(r, 254, 4, ActionDown));
}

TEST(MacroRecord, DeleteMovesLaterEventsDownAndDropsTheDeletedDelay) {
    MacroRecord r = withEvents({A, B, C});
    deleteEvent(r, 0);
    EXPECT_EQ(eventsOf(r), (std::vector<MacroEvent>{B, C}));

    // Deleting the last event only lowers the count: the entry stays behind it.
    deleteEvent(r, 1);
    EXPECT_EQ(eventsOf(r), (std::vector<MacroEvent>{B}));
    // Index 1 is past the count, yet C is still there, moved down from index 2 by the first
    // delete.
    EXPECT_EQ(macroEvent(r, 1), C);

    MacroRecord empty = withEvents({});
    deleteEvent(empty, 0);
    EXPECT_EQ(empty.eventCount, 0);
}

TEST(MacroRecord, RepeatCountIsClamped) {
    const struct {
        long long n;
        std::uint16_t stored;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {65535, 65535}, {65536, 65535}, {300, 300}};
    for (const auto& c : cases) {
        MacroRecord r;
        EXPECT_EQ(setRepeatCount(r, c.n), c.stored) << c.n;
        EXPECT_EQ(r.repeatCount.get(), c.stored) << c.n;
    }
}

TEST(MacroRecord, DelayKeepsItsLow16BitsAndIgnoresNegatives) {
    MacroRecord r = withEvents({A});
    // 65536 + 7 needs a 17th bit; dropping it leaves 7.
    setDelayAfter(r, 0, 65536 + 7);
    EXPECT_EQ(macroEvent(r, 0).delayAfter, 7);
    setDelayAfter(r, 0, -1);
    EXPECT_EQ(macroEvent(r, 0).delayAfter, 7);
    setDelayAfter(r, MacroEventSlots, 1); // outside the table: nothing to write
}

TEST(MacroRecord, TogglesMakeTheModesExclusive) {
    const struct {
        std::uint8_t mode;
        std::uint8_t afterRepeat;
        std::uint8_t afterHold;
    } cases[] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {3, 0, 0}};
    // Turning one mode on replaces the other: 2 becomes 1, not 3. A record that holds 3 goes to 0
    // with either toggle.
    for (const auto& c : cases) {
        MacroRecord r;
        r.mode = c.mode;
        toggleRepeatMode(r);
        EXPECT_EQ(r.mode, c.afterRepeat) << int(c.mode);
        r.mode = c.mode;
        toggleHoldMode(r);
        EXPECT_EQ(r.mode, c.afterHold) << int(c.mode);
    }
}

TEST(MacroRecord, ClearAndEmptyHeader) {
    MacroRecord r = withEvents({A, B});
    setMacroName(r, u"Fire");
    r.mode = 3;
    setEmptyHeader(r);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.repeatCount.get(), 1);
    EXPECT_EQ(r.eventCount, 0);
    EXPECT_EQ(macroName(r), "Fire");
    // The empty header leaves the event entries alone as well as the name; clearRecord below wipes
    // both.
    EXPECT_EQ(macroEvent(r, 1), B);

    clearRecord(r);
    EXPECT_EQ(r, MacroRecord{});
}

TEST(MacroName, Utf8AndUtf16) {
    MacroRecord r;
    setMacroName(r, utf8ToUtf16("Zünd😀"));
    EXPECT_EQ(macroName(r), "Zünd😀");
    // Four letters of one unit each and an emoji of two.
    EXPECT_EQ(macroNameUnits(r).size(), 6u);

    // A name from a file without terminator stops at the end of the field.
    r.name.fill('x');
    // The field is 40 bytes, which is 20 units.
    EXPECT_EQ(macroNameUnits(r).size(), 20u);
}

TEST(MacroName, LongNamesAreCutAt19UnitsWithoutSplittingAPair) {
    EXPECT_EQ(fitMacroName(u"abcdefghijklmnopqrstuvwxyz"), u"abcdefghijklmnopqrs");
    // Cutting at 19 would keep only the first half of the emoji's pair, so the cut falls back to
    // 18. With 19 at most, a zero unit still fits in the 20-unit field.
    const std::u16string pairAtTheEnd = std::u16string(18, u'a') + u"😀";
    EXPECT_EQ(fitMacroName(pairAtTheEnd), std::u16string(18, u'a'));
}

} // namespace
} // namespace orbo
