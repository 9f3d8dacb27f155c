// The program in-process on the test's own platform: its window's shape and a picture of each
// page, saved under the build folder's artifacts for a person to look at.

#include "RunTree.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/qt/QtProgram.h"
#include "platform/sim/RecordingDesktop.h"
#include "platform/sim/RecordingShell.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"

#include <QTest>
#include <gtest/gtest.h>

namespace orbo::test {
namespace {

// Halves are whole numbers: x 10 with width 25 gives 22.
QPoint centreOf(const LayoutEntry& entry) {
    return {entry.x + entry.width / 2, entry.y + entry.height / 2};
}

class InProcessProgram : public ::testing::Test {
protected:
    RunTreeCopy tree;
    sim::SimulatedMouse mouse;
    sim::RecordingShell shell;
    sim::RecordingSystemSettings settings;
    linux_os::LinuxThreadPriority priority;
    // Declared last because its initialiser uses the members above. Members are built in
    // declaration order and destroyed in reverse, so the program goes before the devices and the
    // folder it was given.
    qt::QtProgram program{{mouse, shell, settings, priority},
                          {makePaths(tree.dir().string()),
                           tree.program().string(),
                           QString::fromStdString(tree.runtimeDir().string()),
                           {}}};
};

TEST_F(InProcessProgram, HidesToTheTrayAndComesBack) {
    ASSERT_TRUE(program.start());
    qt::QtWindowHost& window = program.window();
    ASSERT_TRUE(waitUntil([&] { return window.painted(); }, 10000));
    // The check that follows passes only when its wait runs out, so a good run spends the full 300
    // ms there.
    program.dialog()->HideToTray();
    // The minimise is queued behind the hide; it must not show the hidden window again.
    EXPECT_FALSE(waitUntil([&] { return window.isVisible(); }, 300));
    program.dialog()->ShowAndRestore();
    // Qt counts a minimised window as visible too, so both conditions are needed.
    EXPECT_TRUE(waitUntil([&] { return window.isVisible() && !window.isMinimized(); }, 5000));
    program.dialog()->ShutdownDriver();
    // Checked without a wait: the window must have ended by the time the shutdown call returns.
    EXPECT_TRUE(window.ended());
}

TEST_F(InProcessProgram, ScreenshotOfEachPageOfTheShapedWindow) {
    ASSERT_TRUE(program.start());
    qt::QtWindowHost& window = program.window();
    ASSERT_TRUE(waitUntil([&] { return window.painted(); }, 10000));

    const QRegion shape = window.mask();
    // Qt gives an empty region when no mask is set, so this catches a missing mask and the next
    // check one that merely covers the whole rectangle.
    EXPECT_FALSE(shape.isEmpty());
    EXPECT_NE(shape, QRegion(window.rect())) << "the window is not shaped";

    const Skin& skin = program.dialog()->skin();
    // The main page comes last because the window starts on it: clicked first, its picture would
    // match the starting one and the comparison would fail.
    const struct {
        int tab;
        const char* name;
    } pages[] = {{10, "advanced"}, {11, "colour"}, {9, "main"}};
    QImage previous = window.grab().toImage();
    previous.save(QString::fromStdString((artifactDir() / "page-main-start.png").string()));
    for (const auto& page : pages) {
        const QPoint tab = centreOf(skin.mainLayout[page.tab]);
        QTest::mouseMove(&window, tab);
        QTest::mouseClick(&window, Qt::LeftButton, {}, tab);
        const QImage shot = window.grab().toImage();
        shot.save(QString::fromStdString(
            (artifactDir() / ("page-" + std::string(page.name) + ".png")).string()));
        EXPECT_NE(shot, previous) << page.name << " looks like the page before it";
        // Each picture is compared with the one just before it: advanced with the start, colour
        // with advanced, main with colour.
        previous = shot;
    }
    program.dialog()->ShutdownDriver();
}

} // namespace
} // namespace orbo::test
