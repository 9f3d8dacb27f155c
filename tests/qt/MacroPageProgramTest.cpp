// The macro page of the real program, used with the pointer and the keyboard as a person would.

#include "RealProgram.h"
#include "WindowManager.h"
#include "XevWindow.h"
#include "macros/KeyNames.h"
#include "macros/MacroPage.h"
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "tests/common/ShippedSkin.h"
#include "tests/unit/macros/MacroRecords.h"

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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

// True once the macro file the program applies to holds `count` macros, which `macros` then has.
std::function<bool()> macroFileHolds(const std::string& file, int count, MacroSet& macros) {
    return [file, count, &macros] {
        IniFileStore files;
        readMacroFile(files, nullptr, file, MacroFileSection, macros);
        return macros.userMacroCount() == count;
    };
}

// The real program with its macro page open, and the pointer and keys to use it.
class MacroPageProgram : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        if (IsSkipped())
            return;
        if (!test::shippedSkinPresent() ||
            QProcess::execute("sh", {"-c", "command -v xev && command -v xdotool"}) != 0)
            GTEST_SKIP() << "no skin, xev or xdotool";
        beforeStart();
        if (HasFatalFailure() || IsSkipped())
            return;
        program = start();
        expectMainWindow();
        if (HasFatalFailure() || IsSkipped())
            return;
        const auto origin = windowOrigin();
        ASSERT_TRUE(origin);
        drive.emplace(QPoint(origin->x, origin->y));
        drive->click(centreOf(skin.mainLayout[10])); // the macro page's tab
    }

    // What the program is to find when it starts.
    virtual void beforeStart() {}

    void clickNameBox() const {
        const Rect name = skin.nameBoxRect;
        drive->click({name.x + name.width / 2, name.y + name.height / 2});
    }
    void clickButton(MacroButton button, const Skin& in) const {
        drive->click(centreOf(in.advancedLayout[button]));
    }
    void clickButton(MacroButton button) const { clickButton(button, skin); }

    const test::ShippedSkin shipped{UiLanguage::English};
    const Skin& skin = shipped.skin;
    std::unique_ptr<QProcess> program;
    std::optional<Driver> drive;
};

