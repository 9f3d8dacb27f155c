/*
 * Checks the actions a user takes on whole configurations: reset, export and import, choosing one,
 * hiding the window, following the mouse's DPI level and switching language. The tests give each
 * section a fire interval of its own, so one number tells which section a profile came from. Each
 * then runs the action and compares the state in memory with the file, since several actions must
 * change one and leave the other alone.
 */
#include "config/ConfigurationActions.h"

#include "ConfigFixture.h"
#include "config/ConfigFile.h"
#include "macros/MacroFile.h"

namespace orbo {
namespace {

// A section of the defaults that a test can tell apart by its fire interval.
std::string sectionFiring(const std::string& section, int fireMs) {
    std::string text = defaultSectionText(section);
    text.replace(text.find("FIRE_TIME=50"), 12, "FIRE_TIME=" + std::to_string(fireMs));
    return text;
}

// Adds a reader for the mark that sectionFiring leaves in a section.
class ConfigurationActionsTest : public ConfigFixture {
protected:
    int fireTimeOf(const std::string& path, int n) {
        // Reads the file through the store, not the state. A value without a number makes stoi
        // throw, which fails the test.
        return std::stoi(store.readValue(path, configSectionName(n), "FIRE_TIME", 5));
    }
};

TEST_F(ConfigurationActionsTest, ResetFillsEachConfigurationFromItsTemplate) {
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Second}) {
        // There is no template for configuration 1, and only configuration 5 has one for English,
        // so the built-in defaults, the common templates and the language's own template are all
        // covered. The file is written anew for each language, as the first reset changes it.
        put(configPath(), sectionFiring("Config1", 1) + sectionFiring("Config5", 5) +
                              "0=kept macro\n" + sectionFiring("CfgReset2", 102) +
                              sectionFiring("CfgReset3", 103) + sectionFiring("CfgReset4", 104) +
                              sectionFiring("CfgReset5", 105) + sectionFiring("CfgReset_EN5", 205));
        state.uiLanguage = language;
        state.currentConfig = 4;
        // No answer is queued, and the dialog double's own answer lets the reset go ahead.
        ASSERT_TRUE(resetToDefaults(state, files, dialogs, settings, repaint, *platform.programs));

        // Without a template the built-in 50 is used, not the 1 that was in the file.
        EXPECT_EQ(fireTimeOf(configPath(), 1), 50);
        EXPECT_EQ(fireTimeOf(configPath(), 2), 102);
        EXPECT_EQ(fireTimeOf(configPath(), 3), 103);
        EXPECT_EQ(fireTimeOf(configPath(), 4), 104);
        // English prefers the CfgReset_EN5 template; the second language takes CfgReset5.
        EXPECT_EQ(fireTimeOf(configPath(), 5), language == UiLanguage::English ? 205 : 105);
        // The reset writes the profile's keys over the section and leaves its other keys, such as
        // macros, in place.
        EXPECT_EQ(store.readValue(configPath(), "Config5", "0", 100), "kept macro");
        // The current configuration is reloaded and applied.
        EXPECT_EQ(state.profile.fireInterval, 104);
        // Section 6 is the applied copy, so a 104 here shows that configuration 4 was applied and
        // not just loaded.
        EXPECT_EQ(fireTimeOf(configPath(), 6), 104);
        EXPECT_EQ(store.readValue(configPath(), "Init", "CurConfig", 5), "4");
    }
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Whether to recover");
    EXPECT_EQ(messages[1].text, "回復するかどうか");
    EXPECT_EQ(messages[0].style, MessageBoxStyle::OkCancelQuestion);
}

TEST_F(ConfigurationActionsTest, CancelledResetChangesNothing) {
    const std::string before = sectionFiring("Config1", 1) + sectionFiring("CfgReset2", 102);
    put(configPath(), before);
    state.currentConfig = 1;
    state.profile.fireInterval = 77;
    // Must be queued before the call, which asks at once.
    dialogs.queueAnswer(MessageBoxResult::Cancel);
    EXPECT_FALSE(resetToDefaults(state, files, dialogs, settings, repaint, *platform.programs));
    // The file is compared byte for byte, so even a rewrite with a different layout would fail.
    EXPECT_EQ(contents(configPath()), before);
    EXPECT_EQ(state.profile.fireInterval, 77);
}

