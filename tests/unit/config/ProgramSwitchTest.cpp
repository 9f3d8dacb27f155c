/*
 * Drives a ProgramSwitcher against a simulated mouse and checks which settings reports go out as
 * the window in front changes. The fixture stores configuration 3 in the configuration file, keeps
 * configuration 1 as the window's profile and links the mouse. A test then reports windows with
 * focusChanged, lets settle act on them, and compares running() and the reports logged after
 * sentBefore with what the profiles should produce. The switcher, the Apply path and the tests
 * share one AppState, so some tests also check that the user's edits and the files stay as they
 * were.
 */
#include "config/ProgramSwitch.h"

#include "ConfigFixture.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "platform/sim/SimulatedMouse.h"

#include <thread>

namespace orbo {
namespace {

using Reports = std::vector<std::vector<std::uint8_t>>;

class ProgramSwitchTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        // Configuration 3 tells itself apart by its first button and a macro of its own; the
        // window's profile (configuration 1, applied) by its fire interval.
        AppState other;
        // Configuration 3 is built in an AppState of its own, so its macro and button functions
        // never enter the state under test and can only show up there through a switch.
        loadBuiltInDefaults(other.profile);
        other.profile.buttonFunction[2] = 6;
        other.profile.buttonFunction[3] = firstUserMacroFunction;
        other.macroSet.addMacro("third's");
        saveProfile(other, files, configPath(), 3, WithMacros::Yes);
        loadBuiltInDefaults(state.profile);
        state.currentConfig = 1;
        state.profile.fireInterval = 120;
        // The link has to exist before the Apply that follows, which sends the window's profile
        // over it.
        ASSERT_TRUE(DiscoverDevice(state.deviceLink, mouse, {}));
        applyProfile(state, files, settings, repaint, nullptr);
        // Two rules share configuration 3, so a change of program without a change of
        // configuration can be tested. The rule for configuration 2 points at one this set-up does
        // not write.
        switcher.setRules({true, {{"Game", 3}, {"other-game", 3}, {"editor", 2}}});
        restart();
    }

    // As after a start: the window's profile applied, nothing in front.
    void restart() {
        // The empty window comes first because applied() sends the configuration of the program in
        // front: with "Game" left over from an earlier case, it would go out again here. The
        // baseline is taken last, so that the Apply's own reports are not counted.
        switcher.focusChanged({});
        applyProfile(state, files, settings, repaint, nullptr);
        switcher.applied();
        sentBefore = mouse.reports().size();
        files.reset();
    }

