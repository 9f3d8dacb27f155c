// The real program on a desktop as users have it: a window manager (Openbox) and a tray host
// (trayer) at the screen's bottom-right, driven with synthetic pointer and key input.

#include "RealProgram.h"
#include "WindowManager.h"
#include "XevWindow.h"
#include "macros/MacroPage.h"
#include "platform/linux/IniFileStore.h"
#include "tests/common/ShippedSkin.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::test {
namespace {

const QString PROGRAM_CLASS = "(\"ORBO_GMouse\" \"ORBO_GMouse\")";
// Generous: the suite runs on loaded machines and under the sanitizers.
constexpr int START_MS = 40000;
constexpr int REACT_MS = 15000;
// How long a window that must stay put is watched.
constexpr int STILL_MS = 1500;

QString text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

void xdotool(const QStringList& arguments) {
    runTool("xdotool", arguments);
}

void pointAt(QPoint p) {
    movePointer(p);
}

void clickAt(QPoint p, int button = 1) {
    pointAt(p);
    xdotool({"click", QString::number(button)});
}

struct WindowInfo {
    QRect rect;
    bool viewable = false;
};

std::optional<WindowInfo> windowInfo(const QStringList& which) {
    const QString info = text(runTool("xwininfo", which));
    auto number = [&](const char* label) {
        const auto m = QRegularExpression(QString(label) + ":\\s+(-?\\d+)").match(info);
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto w = number("Width"), h = number("Height");
    if (!x || !y || !w || !h)
        return std::nullopt;
    return WindowInfo{QRect(*x, *y, *w, *h), info.contains("Map State: IsViewable")};
}

std::optional<WindowInfo> mainWindow() {
    return windowInfo({"-name", TITLE});
}

// The program's shown windows other than the main window, at least `minimum` pixels on each side,
// among the root's children (`topLevelOnly`) or at any depth of the window tree.
std::vector<QRect> shownProgramWindows(bool topLevelOnly, int minimum) {
    std::vector<QRect> shown;
    const QStringList lines = text(runTool("xwininfo", {"-root", "-tree"})).split('\n');
    const QRegularExpression window(QString(topLevelOnly ? "^     " : "^\\s+") +
                                    "(0x[0-9a-f]+) .*" +
                                    QRegularExpression::escape(PROGRAM_CLASS));
    for (const QString& line : lines) {
        const auto m = window.match(line);
        if (!m.hasMatch() || line.contains(TITLE))
            continue;
        const auto info = windowInfo({"-id", m.captured(1)});
        if (info && info->viewable && info->rect.width() >= minimum &&
            info->rect.height() >= minimum)
            shown.push_back(info->rect);
    }
    return shown;
}

// The program's popups: its top-level windows that no window manager frames and no tray host
// embeds, shown and larger than Qt's 1 x 1 helper windows.
std::vector<QRect> shownPopups() {
    return shownProgramWindows(true, 2);
}

// The tray icon: the program's window inside the tray host's panel.
std::optional<QRect> trayIcon() {
    const QStringList lines = text(runTool("xwininfo", {"-root", "-tree"})).split('\n');
    bool inPanel = false;
    for (const QString& line : lines) {
        if (line.contains("(\"panel\" \"trayer\")")) {
            inPanel = true;
        } else if (inPanel && line.contains(PROGRAM_CLASS) && !line.contains(TITLE)) {
            const auto id = QRegularExpression("(0x[0-9a-f]+)").match(line);
            const auto info = windowInfo({"-id", id.captured(1)});
            if (info && info->viewable)
                return info->rect;
        } else if (inPanel && line.startsWith("     0x")) {
            inPanel = false;
        }
    }
    return std::nullopt;
}

QRect rootRect() {
    const auto root = windowInfo({"-root"});
    return root ? root->rect : QRect();
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 &&
           std::abs(qBlue(a) - qBlue(b)) <= 10;
}

// Whether most of `area` of the window, as the screen shows it at `origin`, matches `image`.
bool screenShows(QPoint origin, const QImage& image, QRect area) {
    const QImage screen = QImage::fromData(runTool("import", {"-window", "root", "-crop",
                                                              QString("%1x%2+%3+%4")
                                                                  .arg(area.width())
                                                                  .arg(area.height())
                                                                  .arg(origin.x() + area.x())
                                                                  .arg(origin.y() + area.y()),
                                                              "png:-"}));
    if (screen.size() != area.size())
        return false;
    int samples = 0, matching = 0;
    for (int y = 0; y < area.height(); y += 2)
        for (int x = 0; x < area.width(); x += 2) {
            ++samples;
            matching += near(screen.pixel(x, y), image.pixel(area.x() + x, area.y() + y));
        }
    return samples > 0 && matching * 4 > samples * 3;
}

class DesktopSession : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        if (IsSkipped())
            return;
        if (runTool("xdotool", {"version"}).isEmpty())
            GTEST_SKIP() << "no xdotool to drive the pointer";
        if (!shippedSkinPresent())
            GTEST_SKIP() << "the runnable tree has no skin";
    }

