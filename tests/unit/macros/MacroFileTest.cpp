#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "macros/MacroValue.h"
#include "tests/doubles/MemoryProfileFiles.h"
#include "tests/doubles/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

const std::string Path = "/run/Macro_EN.dat";
const std::string Section(MacroFileSection);

std::string valueNamed(const std::u16string& name) {
    MacroRecord r;
    setMacroName(r, name);
    setRepeatCount(r, 4);
    return encodeMacroValue(r);
}

struct MacroFileFixture : ::testing::Test {
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    MacroSet set;
};

TEST_F(MacroFileFixture, MissingFileShowsTheMessageAndEmptiesTheList) {
    set.addMacro("Fire");
    readMacroFile(files, &dialogs, Path, Section, set);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "找不到配置文件");
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);
    EXPECT_EQ(set.userMacroCount(), 0);
    EXPECT_EQ(set.selectedMacro(), 0);
    EXPECT_EQ(macroName(set.snapshot(0)), "Fire"); // slots beyond the count keep their records
}

TEST_F(MacroFileFixture, CountIsReadFromItsFirstTwoCharacters) {
    const struct {
        std::string macroNum;
        int count;
    } cases[] = {{"100", 10}, {"3", 3}, {" 2", 2}, {"x", 0}, {"-1", 0}, {"99", 12}, {"", 0}};
    // 100 gives 10 because the second 0 is not read, 99 is cut to the 12 slots, and text that is
    // no number or is negative gives 0. A blank before the digit is one of the two characters.
    for (const auto& c : cases) {
        sim::MemoryProfileFiles::Section keys{{"macroNum", c.macroNum}};
        // Fourteen keys are more than the set holds, so the 12 for 99 comes from the limit and not
        // from keys running out.
        for (int i = 0; i < 14; ++i)
            keys[std::to_string(i)] = valueNamed(u"m" + std::u16string(1, u'a' + i));
        files.setFile(Path, {{Section, keys}});
        readMacroFile(files, &dialogs, Path, Section, set);
        EXPECT_EQ(set.userMacroCount(), c.count) << c.macroNum;
        EXPECT_EQ(set.selectedMacro(), c.count > 0 ? c.count - 1 : 0) << c.macroNum;
    }
    EXPECT_TRUE(dialogs.messages().empty());
    // Left by the 99 case: slot 11 holds key 11, an m and the twelfth letter, l. Reading the empty
    // count after it kept the record there.
    EXPECT_EQ(macroName(set.snapshot(11)), "ml");
}

TEST_F(MacroFileFixture, MissingKeyGivesAnEmptyRecordWithRepeatCountZero) {
    files.setFile(Path, {{Section, {{"macroNum", "2"}, {"0", valueNamed(u"Fire")}}}});
    // A stale record in slot 1, so the test can tell a slot that is emptied from one the read
    // merely skips.
    set.edit(1, [](MacroRecord& r) { setRepeatCount(r, 5); });
    readMacroFile(files, &dialogs, Path, Section, set);
    EXPECT_EQ(set.userMacroCount(), 2);
    EXPECT_EQ(macroName(set.snapshot(0)), "Fire");
    EXPECT_EQ(set.snapshot(1), MacroRecord{});
}

TEST_F(MacroFileFixture, SavesTheCountAndEveryMacroInOneBatch) {
    set.addMacro("a");
    set.addMacro("b");
    set.edit(1, [](MacroRecord& r) { insertEvent(r, 0, MouseLeft, ActionDown); });
    writeMacroFile(files, Path, Section, set);

    // One batch of three values: macroNum, 0 and 1.
    EXPECT_EQ(files.writeBatches(), (std::vector<std::size_t>{3}));
    const auto keys = files.file(Path).at(Section);
    EXPECT_EQ(keys.at("macroNum"), "2");
    EXPECT_EQ(keys.at("1"), encodeMacroValue(set.snapshot(1)));

    MacroSet loaded;
    readMacroFile(files, &dialogs, Path, Section, loaded);
    EXPECT_EQ(loaded.snapshot(1), set.snapshot(1));
}

TEST_F(MacroFileFixture, MacrosInsideAProfileSection) {
    set.addMacro("Fire");
    files.setFile(Path, {{"Config3", {{"DPI_SET_EN", "1"}}}});
    writeMacroFile(files, Path, "Config3", set);
    EXPECT_EQ(files.file(Path).at("Config3").at("DPI_SET_EN"), "1");

    MacroSet loaded;
    // A null dialogs pointer will do here: the file exists, so there is nothing to report.
    readMacroFile(files, nullptr, Path, "Config3", loaded);
    EXPECT_EQ(loaded.findByName("Fire"), 0);
}

TEST_F(MacroFileFixture, ConstantMacrosTakeAtMostEight) {
    sim::MemoryProfileFiles::Section keys{{"macroNum", "10"}};
    for (int i = 0; i < 10; ++i)
        keys[std::to_string(i)] = valueNamed(u"c" + std::u16string(1, u'0' + i));
    files.setFile(Path, {{Section, keys}});
    ConstantMacros constants;
    readMacroFile(files, &dialogs, Path, Section, constants);
    EXPECT_EQ(constants.constantMacroCount(), 8);
    EXPECT_EQ(macroName(constants.snapshot(7)), "c7");
}

} // namespace
} // namespace orbo
