#pragma once
// What the mouse runs as windows come to the front: a program's configuration while a window of
// a program with a rule is in front, else the configuration last applied. The host hands over
// every change of the window in front as it reads them, then settles once, so a burst of changes
// sends at most the last state. A switch sends reports and changes what the player plays; it
// writes no file and leaves the window's profile and macros, the user's edits, alone.

#include "config/Profile.h"
#include "config/ProgramRules.h"
#include "config/SettingsReports.h"
#include "macros/MacroSet.h"

#include <array>

#include <optional>

namespace orbo {

class ProfileFiles;
struct AppState;

class ProgramSwitcher {
public:
    // `files` holds the configurations the rules name, read as each is switched to.
    ProgramSwitcher(AppState& state, ProfileFiles& files);

    const ProgramRules& rules() const { return rules_; }
    // New rules (the dialog, a later start's --program): takes effect at the next settle.
    void setRules(ProgramRules rules);

    // The window now in front; nothing is sent until settle.
    void focusChanged(const FocusedWindow& window);
    const FocusedWindow& lastSeen() const { return lastSeen_; }

    // Sends what should run now when the mouse runs something else.
    void settle();

    // An Apply (at start-up, on resume, or the user's) just put the window's profile on the mouse:
    // it becomes the configuration last applied, and what should run now goes out.
    void applied();

    // The configuration the rules pick for the window in front; 0 for the one last applied.
    int wanted() const;
    // What the mouse runs: 0 for the configuration last applied, else 1..5.
    int running() const;

private:
    // macros: the configuration's own, for the player; none when the window's profile runs again.
    void switchTo(int config, const Profile& profile,
                  const std::array<MacroRecord, MacroSet::capacity>* macros);

    AppState& state_;
    ProfileFiles& files_;
    ProgramRules rules_;
    FocusedWindow lastSeen_;
    Profile applied_; // what the last Apply sent
    bool haveApplied_ = false;
    // The reports the mouse holds, as last sent; none before the first Apply.
    std::optional<std::array<SettingsReport, kSettingsReportCount>> onMouse_;
};

} // namespace orbo