TEST_F(ConfigurationActionsTest, ExportThenImportGivesBackTheProfile) {
    const std::string exchange = (dir / "exchange.ini").string();
    // The target already has another section and an old Config7 with a key the program does not
    // know. The export must replace K0 and keep the rest.
    put(exchange, "[Other]\nA=1\n[Config7]\nK0=9\nUNKNOWN=2\n");
    loadBuiltInDefaults(state.profile);
    state.profile.buttonFunction[3] = 33;
    state.profile.dpiLevel = 2;
    state.profile.macroMode2 = 4;
    state.profile.fireInterval = 120;
    state.macroSet.addMacro("Fire");
    state.macroSet.addMacro("Reload");
    const Profile exported = state.profile;
    // Macros count from 0, so this is "Reload", the second one.
    const MacroRecord reload = state.macroSet.snapshot(1);
    exportProfile(state, files, exchange);

    AppState imported;
    // With the same paths, an import that also saved the configuration would create the file whose
    // absence is checked at the end.
    imported.paths = state.paths;
    importProfile(imported, files, dialogs, exchange);
    EXPECT_EQ(imported.profile, exported);
    EXPECT_EQ(imported.macroSet.userMacroCount(), 2);
    EXPECT_EQ(imported.macroSet.snapshot(1), reload);
    EXPECT_EQ(store.readValue(exchange, "Other", "A", 5), "1");
    EXPECT_EQ(store.readValue(exchange, "Config7", "UNKNOWN", 5), "2");
    EXPECT_FALSE(files.fileExists(configPath()));
}

// A text file, or an INI file without an exported profile, is named in the UI language and
// changes neither the profile nor the macros.
TEST_F(ConfigurationActionsTest, ImportOfAFileWithoutAProfileSaysSoAndChangesNothing) {
    const std::string text = (dir / "hello.txt").string();
    const std::string other = (dir / "other.ini").string();
    put(text, "hello world\n");
    // Config7 is there but holds no profile key, and the profile keys are in Config1. Neither may
    // pass for an exported profile.
    put(other, "[Config1]\nK0=1\n[Config7]\nmacroNum=0\n");
    loadBuiltInDefaults(state.profile);
    state.profile.fireInterval = 120;
    state.macroSet.addMacro("Fire");
    const Profile before = state.profile;
    struct Case {
        // A reference, so the path strings above must outlive the cases.
        const std::string& path;
        UiLanguage language;
        const char* said;
    };
    for (const Case& c :
         {Case{text, UiLanguage::English,
               "This file holds no exported profile; nothing was imported."},
          Case{other, UiLanguage::Second,
               "このファイルにはエクスポートされたプロファイルがありません。何も読み込みませんでした。"}}) {
        state.uiLanguage = c.language;
        importProfile(state, files, dialogs, c.path);
        // Stops here if nothing was said, as back() on an empty list is undefined.
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, c.path + "\n" + c.said);
        EXPECT_EQ(state.profile, before) << c.path;
        EXPECT_EQ(state.macroSet.userMacroCount(), 1) << c.path;
    }
}

TEST_F(ConfigurationActionsTest, ChoosingAConfigurationReplacesTheProfileOnly) {
    put(configPath(),
        "[Init]\nCurConfig=1\n" + sectionFiring("Config1", 1) + sectionFiring("Config3", 3));
    state.currentConfig = 1;
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    state.profile.fireInterval = 200; // an unsaved edit
    chooseConfiguration(state, files, dialogs, 3);
    EXPECT_EQ(state.currentConfig, 3);
    EXPECT_EQ(state.profile.fireInterval, 3);
    // The unsaved 200 is dropped, not written to the configuration being left.
    EXPECT_EQ(fireTimeOf(configPath(), 1), 1);
    // Choosing changes the number in memory only; the file gets it when the profile is applied.
    EXPECT_EQ(store.readValue(configPath(), "Init", "CurConfig", 5), "1");
}