    // What the mouse got since the set-up's Apply, as the buffer held it after each report.
    Reports sentSince() const {
        Reports sent;
        const auto reports = mouse.reports();
        for (std::size_t i = sentBefore; i < reports.size(); ++i)
            sent.push_back(reports[i].bytes);
        return sent;
    }
    static Reports reportsOf(const Profile& profile) {
        Reports expected;
        // Only the first length bytes of each report count, so the lists built here also serve as
        // the lengths for trimmed().
        for (const SettingsReport& report : settingsReports(profile))
            expected.emplace_back(report.bytes.begin(), report.bytes.begin() + report.length);
        return expected;
    }
    Reports reportsOfConfig(int n) {
        // Reads the configuration back from the file, so the expected bytes come from what was
        // stored and not from the profile that set-up built.
        return reportsOf(storedProfile(state, files, configPath(), n));
    }
    void focus(const std::string& windowClass, const std::string& executable = {}) {
        // The title and the number are the same for every window, which leaves only class and
        // executable to tell windows apart.
        switcher.focusChanged({windowClass, executable, "a title", 42});
    }
    static Reports joined(Reports a, const Reports& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    sim::SimulatedMouse mouse;
    ProgramSwitcher switcher{state, files};
    std::size_t sentBefore = 0;
};

// Report bytes as logged: the length of each report as sent.
Reports trimmed(const Reports& reports, const Reports& lengths) {
    // Stops at the shorter list. A missing report therefore still fails the comparison, but
    // surplus reports are dropped, so a caller that cares must check the count as well. Each
    // logged report must be at least as long as its counterpart in lengths.
    Reports out;
    for (std::size_t i = 0; i < reports.size() && i < lengths.size(); ++i)
        out.emplace_back(reports[i].begin(),
                         reports[i].begin() + static_cast<std::ptrdiff_t>(lengths[i].size()));
    return out;
}

TEST_F(ProgramSwitchTest, ProgramInFrontRunsItsConfigurationAndAnyOtherWindowBringsBackTheApplied) {
    const std::string configBefore = contents(configPath());
    const Reports applied = reportsOf(state.profile);
    const Reports third = reportsOfConfig(3);
    // If both configurations produced the same reports, the comparison of what was sent would
    // prove nothing.
    ASSERT_NE(third, applied);

    focus("GAME"); // the class, in another case
    switcher.settle();
    EXPECT_EQ(switcher.running(), 3);
    EXPECT_EQ(playedFunction(state, 2), 6);
    // The 't' is the first letter of "third's", a macro that only configuration 3 has, so the
    // function number is resolved in the program's macro set and not in the window's.
    EXPECT_EQ(macroOfFunction(state, firstUserMacroFunction)->name[0], 't');
    focus("Desktop", "plasmashell");
    switcher.settle();
    EXPECT_EQ(switcher.running(), 0);
    EXPECT_EQ(playedFunction(state, 2), state.profile.buttonFunction[2]);

    const Reports sent = sentSince();
    EXPECT_EQ(trimmed(sent, joined(third, applied)), joined(third, applied));
    // Two full sets and no more: one for the program, one for the return. trimmed() would hide
    // extra reports.
    EXPECT_EQ(sent.size(), 2 * kSettingsReportCount);
    EXPECT_EQ(contents(configPath()), configBefore);
    for (const std::string& path : {configPath(), state.paths.macroFileEn(),
                                    state.paths.macroFileCn(), state.paths.programsPath()})
        EXPECT_EQ(files.replacements(path), 0) << path;
}

TEST_F(ProgramSwitchTest, WhatIsSentForEachRunOfFocusChanges) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> windows; // class, executable
        bool enabled;
        int running;
        std::size_t reports;
    };
    // Only the last window before settle counts. In the first case four windows pass, the last
    // matches "Game" by executable and in another case, and one set of reports goes out. In the
    // last case the burst ends on a window without a rule, so nothing is sent although "Game" was
    // in front for a moment.
    const Case cases[] = {
        {"a burst settles on its last window",
         {{"Game", ""}, {"editor", ""}, {"x", ""}, {"", "game"}},
         true,
         3,
         kSettingsReportCount},
        {"the executable names the program",
         {{"steam_app", "other-game"}},
         true,
         3,
         kSettingsReportCount},
        {"a window of no rule changes nothing", {{"xterm", "bash"}}, true, 0, 0},
        {"the feature off changes nothing", {{"Game", ""}}, false, 0, 0},
        {"the burst comes back to where it was", {{"Game", ""}, {"xterm", ""}}, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case needs the mouse back on the applied profile, or the program left running by
        // the case before would change the count.
        restart();
        ProgramRules rules = switcher.rules();
        rules.enabled = c.enabled;
        switcher.setRules(rules);
        for (const auto& [windowClass, executable] : c.windows)
            focus(windowClass, executable);
        switcher.settle();
        EXPECT_EQ(switcher.running(), c.running) << c.what;
        EXPECT_EQ(sentSince().size(), c.reports) << c.what;
    }
}

