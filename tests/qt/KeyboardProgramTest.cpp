// The real program worked with the keyboard alone (XTEST key events): Tab to a button's function
// box, Enter, pick another function in its list, Tab to APPLY, Enter; the simulated mouse gets it.

#include "RealProgram.h"

#include "config/SettingsReports.h"
#include "tests/common/ShippedSkin.h"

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

// The Tab stops of the main page in the reading order the README gives: the top row, the
// profiles column, the page, then SAVE, APPLY, OK. A group of choices is one stop.
const QStringList MAIN_PAGE_TAB_STOPS = {
    "page tabs", "languages", "window buttons", "profiles", "IMPORT", "EXPORT", "RESET", "WEBSITE",
    "LEFT", "RIGHT", "WHEEL", "SIDE FRONT", "SIDE REAR", "TOP FRONT", "TOP REAR", "WHEEL MODE",
    "DPI levels",
    "level 1 on", "level 1 colour", "level 1 DPI", "level 2 on", "level 2 colour", "level 2 DPI",
    "level 3 on", "level 3 colour", "level 3 DPI", "level 4 on", "level 4 colour", "level 4 DPI",
    "level 5 on", "level 5 colour", "level 5 DPI", "level 6 on", "level 6 colour", "level 6 DPI",
    "SAVE", "APPLY", "OK"};

// The Tab presses that take the focus from `from` (empty: no focus yet) to `to`.
int tabsBetween(const QString& from, const QString& to) {
    return MAIN_PAGE_TAB_STOPS.indexOf(to) - MAIN_PAGE_TAB_STOPS.indexOf(from);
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
    const LayoutEntry boxEntry = ShippedSkin(UiLanguage::English).skin.mainLayout[24]; // SIDE REAR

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

        press("Tab", tabsBetween({}, "SIDE REAR"));
        press("Return");
        press("Down");
        press("Return");
        press("Tab", tabsBetween("SIDE REAR", "APPLY"));
        press("Return");
        EXPECT_TRUE(waitUntil([&] { return logText(log).contains(wanted); }, 15000))
            << "looked for " << wanted.toStdString() << " in\n"
            << logText(log).toStdString();
        stop(*program);
    }
}

} // namespace
} // namespace orbo::test
