/*
 * Runs the loaders of the main, advanced, colour and warning skins on prepared layout files and
 * compares the tables they leave in a Skin. The fixture joins in-memory files, recorded dialogs
 * and a recorded exit callback into one reader; a test writes its values, then passes source()
 * with a language to a loader. The language picks the folder and file name under the root, so the
 * paths written must match exactly. One test goes through real files on disk, because the size
 * limit belongs to the store that reads them.
 */
#include "ui/skin/SkinLoaders.h"

#include "platform/linux/LayoutFileStore.h"
#include "tests/doubles/MemoryProfileFiles.h"
#include "tests/doubles/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace orbo {
namespace {

class SkinLoadersTest : public testing::Test {
protected:
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    std::vector<std::string> shutdowns; // the missing file of each exit sequence
    // Declared after the members it is built from, as members are initialised in the order of
    // declaration. The callback only notes the file and returns, so a test can go on to load
    // another skin after a missing one.
    SkinReader reader{files, dialogs,
                      [this](const std::string& file) { shutdowns.push_back(file); }};

    SkinSource source(UiLanguage language) { return {reader, "/skins", language}; }
};

TEST_F(SkinLoadersTest, MainSkinFillsLayoutAndFunctionNames) {
    const std::string file = "/skins/INI_EN/skin_main_en.ini";
    files.writeValue(file, "BUTTONPOS", "0", "save,480,552,80,30,SAVE,");
    files.writeValue(file, "BUTTONPOS", "149", "last,1,2,3,4,,");
    // A key after the last entry checked must neither disturb the entries nor raise a message.
    files.writeValue(file, "BUTTONPOS", "150", "beyond,9,9,9,9,X,");
    files.writeValue(file, "FUN_STRING", "1", "Left Click");
    files.writeValue(file, "FUN_STRING", "54", "None, really");
    files.writeValue(file, "FUN_STRING", "0", "never read");

    Skin skin;
    loadMainSkin(source(UiLanguage::English), skin);

    // Fields two to five become the rectangle and the sixth the text; the leading "save" is not
    // kept.
    EXPECT_EQ(skin.mainLayout[0], (LayoutEntry{480, 552, 80, 30, "SAVE"}));
    EXPECT_EQ(skin.mainLayout[149], (LayoutEntry{1, 2, 3, 4, ""}));
    EXPECT_EQ(skin.mainLayout[1], LayoutEntry{}); // missing key: never hit, copies nothing
    EXPECT_EQ(skin.functionNames[0], "");
    EXPECT_EQ(skin.functionNames[1], "Left Click");
    // A name is the first field alone, so "None, really" ends at its comma.
    EXPECT_EQ(skin.functionNames[54], "None");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(shutdowns.empty());
}

// The keys 2 to 4 of EDIT and 1 and 2 of MACRODISPLAY are the numbers advancedPage() in
// tools/skin/Design.cpp gives these same boxes. Renumbering there would put a control in the wrong
// place here.
TEST_F(SkinLoadersTest, AdvancedSkinPlacesTheFourControlsAndTheEditPanel) {
    const std::string file = "/skins/INI_CN/skin_advance.ini";
    files.writeValue(file, "BUTTONPOS", "51", "hint,5,6,7,8,ヒント,");
    files.writeValue(file, "EDIT", "2", "panel,184,444,284,76,,");
    files.writeValue(file, "EDIT", "3", "repeat,240,334,80,26,,");
    files.writeValue(file, "EDIT", "4", "name,240,300,228,26,,");
    files.writeValue(file, "MACRODISPLAY", "1", "macros,184,92,136,198,,");
    files.writeValue(file, "MACRODISPLAY", "2", "events,328,92,140,198,,");

    Skin skin;
    loadAdvancedSkin(source(UiLanguage::Second), skin);

    EXPECT_EQ(skin.advancedLayout[51], (LayoutEntry{5, 6, 7, 8, "ヒント"}));
    EXPECT_EQ(skin.editPanelRect, (Rect{184, 444, 284, 76}));
    EXPECT_EQ(skin.repeatBoxRect, (Rect{240, 334, 80, 26}));
    EXPECT_EQ(skin.nameBoxRect, (Rect{240, 300, 228, 26}));
    EXPECT_EQ(skin.macroListRect, (Rect{184, 92, 136, 198}));
    EXPECT_EQ(skin.eventListRect, (Rect{328, 92, 140, 198}));
}

TEST_F(SkinLoadersTest, MissingFileIsReportedOnceAndEmptiesItsTables) {
    Skin skin;
    // Old contents, to show that a failed load clears the tables instead of leaving the last skin
    // in them.
    skin.colourLayout[3] = {1, 1, 1, 1, "old"};
    skin.warningLayout[0] = {1, 1, 1, 1, "old"};

    loadColourSkin(source(UiLanguage::English), skin);
    loadWarningSkin(source(UiLanguage::English), skin);

    // One message and one exit sequence per missing file, not one per entry.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "找不到配置文件");
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);
    // In the order of the two loads, each with the full path that was looked for.
    EXPECT_EQ(shutdowns, (std::vector<std::string>{"/skins/INI_EN/skin_color_en.ini",
                                                    "/skins/INI_EN/LBWarning_en.ini"}));
    EXPECT_EQ(skin.colourLayout[3], LayoutEntry{});
    EXPECT_EQ(skin.warningLayout[0], LayoutEntry{});
}

