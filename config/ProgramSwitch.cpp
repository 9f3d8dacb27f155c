/*
 * Decides which configuration should run for the window last seen and moves the mouse and the
 * player to it. Focus and rule changes are merely stored; settle compares the wanted configuration
 * with the running one and calls switchTo when they differ. The player's data is replaced while
 * the hand-over is held, and the reports last sent are remembered so that identical ones are not
 * sent twice.
 */
#include "config/ProgramSwitch.h"

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "macros/MacroFile.h"

namespace orbo {

ProgramSwitcher::ProgramSwitcher(AppState& state, ProfileFiles& files)
    : state_(state), files_(files) {}

void ProgramSwitcher::setRules(ProgramRules rules) {
    rules_ = std::move(rules);
}

void ProgramSwitcher::focusChanged(const FocusedWindow& window) {
    lastSeen_ = window;
}

int ProgramSwitcher::wanted() const {
    return ruleFor(rules_, lastSeen_).value_or(0);
}

int ProgramSwitcher::running() const {
    return state_.programProfile.config;
}

void ProgramSwitcher::settle() {
    // Before the first Apply the mouse holds nothing of ours to come back to.
    const int config = wanted();
    if (!haveApplied_ || config == running())
        return;
    // Going back uses the copy taken at the last Apply, not the window's profile, which may hold
    // edits not yet applied.
    if (config == 0) {
        switchTo(0, applied_, nullptr);
        return;
    }
    // Read before the hand-over is held: the player waits for the switch itself only.
    const std::string& path = state_.paths.configPath;
    const Profile profile = storedProfile(state_, files_, path, config);
    MacroSet macros;
    readMacroFile(files_, nullptr, path, configSectionName(config), macros);
    std::array<MacroRecord, MacroSet::capacity> records;
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = macros.snapshot(i);
    switchTo(config, profile, &records);
}

void ProgramSwitcher::switchTo(int config, const Profile& profile,
                               const std::array<MacroRecord, MacroSet::capacity>* macros) {
    RunningProgramProfile& running = state_.programProfile;
    const auto reports = settingsReports(profile);
    // When the hold is refused nothing has changed yet, so running() keeps its old value and a
    // later settle tries again.
    if (!state_.handOver.holdForSwitch())
        return;
    // With no macros passed, the running set is left alone.
    if (macros != nullptr)
        running.macroSet.load(*macros);
    for (int slot = 0; slot < kButtonSlots; ++slot)
        running.buttonFunction[slot] = profile.buttonFunction[slot].load();
    // The same reports again would only keep the mouse busy.
    if (onMouse_ != reports) {
        sendToMouse(state_, profile);
        onMouse_ = reports;
    }
    // Set before the release, so that the number changes within the same hold as the buttons and
    // macros it belongs to.
    running.config = config;
    state_.handOver.releaseSwitch();
}

void ProgramSwitcher::applied() {
    // A copy, so later edits in the window do not alter what a switch back restores.
    applied_ = state_.profile;
    haveApplied_ = true;
    onMouse_ = settingsReports(applied_);
    // The Apply has overwritten the program's settings on the mouse. Without this reset, with 3
    // both running and wanted, settle would see no difference and leave the applied profile there.
    if (running() != 0 && state_.handOver.holdForSwitch()) {
        state_.programProfile.config = 0;
        state_.handOver.releaseSwitch();
    }
    settle();
}

} // namespace orbo