    // One image of the skin the program runs with.
    QImage skinImage(const char* name) const {
        return QImage(QString::fromStdString((tree.dir() / "skins" / name).string()));
    }

    void TearDown() override {
        for (QProcess* p : {program.get(), trayer.get(), windowManager.get()})
            if (p != nullptr && p->state() != QProcess::NotRunning)
                stop(*p);
    }

    void startWindowManager() { startOpenbox(tree.dir(), START_MS, windowManager); }

    void startTrayHost() {
        trayer = std::make_unique<QProcess>();
        trayer->start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "request"});
        if (!trayer->waitForStarted(10000))
            GTEST_SKIP() << "no trayer to host the tray";
        ASSERT_TRUE(waitUntil(
            [] {
                return text(runTool("xwininfo", {"-root", "-tree"})).contains("\"trayer\"");
            },
            START_MS));
    }

    void startProgram() {
        program = start({"--simulate", "--simulate-log", reportLog()});
        expectMainWindow();
        if (HasFatalFailure() || IsSkipped())
            return;
        origin = mainWindow()->rect.topLeft();
    }

    QString reportLog() const {
        return QString::fromStdString((tree.dir() / "reports.log").string());
    }

    // The whole desktop: window manager, tray host and the program with its tray icon.
    void startDesktop(bool withWindowManager = true) {
        if (withWindowManager)
            startWindowManager();
        if (HasFatalFailure() || IsSkipped())
            return;
        startTrayHost();
        if (HasFatalFailure() || IsSkipped())
            return;
        startProgram();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(waitUntil([] { return trayIcon().has_value(); }, START_MS))
            << "the tray icon never showed";
    }

    // Hidden to the tray: unmapped but not minimised, with the tray icon there to bring it back.
    static bool inTheTray() {
        return !mainWindowViewable() && !mainWindowMinimised() && trayIcon().has_value();
    }

    // Whether the main window is known to lie elsewhere than `at` (a query that fails on a
    // loaded machine proves nothing either way).
    static bool movedFrom(QPoint at) {
        const auto info = mainWindow();
        return info && info->rect.topLeft() != at;
    }

    static std::string where() {
        const auto info = mainWindow();
        return info ? std::to_string(info->rect.x()) + "," + std::to_string(info->rect.y())
                    : std::string("nowhere known");
    }

    // A point of the window that shows the skin but holds no control of the main page: a press
    // there moves the window, a right-click opens its menu.
    QPoint background() const {
        const QImage mask(QString::fromStdString((tree.dir() / "skins/main_mask.jpg").string()));
        const ShippedSkin shipped(UiLanguage::English);
        auto clear = [&](int x, int y) {
            constexpr int margin = 8;
            for (int dy = -margin; dy <= margin; dy += margin)
                for (int dx = -margin; dx <= margin; dx += margin) {
                    const QPoint p(x + dx, y + dy);
                    if (!mask.rect().contains(p) || qRed(mask.pixel(p)) > 100)
                        return false;
                    for (const LayoutEntry& e : shipped.skin.mainLayout)
                        if (QRect(e.x, e.y, e.width, e.height).contains(p))
                            return false;
                }
            return true;
        };
        for (int y = mask.height() * 3 / 4; y < mask.height(); y += 4)
            for (int x = mask.width() / 4; x < mask.width(); x += 4)
                if (clear(x, y))
                    return origin + QPoint(x, y);
        ADD_FAILURE() << "the skin has no bare background";
        return origin;
    }

    QPoint centreOfEntry(int entry) const {
        const ShippedSkin shipped(UiLanguage::English);
        const LayoutEntry& e = shipped.skin.mainLayout[entry];
        return origin + QPoint(e.x + e.width / 2, e.y + e.height / 2);
    }

    // Right-clicks the window's background; the menu that opens, if one does.
    std::optional<QRect> openWindowMenu() const {
        clickAt(background(), 3);
        return waitForPopup();
    }

    static std::optional<QRect> waitForPopup() {
        std::vector<QRect> popups;
        if (!waitUntil([&] { return !(popups = shownPopups()).empty(); }, REACT_MS))
            return std::nullopt;
        return popups.front();
    }

    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> trayer;
    std::unique_ptr<QProcess> program;
    QPoint origin; // the main window's top-left corner as first shown
};