TEST_F(ProgramSwitchTest, WhatTheMouseAlreadyRunsIsNotSentAgain) {
    focus("Game");
    switcher.settle();
    focus("other-game"); // the same configuration
    switcher.settle();
    EXPECT_EQ(sentSince().size(), kSettingsReportCount);

    focus("xterm");
    switcher.settle();
    EXPECT_EQ(sentSince().size(), 2 * kSettingsReportCount);

    // A configuration whose reports the mouse holds already: only the player changes over.
    saveProfile(state, files, configPath(), 2, WithMacros::No);
    // The save wrote the window's own profile as configuration 2, and the mouse got exactly those
    // reports when xterm came to the front. So running() moves to 2 while the count stays at two
    // sets.
    focus("editor");
    switcher.settle();
    EXPECT_EQ(switcher.running(), 2);
    EXPECT_EQ(sentSince().size(), 2 * kSettingsReportCount);
}

TEST_F(ProgramSwitchTest, NothingGoesOutBeforeTheFirstApplyAndApplySendsWhatShouldRunNow) {
    // This switcher has not been told of any Apply, unlike the fixture's, so a matching window and
    // a settle must still send nothing.
    ProgramSwitcher fresh(state, files);
    fresh.setRules(switcher.rules());
    fresh.focusChanged({"Game", "", "", 0});
    fresh.settle();
    EXPECT_EQ(sentSince().size(), 0u);

    // Start-up and resume: Apply sends the window's profile, then the program's goes out.
    applyProfile(state, files, settings, repaint, nullptr);
    // Moves the baseline back by one set, so that the list holds the Apply's reports first and the
    // program's after them.
    sentBefore = mouse.reports().size() - kSettingsReportCount;
    // No settle follows: applied() itself must send the configuration of the window already in
    // front.
    fresh.applied();
    EXPECT_EQ(fresh.running(), 3);
    const Reports sent = sentSince();
    ASSERT_EQ(sent.size(), 2 * kSettingsReportCount);
    const Reports third = reportsOfConfig(3);
    EXPECT_EQ(trimmed(Reports(sent.begin() + kSettingsReportCount, sent.end()), third), third);
}

TEST_F(ProgramSwitchTest, NothingFollowsTheExitReport) {
    state.handOver.close(); // as the program's end closes it, before the exit report
    focus("Game");
    switcher.settle();
    EXPECT_EQ(sentSince().size(), 0u);
    EXPECT_EQ(switcher.running(), 0);
}

TEST_F(ProgramSwitchTest, TheWindowsUnsavedEditsStayAsTheyWere) {
    state.profile.buttonFunction[2] = 9; // edited, not applied
    state.macroSet.addMacro("unsaved");
    const Profile edited = state.profile;
    focus("Game");
    switcher.settle();
    focus("xterm");
    switcher.settle();
    EXPECT_EQ(state.profile.buttonFunction, edited.buttonFunction);
    EXPECT_EQ(state.profile.fireInterval, edited.fireInterval);
    // One macro, the unsaved one, means the program's macros were neither added to the window's
    // set nor put in its place.
    EXPECT_EQ(state.macroSet.userMacroCount(), 1);
    EXPECT_EQ(state.currentConfig, 1);
}

TEST_F(ProgramSwitchTest, APlayingMacroEndsItsRoundBeforeTheSwitchAndNoPressIsTakenDuringIt) {
    // The player's side of the hand-over, by hand: a press in hand until the round ends.
    ASSERT_TRUE(state.handOver.offerPress({0xF1, 0}));
    ASSERT_TRUE(state.handOver.waitForPress());
    // settle blocks until the press in hand is finished, so it needs a thread of its own while
    // this one plays the player.
    std::thread switching([&] {
        focus("Game");
        switcher.settle();
    });
    // The deadline turns a stop that is never requested into a failed check instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!state.handOver.stopRequested() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(state.handOver.stopRequested());
    EXPECT_EQ(sentSince().size(), 0u); // the round still plays
    state.handOver.finishPress();
    // Only after the join has settle returned, so only then is the number of reports final.
    switching.join();
    EXPECT_EQ(sentSince().size(), kSettingsReportCount);
    EXPECT_FALSE(state.handOver.stopRequested());
    // The hand-over is free again for the next press.
    EXPECT_TRUE(state.handOver.offerPress({0xF1, 0}));
}

} // namespace
} // namespace orbo
