// The real program worked with the keyboard alone (XTEST key events): Tab to a button's function
// box, Enter, pick another function in its list, Tab to APPLY, Enter; the simulated mouse gets it.

#include "RealProgram.h"

#include "config/SettingsReports.h"
#include "tests/common/ShippedSkin.h"
#include "ui/pages/PageFocus.h"

#include <QFile>
#include <QPoint>
#include <filesystem>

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

// As in any desktop menu, a pointer resting where the picker opens lights no row until it moves:
// Enter picks the row the keys chose.
TEST_F(KeyboardProgram, KeyboardAloneRemapsAButtonAndAppliesIt) {
    if (runTool("xdotool", {"version"}).isEmpty())
        GTEST_SKIP() << "no xdotool to type";
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    // Slot 4 (side rear) holds Back in the shipped configuration; Forward is the next row.
    Profile forward;
    forward.buttonFunction[4] = 5;
    const QString wanted = hexOf(settingsReports(forward)[4]);
    const FocusStop box{FocusLayer::Main, 24};
    const FocusStop apply{FocusLayer::Main, 3};
    const LayoutEntry boxEntry = ShippedSkin(UiLanguage::English).skin.mainLayout[box.id];

    // Apply keeps what it sends: each start begins from the shipped configuration.
    const std::filesystem::path config = tree.dir() / "skins/config/config.ini";
    const std::filesystem::path shipped = tree.dir() / "shipped-config.ini";
    std::filesystem::copy_file(config, shipped);

    for (const bool pointerUnderThePicker : {false, true}) {
        SCOPED_TRACE(pointerUnderThePicker ? "pointer where the picker opens" : "pointer away");
        QFile::remove(log);
        std::filesystem::copy_file(shipped, config,
                                   std::filesystem::copy_options::overwrite_existing);
        auto program = start({"--simulate", "--simulate-log", log});
        expectMainWindow();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The start-up's Apply has gone out (its last report is rapid fire).
        ASSERT_TRUE(waitUntil([&] { return logText(log).count('\n') >= 22; }, 10000));
        ASSERT_FALSE(logText(log).contains(wanted)) << logText(log).toStdString();

        const QString id =
            QString::fromUtf8(runTool("xdotool", {"search", "--name", TITLE})).trimmed();
        ASSERT_FALSE(id.isEmpty());
        runTool("xdotool", {"windowfocus", "--sync", id.split('\n').first()});
        const auto origin = windowOrigin();
        ASSERT_TRUE(origin);
        const QPoint rest = pointerUnderThePicker
                                ? QPoint(origin->x + boxEntry.x + boxEntry.width / 2,
                                         origin->y + boxEntry.y + boxEntry.height + 20)
                                : QPoint(1270, 1010);
        runTool("xdotool",
                {"mousemove", "--sync", QString::number(rest.x()), QString::number(rest.y())});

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
}

} // namespace
} // namespace orbo::test