TEST_F(MacroPageProgram, ManagesMacrosOnTheMacroPage) {
    const Driver& drive = *this->drive;
    const int windows = shownWindows();
    auto popups = [windows](int n) {
        return waitUntil([&] { return shownWindows() == windows + n; }, 5000);
    };

    clickNameBox();
    Driver::type("Fire");
    Driver::keys({"Return"}); // Enter in the name box adds
    clickNameBox();
    Driver::keys({"ctrl+a"});
    Driver::type("Jump");
    clickButton(MACRO_ADD);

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
    clickButton(MACRO_APPLY);

    const std::string dir = tree.dir().string();
    MacroSet macros;
    EXPECT_TRUE(waitUntil(macroFileHolds(dir + "/Macro_EN.dat", 2, macros), 10000));
    stop(*program);

    const std::string config = dir + "/skins/config/config.ini";
    IniFileStore files;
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

// The event list's menu from the keyboard: the menu key opens it on the current line, Down lights
// "Add Forward", Right goes into its submenus with their first item lit, Left comes back one
// level, Enter chooses: a left button's press goes into the empty macro.
TEST_F(MacroPageProgram, TheEventMenuWorksFromTheKeyboard) {
    clickNameBox();
    Driver::type("Keys");
    Driver::keys({"Return"});
    const Rect list = skin.eventListRect;
    drive->click({list.x + 20, list.y + 5}); // the focus into the event list
    const int windows = shownWindows();
    auto popups = [windows](int n) {
        return waitUntil([&] { return shownWindows() == windows + n; }, 5000);
    };
    Driver::keys({"Menu"});
    ASSERT_TRUE(popups(1)) << "the menu key opened no menu";
    Driver::keys({"Down", "Right"});
    ASSERT_TRUE(popups(2));
    Driver::keys({"Left"});
    ASSERT_TRUE(popups(1)) << "Left did not come back to the first menu";
    Driver::keys({"Right"});
    ASSERT_TRUE(popups(2));
    Driver::keys({"Right"}); // Left Button's submenu
    ASSERT_TRUE(popups(3));
    Driver::keys({"Return"}); // Down
    ASSERT_TRUE(popups(0));
    clickButton(MACRO_APPLY);

    MacroSet macros;
    ASSERT_TRUE(waitUntil(macroFileHolds(tree.dir().string() + "/Macro_EN.dat", 1, macros), 10000));
    stop(*program);
    const MacroRecord keys = macros.snapshot(0);
    ASSERT_EQ(keys.eventCount, 1);
    EXPECT_EQ(macroEvent(keys, 0).code, MouseLeft);
    EXPECT_EQ(macroEvent(keys, 0).action, ActionDown);
}

// "Modify Delay" chosen with Enter: the editor that opens takes the digits typed next and stays
// open until Enter stores them, as it does when the pointer chose the item.
TEST_F(MacroPageProgram, ADelayIsChangedFromTheKeyboard) {
    clickNameBox();
    Driver::type("Keys");
    Driver::keys({"Return"});
    const Rect list = skin.eventListRect;
    drive->click({list.x + 20, list.y + 5});
    const int windows = shownWindows();
    auto popups = [windows](int n) {
        return waitUntil([&] { return shownWindows() == windows + n; }, 5000);
    };
    // A left button's press, then its release after it: a delay line between them.
    for (const QStringList& choice :
         {QStringList{"Down", "Right", "Right", "Return"},
          QStringList{"Down", "Down", "Right", "Right", "Down", "Return"}}) {
        Driver::keys({"Menu"});
        ASSERT_TRUE(popups(1));
        Driver::keys(choice);
        ASSERT_TRUE(popups(0));
    }
    drive->click({list.x + 20, list.y + 25}); // the delay line
    Driver::keys({"Menu"});
    ASSERT_TRUE(popups(1));
    Driver::keys({"Down", "Down", "Down", "Return"}); // Modify Delay
    ASSERT_TRUE(popups(0));
    Driver::type("250");
    Driver::keys({"Return"});
    clickButton(MACRO_APPLY);

    MacroSet macros;
    ASSERT_TRUE(waitUntil(macroFileHolds(tree.dir().string() + "/Macro_EN.dat", 1, macros), 10000));
    stop(*program);
    const MacroRecord keys = macros.snapshot(0);
    ASSERT_EQ(keys.eventCount, 2);
    EXPECT_EQ(macroEvent(keys, 0), (MacroEvent{MouseLeft, ActionDown, 250}));
}

// The event menu's submenus as in the desktop's menus: resting on "Add Forward" opens its submenu
// without a click; moving on to "Delete" closes it and lights "Delete", whose click deletes.
TEST_F(MacroPageProgram, TheEventMenuFollowsThePointerAcrossItsSubmenus) {
    clickNameBox();
    Driver::type("Hover");
    Driver::keys({"Return"});
    const Rect list = skin.eventListRect;
    const QPoint line0(list.x + 20, list.y + 5);
    drive->click(line0);
    const int windows = shownWindows();
    auto popups = [windows](int n) {
        return waitUntil([&] { return shownWindows() == windows + n; }, 5000);
    };
    Driver::keys({"Menu"});
    ASSERT_TRUE(popups(1));
    Driver::keys({"Down", "Right", "Right", "Return"}); // a left button's press
    ASSERT_TRUE(popups(0));

    const auto origin = windowOrigin();
    ASSERT_TRUE(origin);
    const QPoint at = QPoint(origin->x, origin->y) + line0;
    const auto moveTo = movePointer;
    drive->click(line0, 3);
    ASSERT_TRUE(popups(1));
    moveTo(at + QPoint(30, 10)); // Add Forward
    moveTo(at + QPoint(40, 10));
    ASSERT_TRUE(popups(2)) << "resting on a submenu's entry opened nothing";
    moveTo(at + QPoint(40, 70)); // Delete
    ASSERT_TRUE(popups(1)) << "the submenu stayed open with the pointer on another item";
    drive->click(line0 + QPoint(40, 70));
    ASSERT_TRUE(popups(0));
    clickButton(MACRO_APPLY);

    MacroSet macros;
    ASSERT_TRUE(waitUntil(macroFileHolds(tree.dir().string() + "/Macro_EN.dat", 1, macros), 10000));
    stop(*program);
    EXPECT_EQ(macros.snapshot(0).eventCount, 0) << "the click on Delete deleted nothing";
}

// Keys typed while another client has the focus go into the macro and not to that client; after
// the stop they reach it again. xdotool types through XTEST, which honours the program's grab.
TEST_F(MacroPageProgram, RecordsKeysTypedWhileAnotherWindowHasTheFocus) {
    clickNameBox();
    Driver::type("Keys");
    Driver::keys({"Return"});

    XevWindow xev;
    ASSERT_TRUE(xev.start());
    clickButton(MACRO_RECORD);
    // The grab takes the focus from xev's window, which hears of it.
    ASSERT_TRUE(waitUntil([&] { return xev.saw("NotifyGrab"); }, 10000)) << xev.output().toStdString();
    Driver::keys({"a", "b"});
    clickButton(MACRO_RECORD); // stop
    ASSERT_TRUE(waitUntil([&] { return xev.saw("NotifyUngrab"); }, 10000));
    ASSERT_TRUE(xev.takeFocus());
    Driver::keys({"c"});
    EXPECT_TRUE(waitUntil([&] { return xev.keyPresses() == 1; }, 10000))
        << "only the key after the stop reaches the other window:\n"
        << xev.output().toStdString();

    clickButton(MACRO_APPLY);
    MacroSet macros;
    ASSERT_TRUE(waitUntil(macroFileHolds(tree.dir().string() + "/Macro_EN.dat", 1, macros), 10000));
    stop(*program);
    const MacroRecord keys = macros.snapshot(0);
    EXPECT_EQ(macroName(keys), "Keys");
    ASSERT_EQ(keys.eventCount, 4);
    const std::uint8_t a = toCode('A'), b = toCode('B');
    const std::vector<MacroEventEntry> recorded{
        {macroEvent(keys, 0).code, macroEvent(keys, 0).action},
        {macroEvent(keys, 1).code, macroEvent(keys, 1).action},
        {macroEvent(keys, 2).code, macroEvent(keys, 2).action},
        {macroEvent(keys, 3).code, macroEvent(keys, 3).action}};
    EXPECT_EQ(recorded, (std::vector<MacroEventEntry>{
                            {a, ActionDown}, {a, ActionUp}, {b, ActionDown}, {b, ActionUp}}));
    EXPECT_EQ(macroEvent(keys, 3).delayAfter, 30) << "the newest event's pause";
}

// The macro page on a desktop with a window manager, over macro files and a configuration the test
// writes: one macro in each language's file, three in configuration 2.
class MacroPageOnDesktop : public MacroPageProgram {
protected:
    void beforeStart() override {
        IniFileStore files;
        writeOneMacro(files, file("Macro_EN.dat"), "en", 20);
        writeOneMacro(files, file("Macro_CN.dat"), "cn", 70);
        for (const char* name : {"x0", "x1", "x2"})
            three.addMacro(name);
        for (int slot = 0; slot < 3; ++slot)
            three.edit(slot, [](MacroRecord& r) { r.events[r.eventCount++] = {0x10, ActionDown}; });
        writeMacroFile(files, config(), "Config2", three);
        startOpenbox(tree.dir(), 40000, windowManager);
    }
    void TearDown() override {
        if (program)
            stop(*program);
        if (windowManager)
            stop(*windowManager);
    }

    std::string file(const char* name) const { return (tree.dir() / name).string(); }
    std::string config() const { return (tree.dir() / "skins/config/config.ini").string(); }

    // A macro file of one macro named `name`: key A down, `delay` ms, key A up.
    static void writeOneMacro(IniFileStore& files, const std::string& path, const char* name,
                              std::uint16_t delay) {
        MacroSet set;
        set.addMacro(name);
        set.edit(0, [&](MacroRecord& r) {
            const auto header = r.name;
            r = test::recordWith(0, 1, {{0x04, ActionDown, delay}, {0x04, ActionUp, 30}});
            r.name = header;
        });
        writeMacroFile(files, path, MacroFileSection, set);
    }

    // The delay editor over the event list's line 1 (the first delay), from "Modify Delay".
    void modifyFirstDelay() {
        const Rect list = skin.eventListRect;
        const QPoint line1(list.x + 20, list.y + 25);
        const int windows = shownWindows();
        drive->click(line1, 3);
        ASSERT_TRUE(waitUntil([&] { return shownWindows() == windows + 1; }, 15000))
            << "no event menu";
        drive->click(line1 + QPoint(40, 50)); // Modify Delay
        ASSERT_TRUE(waitUntil([&] { return shownWindows() == windows; }, 15000));
    }

    std::function<bool()> firstDelayOf(const std::string& path, std::string_view section,
                                       std::uint16_t delay) const {
        return [path, section = std::string(section), delay] {
            IniFileStore files;
            MacroSet read;
            readMacroFile(files, nullptr, path, section, read);
            return read.userMacroCount() == 1 && read.snapshot(0).delays[0].get() == delay;
        };
    }

    MacroSet three;
    std::unique_ptr<QProcess> windowManager;
};

// Choosing a profile while a recording runs ends the recording and gives the keyboard back; the
// keys typed afterwards reach neither the profile's macros nor what Apply stores of them.
TEST_F(MacroPageOnDesktop, ChoosingAProfileEndsARecording) {
    XevWindow xev;
    ASSERT_TRUE(xev.start());
    clickButton(MACRO_RECORD);
    // The window manager gives the program the focus on the click; xev, given it back, hears
    // that the keyboard is grabbed.
    ASSERT_TRUE(waitUntil(
        [&] {
            xev.takeFocus();
            return xev.saw("NotifyWhileGrabbed") || xev.saw("NotifyGrab");
        },
        15000))
        << xev.output().toStdString();
    Driver::keys({"a", "b"});
    drive->click(centreOf(skin.mainLayout[5])); // PROFILE 2
    ASSERT_TRUE(xev.takeFocus());
    Driver::keys({"c", "d"});
    EXPECT_TRUE(waitUntil([&] { return xev.keyPresses() == 2; }, 15000))
        << "only the keys after the profile change reach the other window:\n"
        << xev.output().toStdString();
    drive->click(centreOf(skin.mainLayout[3])); // APPLY

    IniFileStore files;
    ASSERT_TRUE(waitUntil([&] { return files.readValue(config(), "Init", "CurConfig", 4) == "2"; },
                          15000));
    stop(*program);
    MacroSet stored;
    readMacroFile(files, nullptr, config(), "Config2", stored);
    ASSERT_EQ(stored.userMacroCount(), 3);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(stored.snapshot(slot), three.snapshot(slot)) << "macro " << slot;
}

// A delay being typed is stored when the page is left, as when the editor loses the focus; the
// language switch, which brings other macros, closes it without storing it anywhere.
TEST_F(MacroPageOnDesktop, ADelayBeingTypedIsKeptOnLeavingAndDroppedOnOtherMacros) {
    modifyFirstDelay();
    if (HasFatalFailure())
        return;
    Driver::type("500");
    drive->click(centreOf(skin.mainLayout[9]));  // BUTTONS
    drive->click(centreOf(skin.mainLayout[10])); // MACROS
    clickButton(MACRO_APPLY);
    EXPECT_TRUE(waitUntil(firstDelayOf(file("Macro_EN.dat"), MacroFileSection, 500), 15000))
        << "the typed delay was lost";

    modifyFirstDelay();
    if (HasFatalFailure())
        return;
    Driver::type("999");
    drive->click(centreOf(skin.mainLayout[17])); // the second language
    Driver::keys({"Return"});
    const ShippedSkin second{UiLanguage::Second};
    clickButton(MACRO_APPLY, second.skin);
    // The macro page's Apply stores the shown macros with the configuration too.
    ASSERT_TRUE(waitUntil(
        [&] {
            IniFileStore files;
            MacroSet read;
            readMacroFile(files, nullptr, config(), "Config1", read);
            return read.userMacroCount() == 1 && macroName(read.snapshot(0)) == "cn";
        },
        15000));
    stop(*program);
    EXPECT_TRUE(firstDelayOf(file("Macro_CN.dat"), MacroFileSection, 70)());
    EXPECT_TRUE(firstDelayOf(file("Macro_EN.dat"), MacroFileSection, 500)());
}

} // namespace
} // namespace orbo::test