TEST_F(DesktopSession, RightClickOpensTheWindowMenuAndALaterClickChooses) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto menu = openWindowMenu();
    ASSERT_TRUE(menu) << "no window menu after a right-click";
    EXPECT_TRUE(rootRect().contains(*menu));
    // The click that opened the menu chose nothing: the window is still there, the menu open.
    EXPECT_FALSE(
        waitUntil([] { return !mainWindowViewable() || shownPopups().empty(); }, STILL_MS));

    // "Minimize", the first row of 20 pixels, chosen by a later click of the left button.
    clickAt(menu->topLeft() + QPoint(20, 10));
    EXPECT_TRUE(waitUntil(mainWindowMinimised, REACT_MS)) << "Minimize did not minimise the window";
    EXPECT_TRUE(shownPopups().empty());
}

TEST_F(DesktopSession, ClickOutsideClosesTheMenuAndTheRightButtonChoosesToo) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    auto menu = openWindowMenu();
    ASSERT_TRUE(menu) << "no window menu after a right-click";
    clickAt(menu->bottomRight() + QPoint(40, 40));
    EXPECT_TRUE(waitUntil([] { return shownPopups().empty(); }, REACT_MS));
    EXPECT_TRUE(mainWindowViewable());
    EXPECT_FALSE(mainWindowMinimised());

    menu = openWindowMenu();
    ASSERT_TRUE(menu) << "no window menu after a second right-click";
    // "Close", the second row, hides the window to the tray.
    clickAt(menu->topLeft() + QPoint(20, 30), 3);
    EXPECT_TRUE(waitUntil(inTheTray, REACT_MS));
    EXPECT_EQ(program->state(), QProcess::Running);
}

TEST_F(DesktopSession, TrayMenuInTheCornerFitsOnTheScreenAndExitEnds) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    clickAt(icon->center(), 3);
    const auto menu = waitForPopup();
    ASSERT_TRUE(menu) << "no tray menu after a right-click on the icon";
    EXPECT_TRUE(rootRect().contains(*menu)) << "the menu leaves the screen";
    EXPECT_TRUE(mainWindowViewable()) << "the opening click chose an item";

    // "Exit Driver", the third row.
    clickAt(menu->topLeft() + QPoint(20, 50));
    ASSERT_TRUE(program->waitForFinished(REACT_MS)) << "Exit Driver did not end the program";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    QFile log(reportLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList reports = text(log.readAll()).trimmed().split('\n');
    EXPECT_TRUE(reports.last().contains(QRegularExpression("^\\d+ 07 20 00 00")))
        << "the mouse was last told " << reports.last().toStdString();
}

// Hidden to the tray and shown again, the window is where it was, also after the window
// manager moved it, and with no window manager at all.
TEST_F(DesktopSession, HideThenRestoreKeepsThePosition) {
    for (const bool withWindowManager : {true, false}) {
        SCOPED_TRACE(withWindowManager ? "with a window manager" : "without a window manager");
        TearDown();
        windowManager.reset();
        trayer.reset();
        program.reset();
        startDesktop(withWindowManager);
        if (HasFatalFailure() || IsSkipped())
            return;

        // Drag the window by its background, in small steps until it follows (a window manager
        // takes over the move when it gets to it), then let go.
        const QPoint from = background();
        pointAt(from);
        xdotool({"mousedown", "1"});
        int step = 0;
        const bool follows = waitUntil(
            [&] {
                ++step;
                pointAt(from - QPoint(4 * step, 3 * step));
                return movedFrom(origin);
            },
            REACT_MS);
        xdotool({"mouseup", "1"});
        ASSERT_TRUE(follows) << "the window did not follow the drag";
        std::optional<WindowInfo> dragged;
        ASSERT_TRUE(waitUntil([&] { return (dragged = mainWindow()).has_value(); }, REACT_MS));
        const QPoint before = dragged->rect.topLeft();
        origin = before;

        clickAt(centreOfEntry(13)); // hide to the tray
        ASSERT_TRUE(waitUntil(inTheTray, REACT_MS));
        const auto icon = trayIcon();
        ASSERT_TRUE(icon);
        pointAt(icon->center());
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        ASSERT_TRUE(waitUntil(mainWindowViewable, REACT_MS));
        EXPECT_FALSE(waitUntil([&] { return movedFrom(before); }, STILL_MS))
            << "shown at " << where() << " instead of " << before.x() << "," << before.y();
    }
}

