/*
 * Saves macro sets to a real file and loads them back, fixing the exact text on disk and what the
 * reader makes of leftover keys and unreadable files. The fixture gives each test its own
 * directory, file store and dialog recorder. A test writes a set, inspects the raw text or single
 * keys, then reads into a fresh set and compares.
 */
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "macros/MacroValue.h"
#include "platform/linux/IniFileStore.h"
#include "tests/doubles/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orbo {
namespace {

namespace fs = std::filesystem;

// The macro files through the real INI engine, on disk.
struct MacroFileOnDisk : ::testing::Test {
    // Named after the running test, so tests run side by side in separate processes do not delete
    // each other's files.
    fs::path dir = fs::temp_directory_path() /
                   ("orbo-macros-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string path = (dir / "Macro_EN.dat").string();
    IniFileStore files;
    sim::RecordingDialogs dialogs;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string text() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(MacroFileOnDisk, WorkedExampleIsWrittenToTheCharacterAndReadBack) {
    MacroSet set;
    set.addMacro("Fire");
    set.edit(0, [](MacroRecord& r) {
        toggleRepeatMode(r);
        setRepeatCount(r, 3);
        insertEvent(r, 0, 4, ActionDown);
        setDelayAfter(r, 0, 50);
        insertEvent(r, 1, 4, ActionUp);
    });
    writeMacroFile(files, path, MacroFileSection, set);

    // Each byte is three decimal digits: F is 70, so its two-byte character is 070000, and the
    // name fills 40 bytes. Then come mode 1, repeat count 3 low byte first, and 2 events. Key code
    // 4 is stored as 065, followed by its action and a two-byte delay; the second event's 30 ms
    // comes from insertEvent. The last zeros are 253 unused four-byte slots.
    const std::string value = "070000105000114000101000" + std::string(96, '0') + "001003000002" +
                              "065001050000" + "065002030000" + std::string(3036, '0');
    const std::string written = text();
    EXPECT_NE(written.find("[Macros]"), std::string::npos);
    EXPECT_NE(written.find("macroNum=1"), std::string::npos);
    EXPECT_NE(written.find("0=" + value), std::string::npos);

    MacroSet loaded;
    readMacroFile(files, &dialogs, path, MacroFileSection, loaded);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(loaded.userMacroCount(), 1);
    EXPECT_EQ(loaded.snapshot(0), set.snapshot(0));
}

TEST_F(MacroFileOnDisk, SavingThreeOverFiveKeepsTheHigherKeys) {
    MacroSet set;
    for (const char* name : {"a", "b", "c", "d", "e"})
        set.addMacro(name);
    writeMacroFile(files, path, MacroFileSection, set);
    // Each deletion moves the rest down, so removing index 0 twice leaves c, d and e at 0 to 2.
    set.deleteMacro(0);
    set.deleteMacro(0);
    writeMacroFile(files, path, MacroFileSection, set);

    // Keys 3 and 4 still hold the first save, yet the load below stops at three macros.
    EXPECT_FALSE(files.readValue(path, MacroFileSection, "3", 4000).empty());
    EXPECT_FALSE(files.readValue(path, MacroFileSection, "4", 4000).empty());
    MacroSet loaded;
    readMacroFile(files, &dialogs, path, MacroFileSection, loaded);
    EXPECT_EQ(loaded.userMacroCount(), 3);
    EXPECT_EQ(macroName(loaded.snapshot(0)), "c");
    EXPECT_EQ(loaded.selectedMacro(), 2);
}

// A file missing, too big to be a macro file (its start is a good one) or not a regular file is
// told and reads as no macros; the message says why a file that is there was refused, in the
// language asked for.
TEST_F(MacroFileOnDisk, UnreadableFileIsReportedAndReadsAsNoMacros) {
    const std::string missing = (dir / "constMacro.dat").string();
    const std::string oversized = (dir / "big.dat").string();
    std::ofstream(oversized) << "[Macros]\nmacroNum=1\n0=065\n";
    fs::resize_file(oversized, 65u << 20); // sparse: takes no room
    const std::string fifo = (dir / "fifo.dat").string();
    // Opening a FIFO for reading normally blocks until a writer comes, so a reader that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string file;
        UiLanguage language;
        std::string told;
    };
    // The first line of the message is the same in both languages; only the reason after it is
    // translated, and a missing file gets none.
    const Case cases[] = {
        {missing, UiLanguage::English, "找不到配置文件"},
        {oversized, UiLanguage::English, "找不到配置文件\n" + oversized + ": over the size limit"},
        {oversized, UiLanguage::Second,
         "找不到配置文件\n" + oversized + ": サイズの上限を超えています"},
        {fifo, UiLanguage::English, "找不到配置文件\n" + fifo + ": not a regular file"},
    };
    for (const Case& c : cases) {
        sim::RecordingDialogs told;
        ConstantMacros loaded;
        readMacroFile(files, &told, c.file, MacroFileSection, loaded, c.language);
        ASSERT_EQ(told.messages().size(), 1u) << c.file;
        EXPECT_EQ(told.messages()[0].text, c.told);
        EXPECT_EQ(loaded.constantMacroCount(), 0);
    }
}

} // namespace
} // namespace orbo
