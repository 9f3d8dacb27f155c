// The settings pages of the real program, used with the pointer as a person would (XTEST input),
// and what reaches the simulated mouse and the configuration file.

#include "RealProgram.h"

#include "platform/linux/IniFileStore.h"
#include "tests/common/ShippedSkin.h"
#include "ui/pages/PageHits.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <QFile>
#include <QRegularExpression>

namespace orbo::test {
namespace {

using mainEntry::TAB_ADVANCED;
using mainEntry::TAB_COLOUR;
using mainEntry::TAB_MAIN;

QString logText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

class SettingsPages : public RealProgram {
protected:
    // Moves the pointer to the middle of the entry and clicks the left button there. The X
    // server hands the program the move before the press, so it knows what lies under it.
    void click(const LayoutEntry& entry) {
        const QString x = QString::number(origin.x + entry.x + entry.width / 2);
        const QString y = QString::number(origin.y + entry.y + entry.height / 2);
        runTool("xdotool", {"mousemove", "--sync", x, y, "click", "1"});
    }

    Point origin;
};

TEST_F(SettingsPages, PointerEditsReachTheMouseOnApplyAndTheFileOnSave) {
    if (runTool("xdotool", {"version"}).isEmpty())
        GTEST_SKIP() << "no xdotool to drive the pointer";
    const ShippedSkin shipped{UiLanguage::English};
    const Skin& skin = shipped.skin;
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    auto program = start({"--simulate", "--simulate-log", log});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    // The start-up's Apply: level 3 at step 7 (code 9), all lighting colours in mode 1, speed 2.
    ASSERT_TRUE(waitUntil([&] { return logText(log).contains("07 13 7F 92"); }, 10000))
        << logText(log).toStdString();
    const auto at = windowOrigin();
    ASSERT_TRUE(at);
    origin = *at;

    click(skin.mainLayout[mainEntry::stepCell(3, 0)]);
    click(skin.mainLayout[TAB_COLOUR]);
    click(skin.colourLayout[colourEntry::COLOUR_FIRST + 4]);
    click(skin.mainLayout[TAB_ADVANCED]);
    click(skin.advancedLayout[advancedEntry::USB_FIRST]);
    click(skin.mainLayout[3]); // apply

    // Level 3 now at step 0 (code 1), of levels 0..5 enabled with level 1 active; colour 4 left
    // out of the cycle.
    EXPECT_TRUE(waitUntil([&] { return logText(log).contains(" 07 09 41 1B 3F"); }, 10000))
        << logText(log).toStdString();
    EXPECT_TRUE(waitUntil([&] { return logText(log).contains(" 07 13 6F 92"); }, 10000))
        << logText(log).toStdString();

    click(skin.mainLayout[TAB_MAIN]);
    click(skin.mainLayout[mainEntry::stepCell(0, 11)]); // an edit after Apply, for Save alone
    click(skin.mainLayout[0]);                           // save
    const std::string config = (tree.dir() / "skins/config/config.ini").string();
    IniFileStore store;
    EXPECT_TRUE(waitUntil(
        [&] { return store.readValue(config, "Config1", "DPI_SET0", 5) == "11"; }, 10000));
    EXPECT_EQ(store.readValue(config, "Config1", "DPI_SET3", 5), "0");
    EXPECT_EQ(store.readValue(config, "Config1", "CYC_7COL_EN", 5), "111");
    EXPECT_EQ(store.readValue(config, "Config1", "USB_SPEED", 5), "0");
    // Save does not send: the mouse still has level 0 at its old step.
    EXPECT_FALSE(logText(log).contains(" 07 09 41 F8 3F"));
    stop(*program);
}

} // namespace
} // namespace orbo::test