TEST_F(DesktopSession, LeavingTheWindowUnlightsTheControl) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QImage normal = skinImage("main_normal.jpg");
    const QImage over = skinImage("main_over.jpg");
    const ShippedSkin shipped(UiLanguage::English);
    const LayoutEntry& e = shipped.skin.mainLayout[5]; // the second configuration's selector
    // Its bare top strip, above the centred text.
    const QRect strip(e.x + 2, e.y + 1, e.width - 4, std::max(2, e.height / 5));
    ASSERT_FALSE(screenShows(origin, normal, strip) && screenShows(origin, over, strip))
        << "the skin's hover look of the selector is its normal look";

    pointAt(centreOfEntry(5));
    ASSERT_TRUE(waitUntil([&] { return screenShows(origin, over, strip); }, REACT_MS))
        << "hovering did not light the selector";
    pointAt(rootRect().bottomLeft() + QPoint(5, -5)); // straight out of the window
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, normal, strip); }, REACT_MS))
        << "the selector stayed lit after the pointer left";
}

// The function pickers on show: the program's windows at any depth of the tree (the window
// manager frames them), other than the main window, at least a picker's row in size (which leaves
// out the tray icon, tooltips and Qt's helper windows).
std::vector<QRect> shownPickers() {
    return shownProgramWindows(false, 100);
}

// Waits until `count` pickers show; the first of them, if any.
std::optional<QRect> waitForPickers(std::size_t count = 1) {
    std::vector<QRect> pickers;
    if (!waitUntil([&] { return (pickers = shownPickers()).size() == count; }, REACT_MS))
        return std::nullopt;
    return pickers.empty() ? std::nullopt : std::optional(pickers.front());
}

