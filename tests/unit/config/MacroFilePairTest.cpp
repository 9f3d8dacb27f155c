// The macro file and the configuration file are replaced one after the other; a crash between
// any two replacements of an Apply or a Save must leave every configuration its own macros, and
// no start may drop what the macro file holds for the current configuration.

#include "config/MacroFilePair.h"
#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/ConfigurationActions.h"
#include "macros/MacroFile.h"
#include "macros/MacroValue.h"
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
    // The files of a clean run: configuration 1 with A is current, configuration 2 holds B.
    void cleanFiles(const std::string& a, const std::string& b) {
        files = std::make_unique<DyingFiles>();
        files->writeValues(paths.configPath, std::vector<IniWrite>{{"Init", "CurConfig", "1"},
                                                                   {"Init", "VER_SEL", "1"}});
        putMacro(paths.configPath, "Config1", a);
        putMacro(paths.configPath, "Config2", b);
        putMacro(paths.macroFileEn(), std::string(MacroFileSection), a);
        start();
    }
    // Start-up's loading and its Apply.
    void start() {
        AppState state;
        state.paths = paths;
        readInitValues(state, *files, paths.configPath);
        loadProfile(state, *files, dialogs, paths.configPath, state.currentConfig,
                    LoadFrom::Configuration);
        loadLanguageMacros(state, *files, dialogs);
        applyProfile(state, *files, settings, repaint, nullptr);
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
};

// Configuration 1 with macros A is current; the user chooses configuration 2 (macros B) and
// applies it, or edits its macros to C and saves them, and the process dies after each number
// of replacements in turn. The next start keeps each configuration's own macros.
TEST_F(MacroFilePair, ACrashDuringApplyOrSaveLosesNoConfigurationsMacros) {
    const std::string a = macro(4);
    const std::string b = macro(5);
    const std::string c = macro(6);
    for (const bool save : {false, true}) {
        for (int replacements = 0;; ++replacements) {
            cleanFiles(a, b);
            ASSERT_EQ(macroSets(), (std::set<std::string>{a, b}));

            AppState window;
            window.paths = paths;
            readInitValues(window, *files, paths.configPath);
            chooseConfiguration(window, *files, dialogs, 2);
            files->replacementsLeft = replacements;
            if (save) {
                MacroRecord edited{};
                decodeMacroValue(c, edited);
                window.macroSet.load(std::span(&edited, 1));
                writeMacroFilePair(window, *files, savedProfileWrites(window, 2, WithMacros::Yes));
            } else {
                applyProfile(window, *files, settings, repaint, nullptr);
            }
            const bool finished = files->replacementsLeft >= 0;
            files->replacementsLeft = 1 << 30;

            start();
            const std::string context =
                (save ? "save" : "apply") + std::string(", ") + std::to_string(replacements);
            EXPECT_EQ(macroIn(paths.configPath, "Config1"), a) << context;
            const int current =
                std::stoi(files->readValue(paths.configPath, "Init", "CurConfig", 5));
            EXPECT_EQ(macroIn(paths.macroFileEn(), MacroFileSection),
                      macroIn(paths.configPath, configSectionName(current)))
                << context;
            if (save)
                EXPECT_TRUE(macroIn(paths.configPath, "Config2") == b ||
                            macroIn(paths.configPath, "Config2") == c)
                    << context;
            else
                EXPECT_EQ(macroIn(paths.configPath, "Config2"), b) << context;
            if (finished)
                break;
        }
    }
}

// What the configuration file says of the macro file's generation, against the macro file's
// own: a start trusts the macro file unless the configuration file is newer, which only a save
// cut between its two files leaves.
TEST_F(MacroFilePair, AStartDropsTheMacroFileOnlyForANewerConfigurationFile) {
    const std::string fromConfig = macro(4);
    const std::string fromMacroFile = macro(7);
    struct Case {
        const char* what;
        const char* configGeneration; // nullptr: no key, as shipped or written by older versions
        const char* macroGeneration;
        bool macroFileKept;
    };
    const Case cases[] = {
        {"shipped configuration file", nullptr, "2", true},
        {"neither file numbered", nullptr, nullptr, true},
        {"configuration file from an older backup", "3", "9", true},
        {"a complete save", "9", "9", true},
        {"a save cut between its files", "10", "9", false},
    };
    for (const Case& c : cases) {
        files = std::make_unique<DyingFiles>();
        files->writeValues(paths.configPath, std::vector<IniWrite>{{"Init", "CurConfig", "1"},
                                                                   {"Init", "VER_SEL", "1"}});
        if (c.configGeneration)
            files->writeValue(paths.configPath, "Init", "MACRO_GEN_EN", c.configGeneration);
        putMacro(paths.configPath, "Config1", fromConfig);
        putMacro(paths.macroFileEn(), std::string(MacroFileSection), fromMacroFile);
        if (c.macroGeneration)
            files->writeValue(paths.macroFileEn(), MacroFileSection, "MACRO_GEN",
                              c.macroGeneration);
        start();
        const std::string kept = c.macroFileKept ? fromMacroFile : fromConfig;
        EXPECT_EQ(macroIn(paths.macroFileEn(), MacroFileSection), kept) << c.what;
        EXPECT_EQ(macroIn(paths.configPath, "Config1"), kept) << c.what;
    }
}

// Configuration 1 with A is applied; configuration 3, without macros, is shown. Switching the
// language there and back leaves configuration 3 without macros, and a later Save keeps it so.
TEST_F(MacroFilePair, ALanguageSwitchShowsNoOtherConfigurationsMacros) {
    const std::string a = macro(4);
    cleanFiles(a, macro(5));
    putMacro(paths.macroFileCn(), std::string(MacroFileSection), macro(8));
    AppState window;
    window.paths = paths;
    readInitValues(window, *files, paths.configPath);
    chooseConfiguration(window, *files, dialogs, 3);
    ASSERT_EQ(window.macroSet.userMacroCount(), 0);
    for (const UiLanguage language : {UiLanguage::Second, UiLanguage::English}) {
        setLanguage(window, *files, language);
        loadLanguageMacros(window, *files, dialogs);
        EXPECT_EQ(window.macroSet.userMacroCount(), 0);
    }
    writeMacroFilePair(window, *files, savedProfileWrites(window, 3, WithMacros::Yes));
    EXPECT_EQ(macroIn(paths.configPath, "Config3"), "");

    // Back on configuration 1, the language's file holds its macros and is taken.
    chooseConfiguration(window, *files, dialogs, 1);
    setLanguage(window, *files, UiLanguage::English);
    loadLanguageMacros(window, *files, dialogs);
    ASSERT_EQ(window.macroSet.userMacroCount(), 1);
    EXPECT_EQ(encodeMacroValue(window.macroSet.snapshot(0)), a);
}

} // namespace
} // namespace orbo
