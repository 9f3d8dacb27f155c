/*
 * Loads the shipped macro files with the program's reader and checks what they contain. The
 * constant macros are compared event by event with a table of key chords and by name with the
 * English skin, while the user macro files must come out empty. A recording dialog double stands
 * in for the user, so a message during loading fails the test.
 */
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "platform/linux/IniFileStore.h"
#include "tests/common/ShippedSkin.h"
#include "tests/doubles/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

const std::string shippedDir = ORBO_SHIPPED_DIR;

TEST(ShippedMacros, ConstantMacrosPlayWhatTheirFunctionNamesSay) {
    if (!test::shippedSkinPresent())
        GTEST_SKIP() << "the default skin is generated only in builds with Qt";
    IniFileStore files;
    sim::RecordingDialogs dialogs;
    ConstantMacros constants;
    readMacroFile(files, &dialogs, shippedDir + "/constMacro.dat", MacroFileSection, constants);
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(constants.constantMacroCount(), 8);

    // Modifier and key of each shortcut, as key codes: left Control, Alt and GUI, then the key.
    constexpr std::uint8_t ctrl = 224, alt = 226, gui = 227;
    // The order must follow the skin's function names from index 31 on. The keys are USB keyboard
    // usages, where A is 4, so the first pair is Ctrl with 6, which is C.
    const std::pair<std::uint8_t, std::uint8_t> chords[] = {
        {ctrl, 6}, {ctrl, 25}, {ctrl, 27}, {ctrl, 29}, {ctrl, 4}, {ctrl, 22}, {alt, 43}, {gui, 7}};
    const test::ShippedSkin english(UiLanguage::English);
    for (int j = 0; j < 8; ++j) {
        const MacroRecord record = constants.snapshot(j);
        EXPECT_EQ(macroName(record), english.skin.functionNames[31 + j]);
        // The loop below reads four events, so a wrong count has to stop the test here.
        ASSERT_EQ(record.eventCount, 4) << j;
        const auto [modifier, key] = chords[j];
        // The modifier goes down first and comes up last, so that it is held for the whole time
        // the key is down.
        const std::pair<std::uint8_t, std::uint8_t> expected[] = {
            {modifier, ActionDown}, {key, ActionDown}, {key, ActionUp}, {modifier, ActionUp}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(record.events[k].code, expected[k].first) << j << " event " << k;
            EXPECT_EQ(record.events[k].action, expected[k].second) << j << " event " << k;
        }
    }
}

TEST(ShippedMacros, UserMacroFilesOfBothLanguagesLoadEmpty) {
    IniFileStore files;
    for (const char* name : {"/Macro_EN.dat", "/Macro_CN.dat"}) {
        // Each file gets a new recorder and a new macro set, so nothing from the first can hide or
        // cause a failure in the second.
        sim::RecordingDialogs dialogs;
        MacroSet macros;
        readMacroFile(files, &dialogs, shippedDir + name, MacroFileSection, macros);
        EXPECT_TRUE(dialogs.messages().empty()) << name;
        EXPECT_EQ(macros.userMacroCount(), 0) << name;
    }
}

} // namespace
} // namespace orbo