// A key of the first configuration, as Save writes it into the program's own tree.
QString savedValue(const RunTreeCopy& tree, const QString& key) {
    QFile file(QString::fromStdString((tree.dir() / "skins/config/config.ini").string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString config = text(file.readAll());
    const auto section = config.indexOf("[Config1]");
    const auto m = QRegularExpression("\\n" + key + "=(\\d+)").match(config, section);
    return m.hasMatch() ? m.captured(1) : QString();
}

// As in any desktop menu: press the function box, drag onto a row, let go there; and from a group
// row of the picker into its second-level picker.
TEST_F(DesktopSession, PressDragReleaseChoosesInThePickers) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QImage mask(QString::fromStdString((tree.dir() / "skins/menu_mask.jpg").string()));
    const int rowHeight = mask.height() / 10;
    ASSERT_GT(rowHeight, 0);
    auto rowCentre = [&](const QRect& popup, int row) {
        return popup.topLeft() + QPoint(popup.width() / 2, (row - 1) * rowHeight + rowHeight / 2);
    };
    auto save = [&] {
        clickAt(centreOfEntry(0));
    };
    // The program runs from the tree of the base fixture.
    const auto saved = [&](const QString& key) { return savedValue(tree, key); };

    pointAt(centreOfEntry(22)); // slot 2
    xdotool({"mousedown", "1"});
    const auto picker = waitForPickers();
    if (!picker)
        xdotool({"mouseup", "1"});
    ASSERT_TRUE(picker) << "the press opened no picker";
    pointAt(rowCentre(*picker, 4));
    pointAt(rowCentre(*picker, 6));
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(waitUntil([] { return shownPickers().empty(); }, REACT_MS))
        << "the release on a row did not choose it";
    save();
    EXPECT_TRUE(waitUntil([&] { return saved("K2") == "6"; }, REACT_MS))
        << "slot 2 holds " << saved("K2").toStdString();

    // Click the box, then press on the multimedia row (8) and drag right into its group.
    clickAt(centreOfEntry(22));
    const auto again = waitForPickers();
    ASSERT_TRUE(again);
    pointAt(rowCentre(*again, 8));
    std::vector<QRect> popups;
    ASSERT_TRUE(waitUntil([&] { return (popups = shownPickers()).size() == 2; }, REACT_MS))
        << "hovering the group row opened no second-level picker";
    const QRect group = popups[0] == *again ? popups[1] : popups[0];
    const QImage groupMask(
        QString::fromStdString((tree.dir() / "skins/advanced menu_mask.jpg").string()));
    const int groupRowHeight = groupMask.height() / 12;
    xdotool({"mousedown", "1"});
    // Along row 8 into the group, whose lowest row lies beside it, then up to its second row.
    const QPoint from = rowCentre(*again, 8);
    const QPoint inGroup(group.center().x(), from.y());
    const QPoint groupRow2(group.center().x(), group.top() + groupRowHeight * 3 / 2);
    for (int step = 1; step <= 4; ++step)
        pointAt(from + (inGroup - from) * step / 4);
    for (int step = 1; step <= 4; ++step)
        pointAt(inGroup + (groupRow2 - inGroup) * step / 4);
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(waitUntil([] { return shownPickers().empty(); }, REACT_MS))
        << "the release in the second-level picker did not choose";
    save();
    EXPECT_TRUE(waitUntil([&] { return saved("K2") == "22"; }, REACT_MS))
        << "slot 2 holds " << saved("K2").toStdString();
}

TEST_F(DesktopSession, RapidFireSliderFollowsTheDrag) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const ShippedSkin shipped(UiLanguage::English);
    // The program runs from the tree of the base fixture.
    const auto saved = [&](const QString& key) { return savedValue(tree, key); };
    clickAt(centreOfEntry(10)); // the advanced page
    const LayoutEntry& slider = shipped.skin.advancedLayout[30];
    const QPoint start = origin + QPoint(slider.x + 1, slider.y + slider.height / 2);
    const int offset = slider.width * 3 / 4;
    pointAt(start);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 5; ++step)
        pointAt(start + QPoint((offset - 1) * step / 5, 0));
    xdotool({"mouseup", "1"});
    clickAt(centreOfEntry(0)); // save
    const QString expected = QString::number(offset * 300 / slider.width);
    EXPECT_TRUE(waitUntil([&] { return saved("FIRE_TIME") == expected; }, REACT_MS))
        << "the interval is " << saved("FIRE_TIME").toStdString() << ", not "
        << expected.toStdString();
}

// Resting on a DPI step cell shows the desktop's tooltip beside the pointer; leaving takes it away.
TEST_F(DesktopSession, RestingOnAStepCellShowsItsDpi) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QPoint cell = centreOfEntry(66 + 5);
    pointAt(cell - QPoint(3, 0));
    pointAt(cell);
    const auto tip = waitForPopup();
    ASSERT_TRUE(tip) << "no tooltip over the step cell";
    EXPECT_LT((tip->center() - cell).manhattanLength(), 200) << "the tip is far from the pointer";
    EXPECT_TRUE(rootRect().contains(*tip));
    pointAt(rootRect().bottomLeft() + QPoint(5, -5));
    EXPECT_TRUE(waitUntil([] { return shownPopups().empty(); }, REACT_MS));
}

// One label lit at a time: with a picker open, hovering another function box lights that box's
// label alone; over the picker, the open picker's label is lit.
TEST_F(DesktopSession, OneButtonLabelLitWhileAPickerIsOpen) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QImage normal = skinImage("main_normal.jpg");
    const QImage over = skinImage("main_over.jpg");
    const ShippedSkin shipped(UiLanguage::English);
    auto label = [&](int slot) {
        const LayoutEntry& e = shipped.skin.mainLayout[138 + slot];
        return QRect(e.x, e.y, e.width, e.height);
    };
    ASSERT_FALSE(screenShows(origin, normal, label(3)) && screenShows(origin, over, label(3)));

    clickAt(centreOfEntry(23));
    const auto picker = waitForPickers();
    ASSERT_TRUE(picker);
    pointAt(centreOfEntry(20)); // the first box, above the picker
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, over, label(0)); }, REACT_MS));
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, normal, label(3)); }, REACT_MS))
        << "the open picker's label stays lit beside the hovered one";
    pointAt(picker->center());
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, over, label(3)); }, REACT_MS))
        << "over its picker, the box's label is not lit";
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, normal, label(0)); }, REACT_MS));
}

