#include "ui/skin/SkinLoaders.h"

#include "platform/sim/MemoryProfileFiles.h"
#include "platform/sim/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

class SkinLoadersTest : public testing::Test {
protected:
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    std::vector<std::string> shutdowns; // the missing file of each exit sequence
    SkinReader reader{files, dialogs,
                      [this](const std::string& file) { shutdowns.push_back(file); }};

    SkinSource source(UiLanguage language) { return {reader, "/skins", language}; }
};

TEST_F(SkinLoadersTest, MainSkinFillsLayoutAndFunctionNames) {
    const std::string file = "/skins/INI_EN/skin_main_en.ini";
    files.writeValue(file, "BUTTONPOS", "0", "save,480,552,80,30,SAVE,");
    files.writeValue(file, "BUTTONPOS", "149", "last,1,2,3,4,,");
    files.writeValue(file, "BUTTONPOS", "150", "beyond,9,9,9,9,X,");
    files.writeValue(file, "FUN_STRING", "1", "Left Click");
    files.writeValue(file, "FUN_STRING", "54", "None, really");
    files.writeValue(file, "FUN_STRING", "0", "never read");

    Skin skin;
    loadMainSkin(source(UiLanguage::English), skin);

    EXPECT_EQ(skin.mainLayout[0], (LayoutEntry{480, 552, 80, 30, "SAVE"}));
    EXPECT_EQ(skin.mainLayout[149], (LayoutEntry{1, 2, 3, 4, ""}));
    EXPECT_EQ(skin.mainLayout[1], LayoutEntry{}); // missing key: never hit, copies nothing
    EXPECT_EQ(skin.functionNames[0], "");
    EXPECT_EQ(skin.functionNames[1], "Left Click");
    EXPECT_EQ(skin.functionNames[54], "None");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(shutdowns.empty());
}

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
    skin.colourLayout[3] = {1, 1, 1, 1, "old"};
    skin.warningLayout[0] = {1, 1, 1, 1, "old"};

    loadColourSkin(source(UiLanguage::English), skin);
    loadWarningSkin(source(UiLanguage::English), skin);

    // One message and one exit sequence per missing file, not one per entry.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "找不到配置文件");
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);
    EXPECT_EQ(shutdowns, (std::vector<std::string>{"/skins/INI_EN/skin_color_en.ini",
                                                    "/skins/INI_EN/LBWarning_en.ini"}));
    EXPECT_EQ(skin.colourLayout[3], LayoutEntry{});
    EXPECT_EQ(skin.warningLayout[0], LayoutEntry{});
}

TEST_F(SkinLoadersTest, LanguageSwitchReadsTheOtherFolderOnly) {
    files.writeValue("/skins/INI_EN/LBWarning_en.ini", "BUTTONPOS", "0", "ok,1,2,3,4,OK,");
    files.writeValue("/skins/INI_EN/LBWarning_en.ini", "BUTTONPOS", "2",
                     "msg,1,2,3,4,English only,");
    files.writeValue("/skins/INI_CN/LBWarning.ini", "BUTTONPOS", "0", "ok,5,6,7,8,はい,");

    Skin skin;
    loadWarningSkin(source(UiLanguage::English), skin);
    EXPECT_EQ(skin.warningLayout[2].text, "English only");
    loadWarningSkin(source(UiLanguage::Second), skin);
    EXPECT_EQ(skin.warningLayout[0], (LayoutEntry{5, 6, 7, 8, "はい"}));
    EXPECT_EQ(skin.warningLayout[2], LayoutEntry{});
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace orbo
