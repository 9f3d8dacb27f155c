// The macro page of the real program, used with the pointer and the keyboard as a person would.

#include "RealProgram.h"
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "tests/common/ShippedSkin.h"

#include <QPoint>
#include <QStringList>
#include <gtest/gtest.h>

namespace orbo::test {
namespace {

// Pointer and keys through XTEST, at points of the program's window.
class Driver {
public:
    explicit Driver(QPoint origin) : origin_(origin) {}
    void click(QPoint p, int button = 1) const {
        const QPoint at = origin_ + p;
        runTool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                            QString::number(button)});
    }
    static void keys(const QStringList& keys) { runTool("xdotool", QStringList{"key"} + keys); }
    static void type(const QString& text) { runTool("xdotool", {"type", text}); }

private:
    QPoint origin_;
};

QPoint centreOf(const LayoutEntry& e) {
    return {e.x + e.width / 2, e.y + e.height / 2};
}

// The program's windows that show: the main window, its tray icon and its open popups.
int shownWindows() {
    return QString::fromUtf8(
               runTool("xdotool", {"search", "--onlyvisible", "--class", "ORBO_GMouse"}))
        .split('\n', Qt::SkipEmptyParts)
        .size();
}

TEST_F(RealProgram, ManagesMacrosOnTheMacroPage) {
    if (!test::shippedSkinPresent() || runTool("xdotool", {"version"}).isEmpty())
        GTEST_SKIP() << "no skin or no xdotool";
    auto program = start();
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    const test::ShippedSkin shipped(UiLanguage::English);
    const Skin& skin = shipped.skin;
    const QStringList geometry =
        QString::fromUtf8(
            runTool("xdotool", {"search", "--name", TITLE, "getwindowgeometry", "--shell"}))
            .split('\n');
    QPoint origin;
    for (const QString& line : geometry) {
        if (line.startsWith("X="))
            origin.setX(line.mid(2).toInt());
        if (line.startsWith("Y="))
            origin.setY(line.mid(2).toInt());
    }
    const Driver drive(origin);
    const int windows = shownWindows();
    auto popups = [windows](int n) {
        return waitUntil([&] { return shownWindows() == windows + n; }, 5000);
    };

    drive.click(centreOf(skin.mainLayout[10])); // the macro page's tab
    const Rect name = skin.nameBoxRect;
    drive.click({name.x + name.width / 2, name.y + name.height / 2});
    Driver::type("Fire");
    Driver::keys({"Return"}); // Enter in the name box adds
    drive.click({name.x + name.width / 2, name.y + name.height / 2});
    Driver::keys({"ctrl+a"});
    Driver::type("Jump");
    drive.click(centreOf(skin.advancedLayout[2])); // the add button

    // Into the empty event list of Jump: a left button's press from "Add Forward", then its
    // release after it from "Add Backward". Items are 20 pixels high; each popup opens its
    // submenu at its right edge (8 pixels a character of its widest item).
    const Rect list = skin.eventListRect;
    const QPoint line0(list.x + 20, list.y + 5);
    auto insertLeftButton = [&](int group, int action) {
        drive.click(line0, 3);
        ASSERT_TRUE(popups(1));
        const int groupY = 10 + 20 * group;
        drive.click(line0 + QPoint(40, groupY)); // Add Forward or Add Backward
        ASSERT_TRUE(popups(2));
        drive.click(line0 + QPoint(96 + 40, groupY)); // Left Button
        ASSERT_TRUE(popups(3));
        drive.click(line0 + QPoint(192 + 20, groupY + 20 * action)); // Down or Up
        ASSERT_TRUE(popups(0));
    };
    insertLeftButton(0, 0);
    insertLeftButton(1, 1);
    if (HasFatalFailure())
        return;

    // The delay line between them, edited in place from "Modify Delay".
    const QPoint line1(list.x + 20, list.y + 25);
    drive.click(line1, 3);
    ASSERT_TRUE(popups(1));
    drive.click(line1 + QPoint(40, 50)); // Modify Delay
    ASSERT_TRUE(popups(0));
    Driver::type("250");
    Driver::keys({"Return"});
    drive.click(centreOf(skin.advancedLayout[5])); // apply

    const std::string dir = tree.dir().string();
    IniFileStore files;
    MacroSet macros;
    auto applied = [&] {
        readMacroFile(files, nullptr, dir + "/Macro_EN.dat", MacroFileSection, macros);
        return macros.userMacroCount() == 2;
    };
    EXPECT_TRUE(waitUntil(applied, 10000));
    stop(*program);

    const std::string config = dir + "/skins/config/config.ini";
    const std::string section = "Config" + files.readValue(config, "Init", "CurConfig", 4);
    MacroSet stored;
    readMacroFile(files, nullptr, config, section, stored);
    for (const MacroSet* read : {&macros, &stored}) {
        ASSERT_EQ(read->userMacroCount(), 2);
        EXPECT_EQ(macroName(read->snapshot(0)), "Fire");
        EXPECT_EQ(read->snapshot(0).eventCount, 0);
        const MacroRecord jump = read->snapshot(1);
        EXPECT_EQ(macroName(jump), "Jump");
        ASSERT_EQ(jump.eventCount, 2);
        EXPECT_EQ(macroEvent(jump, 0), (MacroEvent{MouseLeft, ActionDown, 250}));
        EXPECT_EQ(macroEvent(jump, 1), (MacroEvent{MouseLeft, ActionUp, 30}));
    }
}

} // namespace
} // namespace orbo::test
