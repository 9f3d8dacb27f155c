// The macro file and the configuration file are replaced one after the other; a crash between
// any two replacements of an Apply must leave every configuration's macros somewhere.

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/ConfigurationActions.h"
#include "macros/MacroFile.h"
#include "macros/MacroValue.h"
#include "platform/Platform.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/MemoryProfileFiles.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace orbo {
namespace {

// Files in memory whose process dies after a given number of file replacements: later writes
// are lost, as they would be with the process.
class DyingFiles : public sim::MemoryProfileFiles {
public:
    int replacementsLeft = 1 << 30;

    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override {
        return live() && MemoryProfileFiles::writeValue(path, section, key, value);
    }
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override {
        return live() && MemoryProfileFiles::writeValues(path, writes);
    }

private:
    bool live() { return replacementsLeft-- > 0; }
};

class MacroFilePair : public ::testing::Test {
protected:
    MacroFilePair() {
        platform.dialogs = &dialogs;
        platform.settings = &settings;
        platform.repaint = &repaint;
    }

    static std::string macro(std::uint8_t code) {
        return encodeMacroValue(test::recordWith(MacroModeOnce, 1, {{code, ActionDown, 20}}));
    }
    void putMacro(const std::string& path, const std::string& section, const std::string& value) {
        const IniWrite writes[] = {{section, "macroNum", "1"}, {section, "0", value}};
        files->writeValues(path, writes);
    }
    std::string macroIn(const std::string& path, std::string_view section) {
        return files->readValue(path, section, "0", MacroValueLength + 1);
    }
    // Start-up's loading and its Apply.
    void start() {
        AppState state;
        state.paths = paths;
        readInitValues(state, *files, paths.configPath);
        loadProfile(state, platform, paths.configPath, state.currentConfig,
                    LoadFrom::Configuration);
        loadStartMacros(state, platform);
        applyProfile(state, platform);
    }
    // The macro sets the files hold anywhere; sections without macros read as none.
    std::set<std::string> macroSets() {
        std::set<std::string> sets;
        for (int n = 1; n <= kAppliedConfig; ++n)
            sets.insert(macroIn(paths.configPath, configSectionName(n)));
        sets.insert(macroIn(paths.macroFileEn(), MacroFileSection));
        sets.erase("");
        return sets;
    }

    Paths paths = makePaths("/run");
    std::unique_ptr<DyingFiles> files;
    sim::RecordingDialogs dialogs;
    sim::RecordingSystemSettings settings;
    sim::CountingRepaint repaint;
    Platform platform;
};

// Configuration 1 with macros A is current; the user chooses configuration 2 (macros B) and
// applies it, and the process dies after each number of replacements in turn. The next start
// keeps both A and B, and the configurations keep their own.
TEST_F(MacroFilePair, ACrashDuringApplyLosesNoConfigurationsMacros) {
    const std::string a = macro(4);
    const std::string b = macro(5);
    for (int replacements = 0;; ++replacements) {
        files = std::make_unique<DyingFiles>();
        platform.files = files.get();
        files->writeValues(paths.configPath, std::vector<IniWrite>{{"Init", "CurConfig", "1"},
                                                                   {"Init", "VER_SEL", "1"}});
        putMacro(paths.configPath, "Config1", a);
        putMacro(paths.configPath, "Config2", b);
        putMacro(paths.macroFileEn(), std::string(MacroFileSection), a);
        start(); // the files as a clean run leaves them
        ASSERT_EQ(macroSets(), (std::set<std::string>{a, b}));

        AppState window;
        window.paths = paths;
        readInitValues(window, *files, paths.configPath);
        chooseConfiguration(window, platform, 2);
        files->replacementsLeft = replacements;
        applyProfile(window, platform);
        const bool finished = files->replacementsLeft >= 0;
        files->replacementsLeft = 1 << 30;

        start();
        const std::set<std::string> kept = macroSets();
        EXPECT_TRUE(kept.contains(a)) << "after " << replacements << " replacements";
        EXPECT_TRUE(kept.contains(b)) << "after " << replacements << " replacements";
        EXPECT_EQ(macroIn(paths.configPath, "Config1"), a);
        EXPECT_EQ(macroIn(paths.configPath, "Config2"), b);
        if (finished)
            break;
    }
}

} // namespace
} // namespace orbo