// A layout file on disk that is too big to be one (its start is a good one) is reported as a
// missing one, with its path and the reason, and ends the program.
TEST(SkinLoadersOnDisk, OversizedFileCountsAsMissingAndSaysWhy) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep runs at the same time out of each other's folder.
    const std::filesystem::path skins =
        std::filesystem::temp_directory_path() /
        ("orbo-skin-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::create_directories(skins / "INI_EN");
    const std::string file = (skins / "INI_EN/skin_main_en.ini").string();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // file is stretched to 100 MiB.
    std::ofstream(file) << "[BUTTONPOS]\n0=save,480,552,80,30,SAVE,\n";
    std::filesystem::resize_file(file, 100u << 20); // sparse: takes no room
    LayoutFileStore files; // what the program reads its layout files through
    sim::RecordingDialogs dialogs;
    std::vector<std::string> shutdowns;
    SkinReader reader{files, dialogs, [&](const std::string& f) { shutdowns.push_back(f); }};
    Skin skin;
    loadMainSkin({reader, skins.string(), UiLanguage::English}, skin);
    // Removed before the checks, since a failing ASSERT returns at once and would leave the folder
    // behind.
    std::filesystem::remove_all(skins);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "找不到配置文件\n" + file + ": over the size limit");
    EXPECT_EQ(shutdowns, (std::vector<std::string>{file}));
}

// Numbers beyond a screen's range are held at its edge, so no painter's sum can overflow.
TEST_F(SkinLoadersTest, CoordinatesAndSizesAreHeldWithinTheScreensRange) {
    const std::string file = "/skins/INI_EN/skin_color_en.ini";
    // 99999999999 is held twice: at INT_MAX when the number is read, then at 32767.
    files.writeValue(file, "BUTTONPOS", "0", "a,2147483647,-2147483648,99999999999,-40000,t,");
    // Values on the limits pass unchanged, and a negative size stays negative rather than becoming
    // 0.
    files.writeValue(file, "BUTTONPOS", "1", "b,32767,-32767,0,-5,u,");
    Skin skin;
    loadColourSkin(source(UiLanguage::English), skin);
    EXPECT_EQ(skin.colourLayout[0], (LayoutEntry{32767, -32767, 32767, -32767, "t"}));
    EXPECT_EQ(skin.colourLayout[1], (LayoutEntry{32767, -32767, 0, -5, "u"}));
}

// However many entries of a file are malformed, the user answers one message for that file.
TEST_F(SkinLoadersTest, MalformedEntriesGiveOneMessagePerFile) {
    const std::string main = "/skins/INI_EN/skin_main_en.ini";
    const std::string colour = "/skins/INI_EN/skin_color_en.ini";
    for (int k = 0; k < 150; ++k) {
        files.writeValue(main, "BUTTONPOS", std::to_string(k), "a,1,2,3,4,t,x,y");
        files.writeValue(colour, "BUTTONPOS", std::to_string(k), "a,1,2,3,4,t,x,y");
    }
    // Another section of the main file is malformed too, yet the file still counts for one
    // message.
    files.writeValue(main, "FUN_STRING", "1", "a,b,c,d,e,f,g,h");

    Skin skin;
    loadMainSkin(source(UiLanguage::English), skin);
    loadColourSkin(source(UiLanguage::English), skin);

    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "加载ini错误！");
    // A malformed entry is reported but still used: its first six fields are good.
    EXPECT_EQ(skin.colourLayout.back(), (LayoutEntry{1, 2, 3, 4, "t"}));
}

TEST_F(SkinLoadersTest, LanguageSwitchReadsTheOtherFolderOnly) {
    files.writeValue("/skins/INI_EN/LBWarning_en.ini", "BUTTONPOS", "0", "ok,1,2,3,4,OK,");
    // Entry 2 exists in English only, so its text would show through after the switch if the
    // loader skipped missing keys instead of emptying their entries.
    files.writeValue("/skins/INI_EN/LBWarning_en.ini", "BUTTONPOS", "2",
                     "msg,1,2,3,4,English only,");
    files.writeValue("/skins/INI_CN/LBWarning.ini", "BUTTONPOS", "0", "ok,5,6,7,8,はい,");

    Skin skin;
    loadWarningSkin(source(UiLanguage::English), skin);
    EXPECT_EQ(skin.warningLayout[2].text, "English only");
    loadWarningSkin(source(UiLanguage::Second), skin);
    EXPECT_EQ(skin.warningLayout[0], (LayoutEntry{5, 6, 7, 8, "はい"}));
    EXPECT_EQ(skin.warningLayout[2], LayoutEntry{});
    // A key missing from a file that exists is no error.
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace orbo
