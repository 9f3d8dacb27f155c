/*
 * Checks how profiles and the Init values travel between the INI file and the program's state.
 * Most tests write a file by hand or with saveProfile, load it back and compare the profile, and
 * so pin down the key order, the cutting of long values, the treatment of missing keys and
 * sections, and the file encodings read. Loading works in two steps that are tested apart:
 * readProfileSection gives the raw numbers, and loadProfile also brings them into range. The last
 * test saves from two threads into one file.
 */
#include "config/ConfigFile.h"

#include "ConfigFixture.h"
#include "DefaultProfile.h"

#include <thread>

namespace orbo {
namespace {

using ConfigFileTest = ConfigFixture;

TEST_F(ConfigFileTest, SaveWritesTheSectionInKeyOrderInOneReplacement) {
    loadBuiltInDefaults(state.profile);
    // A value other than the default 0, to show that the key is written from the profile.
    state.profile.macroMode2 = 3;
    saveProfile(state, files, configPath(), 1, WithMacros::No);
    // The whole file is compared, so a key out of order, missing or added fails the test.
    EXPECT_EQ(contents(configPath()), defaultSectionText("Config1", "\n", 3));
    EXPECT_EQ(files.replacements(configPath()), 1);
}

TEST_F(ConfigFileTest, SavedProfileLoadsBack) {
    Profile& p = state.profile;
    loadBuiltInDefaults(p);
    p.buttonFunction[2] = 41;
    p.wheelStatus = 1;
    p.dpiLevel = 4;
    p.dpiStep[5] = 0;
    p.dpiLevelEnabled[3] = false;
    p.dpiColour[2].g = 7;
    p.ledMode = 3;
    p.cycleColourEnabled[6] = false;
    p.fireInterval = 300;
    const Profile saved = p;
    saveProfile(state, files, configPath(), 4, WithMacros::No);
    // Wiped so that a field the load does not fill shows up as a difference.
    state.profile = Profile{};
    loadProfile(state, files, dialogs, configPath(), 4, LoadFrom::Configuration);
    EXPECT_EQ(state.profile, saved);
}

TEST_F(ConfigFileTest, ValuesAreCutToTheReadersBuffersAndKeepTheirLowByte) {
    struct Case {
        std::string key, value;
        int raw; // the field as read, before it is brought into range
    };
    // Text is cut first, then converted, then narrowed for some keys. FIRE_TIME keeps four
    // characters, so 12345 gives 1234; DPI_SET0 keeps the low byte, 300 - 256 = 44; DPI0_R keeps
    // nine digits and is not narrowed. Leading blanks are skipped, reading stops at the first
    // character that is no digit, and text without a number gives 0.
    const std::vector<Case> cases = {
        {"FIRE_TIME", "12345", 1234}, {"DPI_SET0", "300", 44}, {"DPI0_R", "12345678901", 123456789},
        {"LED_TYPE", "258", 2},       {"K3", "  -17x", -17},   {"DPI_LEVEL", "abc", 0},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / (c.key + ".ini")).string();
        put(path, "[Config2]\n" + c.key + "=" + c.value + "\n");
        Profile p;
        // Calls the section reader directly, because loadProfile would bring the numbers into
        // range and hide them.
        ASSERT_TRUE(readProfileSection(files, path, "Config2", p));
        // The last branch serves DPI_LEVEL, so a case with a new key needs a branch of its own or
        // it is compared with the wrong field.
        const std::int32_t raw = c.key == "FIRE_TIME"  ? p.fireInterval
                                 : c.key == "DPI_SET0" ? p.dpiStep[0]
                                 : c.key == "DPI0_R"   ? p.dpiColour[0].r
                                 : c.key == "LED_TYPE" ? p.ledMode
                                 : c.key == "K3"       ? p.buttonFunction[3]
                                                       : p.dpiLevel;
        EXPECT_EQ(raw, c.raw) << c.key << "=" << c.value;
    }
}

TEST_F(ConfigFileTest, FlagsLoadFromAnyNumberAndSaveAsBits) {
    // Config2 holds just these two keys. The 7 must count as on and be saved as 1; of 255 only the
    // seven colour bits stay, 0x7F, which is saved as 127.
    put(configPath(),
        defaultSectionText("Config1") + "[Config2]\nDPI_SET_EN2=7\nCYC_7COL_EN=255\n");
    loadProfile(state, files, dialogs, configPath(), 2, LoadFrom::Configuration);
    EXPECT_TRUE(state.profile.dpiLevelEnabled[2]);
    EXPECT_EQ(cycleColourMask(state.profile), 0x7F);
    saveProfile(state, files, configPath(), 2, WithMacros::No);
    EXPECT_EQ(store.readValue(configPath(), "Config2", "DPI_SET_EN2", 10), "1");
    EXPECT_EQ(store.readValue(configPath(), "Config2", "CYC_7COL_EN", 10), "127");
}

TEST_F(ConfigFileTest, OutOfRangeValuesAreBroughtInOnLoad) {
    std::string text = defaultSectionText("Config3");
    // The lengths given to replace are those of the old text, here 12 characters, and must change
    // with it.
    text.replace(text.find("FIRE_TIME=50"), 12, "FIRE_TIME=12345");
    text.replace(text.find("DPI_SET0=2"), 10, "DPI_SET0=300");
    put(configPath(), text);
    loadProfile(state, files, dialogs, configPath(), 3, LoadFrom::Configuration);
    // Cutting comes before the range: 12345 is read as 1234 and then held at 300. In the same way
    // the step 300 becomes 44 and then 11.
    EXPECT_EQ(state.profile.fireInterval, 300);
    EXPECT_EQ(state.profile.dpiStep[0], 11);
}

TEST_F(ConfigFileTest, SectionWithoutAKeyReadsItAsZero) {
    std::string text = defaultSectionText("Config1");
    text.replace(text.find("WHEEL_STATUS=0"), 14, "WHEEL_STATUS=1");
    put(configPath(), text);
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    EXPECT_EQ(state.profile.wheelStatus, 1);

    // The 15 characters are the line with its line end. The state still holds 1 from the first
    // load, so the 0 expected below shows that a missing key is set to zero and does not keep its
    // old value.
    text.erase(text.find("WHEEL_STATUS=1\n"), 15);
    put(configPath(), text);
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    Profile expected = builtInDefaults();
    // The built-in defaults do not set this field, so it is taken over from the loaded profile to
    // leave it out of the comparison.
    expected.macroMode2 = state.profile.macroMode2;
    EXPECT_EQ(state.profile, expected);
}

TEST_F(ConfigFileTest, MissingSectionOrFileLoadsTheBuiltInDefaults) {
    // Loading the defaults must leave this field as it was, unlike the rest of the profile.
    state.profile.macroMode2 = 9;
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    Profile expected = builtInDefaults();
    expected.macroMode2 = 9;
    EXPECT_EQ(state.profile, expected);

    // A section without one known key counts as missing. Otherwise the rule for missing keys would
    // apply and the fields would be read as zero, not as the defaults.
    put(configPath(), "[Config1]\nUNRELATED=4\n");
    state.profile = Profile{};
    loadProfile(state, files, dialogs, configPath(), 1, LoadFrom::Configuration);
    EXPECT_EQ(state.profile.buttonFunction[0], kPrimaryClick);
    EXPECT_EQ(state.profile.fireInterval, 50);
}

TEST_F(ConfigFileTest, CrlfUtf16FileFromAnotherProgramLoadsTheSameProfile) {
    std::string text = defaultSectionText("Config5", "\r\n");
    text.replace(text.find("FIRE_TIME=50"), 12, "FIRE_TIME=120");
    text.replace(text.find("K2=3"), 4, "K2=41");
    // The byte order mark for little-endian UTF-16. Adding a zero byte after each character is a
    // correct conversion only because the text is plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    put(configPath(), utf16);
    loadProfile(state, files, dialogs, configPath(), 5, LoadFrom::Configuration);
    Profile expected = builtInDefaults();
    expected.fireInterval = 120;
    expected.buttonFunction[2] = 41;
    EXPECT_EQ(state.profile, expected);
}

TEST_F(ConfigFileTest, ConfigurationsCarryTheirMacrosTemplatesDoNot) {
    state.macroSet.addMacro("Fire");
    loadBuiltInDefaults(state.profile);
    saveProfile(state, files, configPath(), 3, WithMacros::Yes);
    EXPECT_EQ(files.replacements(configPath()), 1);
    const std::string text = contents(configPath());
    // A failed find returns npos, the largest value, so being below the size means found. The
    // macros follow directly after the last profile key, in the same section.
    EXPECT_LT(text.find("FIRE_TIME=50\nmacroNum=1\n0="), text.size());

    // The added macroNum=0 falls into CfgReset3, the section the text ends with. If templates
    // carried macros, the load from it would empty the set.
    put(configPath(), text + defaultSectionText("CfgReset3") + "macroNum=0\n");
    AppState loaded;
    loadProfile(loaded, files, dialogs, configPath(), 3, LoadFrom::Configuration);
    EXPECT_EQ(loaded.macroSet.userMacroCount(), 1);
    loadProfile(loaded, files, dialogs, configPath(), 3, LoadFrom::ResetTemplate);
    EXPECT_EQ(loaded.macroSet.userMacroCount(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ConfigFileTest, InitValues) {
    struct Case {
        std::string init;
        int config;
        UiLanguage language;
    };
    // 0 and 6 lie just outside the valid 1 to 5 and fall back to 1, although section 6 exists as
    // the applied copy. A missing VER_SEL reads as 0, the second language.
    const std::vector<Case> cases = {
        {"CurConfig=3\nVER_SEL=1\n", 3, UiLanguage::English},
        {"CurConfig=5\nVER_SEL=0\n", 5, UiLanguage::Second},
        {"CurConfig=12345\nVER_SEL=257\n", 1, UiLanguage::English}, // "1234"; low byte 1
        {"CurConfig=0\n", 1, UiLanguage::Second},
        {"CurConfig=6\nVER_SEL=2\n", 1, UiLanguage::English}, // any non-zero value is English
        {"CurConfig=2\nVER_SEL=255\n", 2, UiLanguage::English},
        {"CurConfig=2\nVER_SEL=256\n", 2, UiLanguage::Second}, // low byte 0
        {"", 1, UiLanguage::Second},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = (dir / ("init" + std::to_string(i) + ".ini")).string();
        put(path, "[Init]\n" + c.init);
        readInitValues(state, files, path);
        EXPECT_EQ(state.currentConfig, c.config) << c.init;
        EXPECT_EQ(state.uiLanguage.load(), c.language) << c.init;
    }
    // Set to something other than 1 first, so the 1 below must come from the reader.
    state.currentConfig = 3;
    readInitValues(state, files, configPath()); // no file at all
    EXPECT_EQ(state.currentConfig, 1);
}

TEST_F(ConfigFileTest, InitValuesAreWrittenBack) {
    state.currentConfig = 4;
    state.uiLanguage = UiLanguage::English;
    const IniWrite current = currentConfigWrite(state);
    // The current number is only described by currentConfigWrite; it reaches the file here, while
    // writeLanguage writes by itself.
    files.writeValues(configPath(), std::span(&current, 1));
    writeLanguage(state, files, configPath());
    EXPECT_EQ(contents(configPath()), "[Init]\nCurConfig=4\nVER_SEL=1\n");
}

TEST_F(ConfigFileTest, DpiLevelFromAnotherThreadLosesNoKey) {
    loadBuiltInDefaults(state.profile);
    // The second thread has a state of its own, so the two share only the file store and the file.
    AppState player;
    constexpr int kRounds = 40;
    std::thread other([&] {
        for (int i = 0; i < kRounds; ++i) {
            player.profile.dpiLevel = i % kDpiLevels;
            // Changes one key in Config2 while the other thread rewrites Config1. If reading,
            // changing and replacing the file were not one step, one save would undo the other.
            saveDpiLevel(player, files, configPath(), 2);
        }
    });
    for (int i = 0; i < kRounds; ++i)
        saveProfile(state, files, configPath(), 1, WithMacros::No);
    // Both threads must be done before the file is read.
    other.join();
    // Config1 has to be there as one unbroken run of text, so a lost key or a line of the other
    // section in between fails.
    EXPECT_NE(contents(configPath()).find(defaultSectionText("Config1")), std::string::npos);
    // The last round is 39, and 39 % 6 leaves level 3.
    EXPECT_EQ(store.readValue(configPath(), "Config2", "DPI_LEVEL", 5),
              std::to_string((kRounds - 1) % kDpiLevels));
}

} // namespace
} // namespace orbo
