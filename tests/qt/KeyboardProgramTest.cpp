// The real program worked with the keyboard alone (XTEST key events): Tab to a button's function
// box, Enter, pick another function in its list, Tab to APPLY, Enter; the simulated mouse gets it.

#include "RealProgram.h"

#include "config/SettingsReports.h"
#include "tests/common/ShippedSkin.h"
#include "ui/pages/PageFocus.h"

#include <QFile>

namespace orbo::test {
namespace {

QString logText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QString hexOf(const SettingsReport& report) {
    QStringList bytes;
    for (std::size_t i = 0; i < report.length; ++i)
        bytes << QString("%1").arg(report.bytes[i], 2, 16, QChar('0')).toUpper();
    return bytes.join(' ');
}

// The Tab presses that take the focus from `from` to `to` on the main page.
int tabsBetween(FocusStop from, FocusStop to) {
    Profile profile;
    const auto groups = focusGroups({SkinPage::Main, profile, 1, 1});
    for (int tabs = 0; tabs < 100; ++tabs) {
        if (from == to)
            return tabs;
        from = tabFocus(groups, from, true);
    }
    return -1;
}

void press(const QString& key, int times = 1) {
    for (int i = 0; i < times; ++i)
        runTool("xdotool", {"key", key});
}

class KeyboardProgram : public RealProgram {};

TEST_F(KeyboardProgram, KeyboardAloneRemapsAButtonAndAppliesIt) {
    if (runTool("xdotool", {"version"}).isEmpty())
        GTEST_SKIP() << "no xdotool to type";
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    auto program = start({"--simulate", "--simulate-log", log});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    // The start-up's Apply has gone out (its last report is rapid fire).
    ASSERT_TRUE(waitUntil([&] { return logText(log).count('\n') >= 22; }, 10000));

    // Slot 4 (side rear) holds Back in the shipped configuration; Forward is the next row.
    Profile forward;
    forward.buttonFunction[4] = 5;
    const QString wanted = hexOf(settingsReports(forward)[4]);
    ASSERT_FALSE(logText(log).contains(wanted)) << logText(log).toStdString();

    const QString id = QString::fromUtf8(runTool("xdotool", {"search", "--name", TITLE})).trimmed();
    ASSERT_FALSE(id.isEmpty());
    runTool("xdotool", {"windowfocus", "--sync", id.split('\n').first()});
    // The pointer out of the way: a picker opening under it would be hovered.
    runTool("xdotool", {"mousemove", "--sync", "1270", "1010"});

    const FocusStop box{FocusLayer::Main, 24};
    const FocusStop apply{FocusLayer::Main, 3};
    press("Tab", tabsBetween(NO_FOCUS, box));
    press("Return");
    press("Down");
    press("Return");
    press("Tab", tabsBetween(box, apply));
    press("Return");
    EXPECT_TRUE(waitUntil([&] { return logText(log).contains(wanted); }, 15000))
        << "looked for " << wanted.toStdString() << " in\n"
        << logText(log).toStdString();
    stop(*program);
}

} // namespace
} // namespace orbo::test
