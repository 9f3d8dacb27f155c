/*
 * Exercises the fixed set of twelve macro slots: finding, adding, deleting and loading. Records
 * are changed in place through edit and checked through snapshot copies. The set keeps a count of
 * user macros apart from the slots, so a slot past the count can still hold old data, and several
 * tests look there on purpose.
 */
#include "macros/MacroSet.h"
#include "macros/MacroName.h"

#include <gtest/gtest.h>

#include <string>

namespace orbo {
namespace {

// Adds n macros named m0, m1 and so on. Names must be new to the set, or the add is refused and
// the assertion fails.
void fill(MacroSet& set, int n) {
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(set.addMacro("m" + std::to_string(i)).outcome, AddMacroOutcome::Added);
}

TEST(MacroSet, FindByNameComparesCaseAndReturnsCountWhenAbsent) {
    MacroSet set;
    // Absent is reported as the count, 0 here and 2 below, which is one past the last valid index.
    // Callers must compare with the count, not with -1.
    EXPECT_EQ(set.findByName("Fire"), 0);
    set.addMacro("Fire");
    set.addMacro("fire");
    EXPECT_EQ(set.findByName("fire"), 1);
    EXPECT_EQ(set.findByName("FIRE"), 2);
}

TEST(MacroSet, AddMacroOutcomesInOrder) {
    MacroSet set;
    EXPECT_EQ(set.addMacro("").outcome, AddMacroOutcome::NameEmpty);
    const AddMacroResult first = set.addMacro("Fire");
    EXPECT_EQ(first.outcome, AddMacroOutcome::Added);
    EXPECT_EQ(first.index, 0);
    const MacroRecord r = set.snapshot(0);
    EXPECT_EQ(macroName(r), "Fire");
    EXPECT_EQ(r.repeatCount.get(), 1);
    EXPECT_EQ(r.eventCount, 0);

    set.addMacro("Jump");
    const AddMacroResult taken = set.addMacro("Jump");
    EXPECT_EQ(taken.outcome, AddMacroOutcome::NameTaken);
    // A refused duplicate reports the index of the macro that already has the name.
    EXPECT_EQ(taken.index, 1);
    EXPECT_EQ(set.userMacroCount(), 2);

    // The limit comes before any check of the name.
    fill(set, 10);
    // Two macros and the ten from fill make twelve, the limit.
    EXPECT_EQ(set.addMacro("").outcome, AddMacroOutcome::SetFull);
    EXPECT_EQ(set.addMacro("Fire").outcome, AddMacroOutcome::SetFull);
    EXPECT_EQ(set.addMacro("new").outcome, AddMacroOutcome::SetFull);
    EXPECT_EQ(set.userMacroCount(), 12);
}

// A name keeps 19 characters, "a" to "s". The second name differs only after them, so once cut it
// equals the first and is refused.
TEST(MacroSet, LongNamesAreCutBeforeTheyAreCompared) {
    MacroSet set;
    EXPECT_EQ(set.addMacro("abcdefghijklmnopqrstuvwxyz").outcome, AddMacroOutcome::Added);
    EXPECT_EQ(macroName(set.snapshot(0)), "abcdefghijklmnopqrs");
    EXPECT_EQ(set.addMacro("abcdefghijklmnopqrsXYZ").outcome, AddMacroOutcome::NameTaken);
}

TEST(MacroSet, AddingGivesTheSlotAnEmptyHeaderOverWhatItHeld) {
    MacroSet set;
    // Slot 0 is dirtied while the set is still empty. Adding must not let the old mode and count
    // show through.
    set.edit(0, [](MacroRecord& r) {
        r.mode = 2;
        r.eventCount = 9;
    });
    set.addMacro("Fire");
    EXPECT_EQ(set.snapshot(0).mode, 0);
    EXPECT_EQ(set.snapshot(0).eventCount, 0);
}

TEST(MacroSet, DeleteShiftsWholeRecords) {
    MacroSet set;
    fill(set, 4);
    for (int i = 0; i < 4; ++i)
        set.edit(i, [i](MacroRecord& r) { setRepeatCount(r, 100 + i); });
    const MacroRecord third = set.snapshot(2);
    const MacroRecord fourth = set.snapshot(3);

    // The result is the index before the deleted one, held at 0: deleting 1 gives 0, and deleting
    // 2 below gives 1.
    EXPECT_EQ(set.deleteMacro(1), 0);
    EXPECT_EQ(set.userMacroCount(), 3);
    EXPECT_EQ(set.snapshot(1), third);
    EXPECT_EQ(set.snapshot(2), fourth);
    // The vacated slot keeps its name but gets the empty header.
    const MacroRecord vacated = set.snapshot(3);
    EXPECT_EQ(macroName(vacated), "m3");
    EXPECT_EQ(vacated.repeatCount.get(), 1);
    EXPECT_EQ(set.findByName("m1"), 3);

    EXPECT_EQ(set.deleteMacro(2), 1);
    EXPECT_EQ(set.userMacroCount(), 2);
}

TEST(MacroSet, DeletingTheOnlyMacroOrNoneLeavesAnEmptySet) {
    MacroSet set;
    set.addMacro("Fire");
    EXPECT_EQ(set.deleteMacro(0), 0);
    EXPECT_EQ(set.userMacroCount(), 0);
    EXPECT_EQ(set.deleteMacro(0), 0);
    EXPECT_EQ(set.userMacroCount(), 0);
}

TEST(MacroSet, LoadSelectsTheLastMacroAndKeepsLaterSlots) {
    MacroSet set;
    fill(set, 3);
    MacroRecord loaded;
    setMacroName(loaded, u"new");
    set.load(std::vector<MacroRecord>(1, loaded));
    EXPECT_EQ(set.userMacroCount(), 1);
    EXPECT_EQ(set.selectedMacro(), 0);
    EXPECT_EQ(macroName(set.snapshot(0)), "new");
    EXPECT_EQ(macroName(set.snapshot(2)), "m2");

    // Twenty records are cut to the twelve slots, and the last of them, 11, is selected. An empty
    // load selects 0 instead of -1.
    set.load(std::vector<MacroRecord>(20, loaded));
    EXPECT_EQ(set.userMacroCount(), 12);
    EXPECT_EQ(set.selectedMacro(), 11);

    set.load({});
    EXPECT_EQ(set.selectedMacro(), 0);
}

} // namespace
} // namespace orbo
