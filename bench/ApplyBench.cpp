// The whole Apply against the simulated mouse: a profile with twelve full macros, both profile
// sections and the macro file written, 22 reports sent, the system settings set. Prints the time
// of one Apply and how often it replaced the configuration file and the macro file.

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "device/DeviceLink.h"
#include "platform/linux/IniFileStore.h"
#include "platform/sim/CountingProfileFiles.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

// Builds a complete application state in memory, links it to a simulated mouse and runs
// applyProfile on it repeatedly, with real files in a scratch directory behind a counting wrapper.
// The device must be found before the first Apply, since the reports go through state.deviceLink.
// One untimed Apply precedes the measured rounds, and the scratch directory is removed at the end.
int main() {
    using namespace orbo;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "orbo-apply-bench";
    // The directory name is fixed, so files left by a run that ended early would otherwise be
    // there at the first Apply.
    fs::remove_all(dir);

    AppState state;
    state.paths = makePaths(dir.string());
    fs::create_directories(state.paths.skinsDir + "/config");
    IniFileStore store;
    sim::CountingProfileFiles files(store);
    sim::RecordingDialogs dialogs;
    sim::RecordingSystemSettings settings;
    sim::CountingRepaint repaint;
    sim::SimulatedMouse mouse;
    if (!DiscoverDevice(state.deviceLink, mouse, {})) {
        std::fprintf(stderr, "the simulated mouse was not found\n");
        return 1;
    }

    loadBuiltInDefaults(state.profile);
    state.currentConfig = 3;
    std::vector<MacroRecord> macros(MacroSet::capacity);
    for (std::size_t i = 0; i < macros.size(); ++i) {
        MacroRecord& record = macros[i];
        record.name[0] = static_cast<std::uint8_t>('A' + i);
        record.mode = MacroModeRepeatCount;
        record.repeatCount.set(3);
        record.eventCount = MacroEditableEvents;
        for (std::size_t k = 0; k < MacroEditableEvents; ++k) {
            // Codes cycle through 4 to 29: k = 25 gives 29 and k = 26 starts again at 4.
            record.events[k] = {static_cast<std::uint8_t>(4 + k % 26),
                                k % 2 ? ActionUp : ActionDown};
            record.delays[k].set(static_cast<std::uint16_t>(15 + k));
        }
    }
    state.macroSet.load(macros);

    applyProfile(state, files, settings, repaint, nullptr); // creates the files
    // Drops the replacements counted while creating the files, so the averages below cover just
    // the timed rounds.
    files.reset();
    constexpr int kRounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        applyProfile(state, files, settings, repaint, nullptr);
    // Converts the clock's ticks to fractional milliseconds: 75 ms over 50 rounds prints as 1.500.
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;

    std::printf("apply: %.3f ms per Apply (%d rounds)\n", elapsed.count() / kRounds, kRounds);
    // Dividing by a double keeps the fraction: 149 replacements in 50 rounds show as 3.0, where
    // integer division would give 2.
    std::printf("configuration file replaced %.1f times per Apply (goal: at most 3)\n",
                files.replacements(state.paths.configPath) / double(kRounds));
    std::printf("macro file replaced %.1f times per Apply (goal: 1)\n",
                files.replacements(state.paths.langMacroFile(state.uiLanguage)) / double(kRounds));
    // A total, not an average: the mouse is not reset, so the untimed Apply's reports count too.
    std::printf("reports sent: %zu\n", mouse.reports().size());
    fs::remove_all(dir);
    return 0;
}