TEST_F(ConfigurationActionsTest, HidingReloadsTheAppliedCopyWithTheCurrentDpiLevel) {
    // Three different intervals are in play: 2 from the configuration, 250 as an unsaved edit and
    // 6 in the applied copy.
    put(configPath(), sectionFiring("Config2", 2) + sectionFiring("Config6", 6));
    state.currentConfig = 2;
    loadProfile(state, files, dialogs, configPath(), 2, LoadFrom::Configuration);
    state.profile.fireInterval = 250;
    state.profile.dpiLevel = 4;
    reloadAppliedProfile(state, files, dialogs);
    EXPECT_EQ(state.profile.fireInterval, 6);
    // The applied copy has level 1, so the 4 was carried over from before the reload.
    EXPECT_EQ(state.profile.dpiLevel, 4);
    EXPECT_EQ(state.currentConfig, 2);
}

// The applied copy has the current level disabled (enabled and chosen since, but not applied): the
// load must not move the level off it, and the file holds the same level as memory.
TEST_F(ConfigurationActionsTest, HidingKeepsADpiLevelTheAppliedCopyHasDisabled) {
    std::string applied = defaultSectionText("Config6");
    // The replaced text is 13 characters long, and both texts have the same length.
    applied.replace(applied.find("DPI_SET_EN4=1"), 13, "DPI_SET_EN4=0");
    put(configPath(), defaultSectionText("Config1") + applied);
    state.currentConfig = 1;
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    state.profile.dpiLevel = 4;
    reloadAppliedProfile(state, files, dialogs);
    EXPECT_EQ(state.profile.dpiLevel, 4);
    // The level is kept without enabling it; the applied copy's flag stays as it was, in memory
    // and in the file.
    EXPECT_FALSE(state.profile.dpiLevelEnabled[4]);
    EXPECT_EQ(store.readValue(configPath(), "Config6", "DPI_LEVEL", 5), "4");
    EXPECT_EQ(store.readValue(configPath(), "Config6", "DPI_SET_EN4", 5), "0");
}

TEST_F(ConfigurationActionsTest, FollowingTheMouseDpiLevelSavesItForTheConfiguration) {
    state.currentConfig = 3;
    loadBuiltInDefaults(state.profile);
    followDeviceDpiLevel(state, files, repaint, 5);
    EXPECT_EQ(state.profile.dpiLevel, 5);
    EXPECT_EQ(repaint.count(), 1);
    // The file did not exist before. Only this key is written, so other edits in memory are not
    // saved along with the level.
    EXPECT_EQ(contents(configPath()), "[Config3]\nDPI_LEVEL=5\n");

    // Levels run from 0 to 5, so 6 is the first one past the end. It is ignored without a repaint.
    followDeviceDpiLevel(state, files, repaint, 6); // no such level
    EXPECT_EQ(state.profile.dpiLevel, 5);
    EXPECT_EQ(repaint.count(), 1);
}

TEST_F(ConfigurationActionsTest, SwitchingLanguageRecordsItAndLoadsItsMacros) {
    state.macroSet.addMacro("English");
    // The two languages' files get different numbers of macros, one and none, so the count tells
    // which file was loaded.
    writeMacroFile(files, state.paths.macroFileEn(), MacroFileSection, state.macroSet);
    put(state.paths.macroFileCn(), "[Macros]\nmacroNum=0\n");

    // Only records the choice. The macros change with the separate load that follows, which picks
    // the file by the language now set.
    setLanguage(state, files, UiLanguage::Second);
    loadLanguageMacros(state, files, dialogs);
    EXPECT_EQ(store.readValue(configPath(), "Init", "VER_SEL", 5), "0");
    EXPECT_EQ(state.macroSet.userMacroCount(), 0);
    setLanguage(state, files, UiLanguage::English);
    loadLanguageMacros(state, files, dialogs);
    EXPECT_EQ(state.uiLanguage.load(), UiLanguage::English);
    EXPECT_EQ(store.readValue(configPath(), "Init", "VER_SEL", 5), "1");
    // The set was empty after the first switch, so this macro can only have come from the English
    // file.
    EXPECT_EQ(state.macroSet.userMacroCount(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace orbo