// The colour chooser runs from the press on a swatch and takes its release; afterwards a hovered
// control shows its hover look, not its pressed one.
TEST_F(DesktopSession, NoPressedLookAfterTheColourChooser) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QImage over = skinImage("main_over.jpg");
    const QImage down = skinImage("main_down.jpg");
    const ShippedSkin shipped(UiLanguage::English);
    const LayoutEntry& apply = shipped.skin.mainLayout[3];
    const QRect strip(apply.x + 2, apply.y + 1, apply.width - 4, std::max(2, apply.height / 5));
    ASSERT_FALSE(screenShows(origin, over, strip) && screenShows(origin, down, strip));

    clickAt(centreOfEntry(41)); // the first level's swatch
    const auto chooserShown = [] { return tree_().contains("\"Select Color\""); };
    ASSERT_TRUE(waitUntil(chooserShown, REACT_MS)) << "the swatch opened no colour chooser";
    // The window manager gives the new dialog the focus a little later; a key sent before that
    // goes to the main window.
    ASSERT_TRUE(waitUntil(
        [] {
            return text(runTool("xdotool", {"getactivewindow", "getwindowname"}))
                .contains("Select Color");
        },
        REACT_MS))
        << "the colour chooser never took the focus";
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !chooserShown(); }, REACT_MS));
    pointAt(centreOfEntry(3));
    EXPECT_TRUE(waitUntil([&] { return screenShows(origin, over, strip); }, REACT_MS))
        << "the hovered Apply shows its pressed look";
}

TEST_F(DesktopSession, ShortClicksNeverLeaveTheWindowFollowingThePointer) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QPoint at = background();
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        pointAt(at);
        xdotool({"mousedown", "1", "mouseup", "1"});
        xdotool(
            {"mousemove", "--sync", QString::number(at.x() + 70), QString::number(at.y() + 50)});
        EXPECT_FALSE(waitUntil([&] { return movedFrom(origin); }, STILL_MS))
            << "the window followed the pointer with no button held";
        if (HasFailure()) {
            xdotool({"click", "1"}); // whatever holds the window, let go of it
            return;
        }
    }
}

// The words the user service starts the program with, from its unit.
QStringList serviceArguments() {
    QFile unit(ORBO_SOURCE_DIR "/data/orbo-gmouse.service.in");
    if (!unit.open(QIODevice::ReadOnly))
        return {};
    const auto line = QRegularExpression("^ExecStart=(.*)$", QRegularExpression::MultilineOption)
                          .match(text(unit.readAll()));
    return line.captured(1).split(' ', Qt::SkipEmptyParts).mid(1);
}

int logLines(const QString& path) {
    QFile log(path);
    return log.open(QIODevice::ReadOnly) ? text(log.readAll()).count('\n') : 0;
}

// Started as the service starts it when the mouse is plugged in: in the tray with the profile
// applied and no window; a second such start changes nothing; the tray icon brings the window;
// the unplug ends the program with status 0 and says why.
TEST_F(DesktopSession, ServiceStartLivesInTheTrayUntilTheUnplug) {
    const QStringList service = serviceArguments();
    ASSERT_EQ(service.value(service.size() - 1), "-HIDE") << service.join(' ').toStdString();
    startWindowManager();
    if (HasFatalFailure() || IsSkipped())
        return;
    startTrayHost();
    if (HasFatalFailure() || IsSkipped())
        return;
    const QString pipe = QString::fromStdString((tree.dir() / "input").string());
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    program = start(QStringList{"--simulate", "--simulate-log", reportLog(), "--simulate-input",
                                pipe} +
                    service);
    const QString errors = QString::fromStdString(latestErrorFile.string());
    ASSERT_TRUE(waitUntil([] { return trayIcon().has_value(); }, START_MS))
        << "no tray icon; the program said:\n"
        << latestErrors().toStdString();
    ASSERT_TRUE(waitUntil([&] { return logLines(reportLog()) >= 22; }, START_MS))
        << "the profile was not applied";
    EXPECT_TRUE(inTheTray());

    auto second = start(QStringList{"--simulate"} + service);
    ASSERT_TRUE(second->state() == QProcess::NotRunning || second->waitForFinished(START_MS));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(latestErrors().contains("already running")) << latestErrors().toStdString();
    EXPECT_FALSE(waitUntil(mainWindowViewable, STILL_MS)) << "the second start showed a window";
    EXPECT_TRUE(inTheTray());
    EXPECT_EQ(program->state(), QProcess::Running);

    pointAt(trayIcon()->center());
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(waitUntil(mainWindowViewable, REACT_MS)) << "the tray icon brought no window";

    const int fd = ::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "unplug\n", 7), 7);
    ::close(fd);
    ASSERT_TRUE(program->waitForFinished(REACT_MS)) << "the unplug did not end the program";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(text(said.readAll()).count("ORBO_GMouse: the mouse was unplugged\n"), 1);
}

TEST_F(DesktopSession, AltSpaceOpensTheWindowMenu) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    // The window manager gave the new window the focus; the key goes to it.
    xdotool({"key", "alt+space"});
    const auto menu = waitForPopup();
    ASSERT_TRUE(menu) << "Alt+Space opened no menu";
    EXPECT_TRUE(rootRect().contains(*menu));
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitUntil([] { return shownPopups().empty(); }, REACT_MS));
}

// During a recording the person clicks another window, then the Stop button. The window
// manager's click-to-focus grab makes the program see the pointer leave and come back with no
// move before the press, which must still stop the recording.
TEST_F(DesktopSession, FirstClickOnStopAfterAnotherWindowEndsTheRecording) {
    if (QProcess::execute("sh", {"-c", "command -v xev"}) != 0)
        GTEST_SKIP() << "no xev";
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    XevWindow xev;
    ASSERT_TRUE(xev.start());
    const ShippedSkin shipped(UiLanguage::English);
    const Skin& skin = shipped.skin;
    auto centreOf = [&](const LayoutEntry& e) {
        return origin + QPoint(e.x + e.width / 2, e.y + e.height / 2);
    };
    clickAt(centreOf(skin.mainLayout[10])); // the macro page's tab
    const Rect name = skin.nameBoxRect;
    clickAt(origin + QPoint(name.x + name.width / 2, name.y + name.height / 2));
    xdotool({"type", "Walk"});
    xdotool({"key", "Return"});
    const QPoint record = centreOf(skin.advancedLayout[MACRO_RECORD]);
    const auto other = windowInfo({"-name", XevWindow::NAME});
    ASSERT_TRUE(other);
    clickAt(record);
    clickAt(other->rect.center());
    xdotool({"key", "a"}); // recorded: the program holds the keyboard
    clickAt(record);
    clickAt(other->rect.center());
    xdotool({"key", "c"}); // the other window's once the recording has ended
    EXPECT_TRUE(waitUntil([&] { return xev.keyPresses() > 0; }, REACT_MS))
        << "the click on Stop did not end the recording";
    EXPECT_EQ(xev.keyPresses(), 1) << xev.output().toStdString();
}

// An `--apply` handed over while the window waits on a dialog would change the configuration
// under the dialog, whose answer then lands in another configuration than the one it was opened
// for: the command is refused, and the window and the mouse keep what they had.
TEST_F(DesktopSession, ApplyFromTheCommandLineWaitsForNoDialog) {
    startDesktop();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(waitUntil([&] { return logLines(reportLog()) >= 22; }, START_MS));
    clickAt(centreOfEntry(41)); // the first level's swatch
    const auto chooserShown = [] { return tree_().contains("\"Select Color\""); };
    ASSERT_TRUE(waitUntil(chooserShown, REACT_MS)) << "the swatch opened no colour chooser";
    const int before = logLines(reportLog());

    auto command = start({"--simulate", "--apply", "2"});
    ASSERT_TRUE(command->waitForFinished(60000));
    EXPECT_EQ(command->exitCode(), 1);
    EXPECT_TRUE(latestErrors().contains("a dialog")) << latestErrors().toStdString();
    EXPECT_EQ(logLines(reportLog()), before);
    EXPECT_EQ(IniFileStore().readValue((tree.dir() / "skins/config/config.ini").string(), "Init",
                                       "CurConfig", 5),
              "1");
    EXPECT_TRUE(chooserShown());
}

} // namespace
} // namespace orbo::test
