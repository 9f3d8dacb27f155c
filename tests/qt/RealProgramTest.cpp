// The real program, started with the simulated mouse on the virtual X display the test runs under.

#include "RealProgram.h"
#include "WindowManager.h"
#include "config/Profile.h"
#include "device/FeatureReport.h"
#include "tests/common/ShippedSkin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>

namespace orbo::test {
namespace {

// The root window's pixels. ImageMagick's import shows every window; an xwd dump of the root
// (four bytes per pixel, as Xvfb's 24-bit screen stores them) leaves tool windows such as the
// function pickers black, so it only stands in where import is missing.
QImage rootScreenshot() {
    const QImage shown = QImage::fromData(runTool("import", {"-window", "root", "png:-"}), "PNG");
    if (!shown.isNull())
        return shown.convertToFormat(QImage::Format_RGB32);
    const QByteArray dump = runTool("xwd", {"-root", "-silent"});
    if (dump.size() < 100)
        return {};
    auto field = [&](int i) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(dump.constData()) + 4 * i);
    };
    const quint32 headerSize = field(0), width = field(4), height = field(5);
    const quint32 byteOrder = field(7), bytesPerLine = field(12), colours = field(19);
    if (width == 0 || bytesPerLine / width != 4)
        return {};
    const qsizetype offset = headerSize + colours * 12;
    if (dump.size() < offset + qsizetype(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uchar*>(dump.constData()) + offset + qsizetype(y) * bytesPerLine;
        for (quint32 x = 0; x < width; ++x) {
            const quint32 pixel = byteOrder == 0 ? qFromLittleEndian<quint32>(row + 4 * x)
                                                 : qFromBigEndian<quint32>(row + 4 * x);
            image.setPixel(int(x), int(y), pixel | 0xFF000000u);
        }
    }
    return image;
}

bool light(QRgb c) {
    return qRed(c) > 100 && qGreen(c) > 100 && qBlue(c) > 100;
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

TEST_F(RealProgram, ShowsAShapedWindow) {
    const QImage mask(QString::fromStdString((tree.dir() / "skins/main_mask.jpg").string()));
    const QImage normal(QString::fromStdString((tree.dir() / "skins/main_normal.jpg").string()));
    ASSERT_FALSE(mask.isNull());
    ASSERT_FALSE(normal.isNull());
    auto program = start();
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;

    // Samples of the mask on a grid. Where the mask is dark the window shows its page image;
    // where it is light the window is cut away and the page image must not show. Pages carry
    // texts and lit controls over the image, and an unpainted screen may by chance match it, so
    // the test asks for clear majorities: an unshaped window would show the page in every hole.
    int inside = 0, insidePainted = 0, holes = 0, holesPainted = 0;
    QImage screen;
    auto sample = [&] {
        screen = rootScreenshot();
        if (screen.isNull())
            return false;
        inside = insidePainted = holes = holesPainted = 0;
        for (int y = 0; y < mask.height(); y += 7)
            for (int x = 0; x < mask.width(); x += 7) {
                const bool painted = near(screen.pixel(x, y), normal.pixel(x, y));
                if (light(mask.pixel(x, y))) {
                    // Only where the page image differs from an unpainted screen can it tell.
                    if (!near(normal.pixel(x, y), qRgb(0, 0, 0))) {
                        ++holes;
                        holesPainted += painted;
                    }
                } else {
                    ++inside;
                    insidePainted += painted;
                }
            }
        return insidePainted * 5 > inside;
    };
    EXPECT_TRUE(waitUntil(sample, 10000))
        << insidePainted << " of " << inside << " window samples show the page";
    EXPECT_GT(holes, 0) << "the skin's mask has no holes to check";
    EXPECT_LT(holesPainted * 20, holes) << holesPainted << " of " << holes << " holes painted";
    screen.copy(0, 0, mask.width(), mask.height())
        .save(QString::fromStdString((artifactDir() / "real-program-screen.png").string()));
    stop(*program);
}

// On a screen of two device pixels to the pixel, the page's texts take the screen's own pixels.
// Painted at one and scaled up, every 2 x 2 block of the window would be of one colour, as the
// blocks of the skin's images still are.
TEST_F(RealProgram, TextsTakeTheScreensOwnPixelsOnADenseScreen) {
    adjustEnvironment = [](QProcessEnvironment& env) { env.insert("QT_SCALE_FACTOR", "2"); };
    auto program = start();
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto origin = windowOrigin();
    ASSERT_TRUE(origin.has_value());
    const auto blockIsMixed = [](const QImage& screen, int x, int y) {
        const QRgb first = screen.pixel(x, y);
        for (const QRgb other :
             {screen.pixel(x + 1, y), screen.pixel(x, y + 1), screen.pixel(x + 1, y + 1)})
            if (!near(first, other))
                return true;
        return false;
    };
    int mixed = 0, blocks = 0;
    QImage screen;
    const auto count = [&] {
        screen = rootScreenshot();
        if (screen.isNull())
            return false;
        mixed = blocks = 0;
        for (int y = std::max(origin->y, 0); y + 1 < screen.height(); y += 2)
            for (int x = std::max(origin->x, 0); x + 1 < screen.width(); x += 2) {
                ++blocks;
                mixed += blockIsMixed(screen, x, y);
            }
        // The function boxes' names alone make a few thousand.
        return mixed > 500;
    };
    EXPECT_TRUE(waitUntil(count, 15000)) << mixed << " of " << blocks << " blocks show an edge";
    screen.save(QString::fromStdString((artifactDir() / "dense-screen.png").string()));
    stop(*program);
}

// A FIFO in place of a skin image reads as a missing image, which the program names in a
// message; a termination signal ends the program at once, message or not.
TEST_F(RealProgram, FifoForASkinImageNeitherHangsNorHoldsUpTheEnd) {
    const auto image = tree.dir() / "skins/main_over.jpg";
    std::filesystem::remove(image);
    ASSERT_EQ(mkfifo(image.c_str(), 0600), 0);
    auto program = start();
    // The message box: a top-level window of the program captioned with its name.
    const bool told =
        waitUntil([] { return tree_().contains("\"ORBO_GMouse\": (\"ORBO_GMouse\""); }, 30000);
    ASSERT_TRUE(told) << "no message; the display holds:\n" << tree_().toStdString();
    QElapsedTimer clock;
    clock.start();
    program->terminate();
    const bool ended = program->waitForFinished(5000);
    std::cout << "ended " << clock.elapsed() << " ms after the signal\n";
    EXPECT_TRUE(ended);
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    if (!ended)
        program->kill();
}

// Whatever state the first program's window is in, a second start shows it, restored, and ends.
TEST_F(RealProgram, SecondStartHandsOverToTheFirstAndEnds) {
    struct Case {
        const char* what;
        bool windowManager;
        bool trayHost;
        QStringList arguments;
        std::function<bool()> reached; // the first program's window is in that state
    };
    const Case cases[] = {
        {"shown", false, false, {"--simulate"}, mainWindowViewable},
        {"hidden in the tray", false, true, {"--simulate", "-HIDE"},
         [] { return trayIconInPanel() && !mainWindowViewable() && !mainWindowMinimised(); }},
        // Without a tray to hide in, -HIDE minimises.
        {"minimised", true, false, {"--simulate", "-HIDE"},
         [] { return mainWindowMinimised() && !mainWindowViewable(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QProcess> windowManager;
        if (c.windowManager)
            startOpenbox(tree.dir(), 30000, windowManager);
        if (HasFatalFailure() || IsSkipped())
            return;
        QProcess trayer;
        if (c.trayHost) {
            trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request"});
            if (!trayer.waitForStarted(5000))
                GTEST_SKIP() << "no trayer to host the tray";
            ASSERT_TRUE(
                waitUntil([] { return tree_().contains("(\"panel\" \"trayer\")"); }, 10000));
        }

        auto first = start(c.arguments);
        ASSERT_TRUE(waitUntil(c.reached, 30000))
            << "the first program never got there; it said:\n"
            << latestErrors().toStdString() << "\nthe display holds:\n"
            << tree_().toStdString();
        auto second = start();
        ASSERT_TRUE(second->state() == QProcess::NotRunning || second->waitForFinished(10000));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << latestErrors().toStdString();
        EXPECT_TRUE(waitUntil([] { return mainWindowViewable() && !mainWindowMinimised(); }, 15000))
            << "the first program's window was not shown";
        EXPECT_EQ(first->state(), QProcess::Running);
        EXPECT_EQ(mainWindows(), 1);
        stop(*first);
        for (QProcess* helper : {&trayer, windowManager.get()})
            if (helper != nullptr && helper->state() != QProcess::NotRunning)
                stop(*helper);
    }
}

// Without --simulate the program looks for the real mouse, which the test machine lacks: it says
// so in a message box titled with the program's name. A second start meanwhile must not bring up
// the main window of a start-up that never succeeded.
TEST_F(RealProgram, SecondStartDuringTheMouseAbsentMessageShowsNoWindow) {
    auto first = start({});
    // Qt keeps further windows of that name, unmapped and without a class.
    auto messageShown = [] {
        for (const QString& line : tree_().split('\n'))
            if (line.contains("\"ORBO_GMouse\": (\"ORBO_GMouse\""))
                return QString::fromUtf8(
                           runTool("xwininfo", {"-id", line.trimmed().section(' ', 0, 0)}))
                    .contains("Map State: IsViewable");
        return false;
    };
    if (!waitUntil([&] { return messageShown() || mainWindowViewable(); }, 30000))
        FAIL() << "no message box; the program said:\n" << latestErrors().toStdString();
    if (mainWindowViewable()) {
        stop(*first);
        GTEST_SKIP() << "a real mouse is plugged in";
    }

    auto second = start({});
    ASSERT_TRUE(second->state() == QProcess::NotRunning || second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0) << latestErrors().toStdString();
    EXPECT_FALSE(waitUntil(mainWindowViewable, 2000)) << tree_().toStdString();
    EXPECT_TRUE(messageShown());
    first->kill(); // the message box waits for a user
    first->waitForFinished(5000);
}

TEST_F(RealProgram, CrashedInstanceDoesNotBlockTheNextStart) {
    auto crashed = start();
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    crashed->kill();
    crashed->waitForFinished(5000);
    ASSERT_TRUE(waitUntil([] { return mainWindows() == 0; }, 5000));

    auto next = start();
    expectMainWindow(); // the lock or socket left behind must not block
    stop(*next);
}

TEST_F(RealProgram, TrayIconSitsInTheTrayHost) {
    QProcess trayer;
    trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request"});
    if (!trayer.waitForStarted(5000))
        GTEST_SKIP() << "no trayer to host the tray";
    ASSERT_TRUE(waitUntil([] { return tree_().contains("(\"panel\" \"trayer\")"); }, 10000));

    auto program = start();
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_TRUE(waitUntil(trayIconInPanel, 10000)) << tree_().toStdString();
    stop(*program);
    trayer.terminate();
    trayer.waitForFinished(5000);
}

// Whether most of `area` of the screen shows the same part of `image` (texts drawn over it
// aside).
bool shows(const QImage& screen, QPoint at, const QImage& image, QRect area) {
    int samples = 0, matching = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3) {
            const QPoint on = at + QPoint(x, y);
            if (!screen.rect().contains(on))
                return false;
            ++samples;
            matching += near(screen.pixel(on), image.pixel(x, y));
        }
    return samples > 0 && matching * 4 > samples * 3;
}

void pointAt(QPoint p) {
    movePointer(p);
}

void clickAt(QPoint p) {
    pointAt(p);
    runTool("xdotool", {"click", "1"});
}

TEST_F(RealProgram, ButtonGetsAMediaKeyFromTheSecondLevelPicker) {
    if (runTool("xdotool", {"version"}).isEmpty())
        GTEST_SKIP() << "no xdotool to drive the pointer";
    const auto skins = tree.dir() / "skins";
    auto image = [&](const char* name) {
        return QImage(QString::fromStdString((skins / name).string()));
    };
    const QImage menuNormal = image("menu_normal.jpg"), menuOver = image("menu_over.jpg");
    const QImage subNormal = image("advanced menu_normal.jpg");
    const QImage subOver = image("advanced menu_over.jpg");
    ASSERT_FALSE(menuNormal.isNull() || menuOver.isNull() || subNormal.isNull());
    const int row = image("menu_mask.jpg").height() / 10;
    const int subRow = image("advanced menu_mask.jpg").height() / 12;
    const int width = menuNormal.width();
    const ShippedSkin shipped{UiLanguage::English};
    auto rectOf = [&](int entry) {
        const LayoutEntry& e = shipped.skin.mainLayout[entry];
        return QRect(e.x, e.y, e.width, e.height);
    };
    const QRect box = rectOf(23); // slot 3, the front side button
    const QRect apply = rectOf(3);

    const auto log = tree.dir() / "reports.log";
    auto program = start({"--simulate", "--simulate-log", QString::fromStdString(log.string())});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto at = windowOrigin();
    ASSERT_TRUE(at);
    const QPoint origin(at->x, at->y);
    auto saveScreen = [](const QImage& screen, const char* name) {
        screen.save(QString::fromStdString((artifactDir() / name).string()));
    };

    clickAt(origin + box.center());
    const QPoint picker = origin + box.bottomLeft() + QPoint(0, 1);
    QImage screen;
    auto pickerShows = [&](const QImage& look, int hovered) {
        screen = rootScreenshot();
        return shows(screen, picker, look, {0, (hovered - 1) * row, width, row});
    };
    ASSERT_TRUE(waitUntil([&] { return pickerShows(menuNormal, 1); }, 10000))
        << "no picker under the box";

    // The group rows: hovered, each opens its second-level picker beside it.
    pointAt(picker + QPoint(width / 2, 6 * row + row / 2));
    EXPECT_TRUE(waitUntil([&] { return pickerShows(menuOver, 7); }, 5000));
    pointAt(picker + QPoint(width / 2, 7 * row + row / 2));
    EXPECT_TRUE(waitUntil([&] { return pickerShows(menuOver, 8); }, 5000));
    // The multimedia group has ten rows, its last beside picker row 8.
    const QPoint sub = picker + QPoint(width, -2 * row);
    const QRect volumeUp{0, 3 * subRow, width, subRow};
    EXPECT_TRUE(waitUntil([&] { return shows(rootScreenshot(), sub, subNormal, volumeUp); },
                          5000));
    pointAt(sub + volumeUp.center());
    EXPECT_TRUE(waitUntil(
        [&] {
            screen = rootScreenshot();
            return shows(screen, sub, subOver, volumeUp);
        },
        5000));
    saveScreen(screen, "picker-multimedia.png");

    clickAt(sub + volumeUp.center());
    EXPECT_TRUE(waitUntil([&] { return !pickerShows(menuNormal, 1); }, 5000))
        << "the pickers stay open after the choice";
    saveScreen(screen, "picker-chosen.png");
    clickAt(origin + apply.center());

    // Volume up (code 24) on the front side button (hardware id 5).
    const QString mapping = QString("07 %1 05 %2")
                                .arg(int{CMD_BUTTON_MAP}, 2, 16, QChar('0'))
                                .arg(int{buttonFunctionInfo(24).deviceFunction}, 2, 16, QChar('0'))
                                .toUpper();
    auto logged = [&] {
        QFile in(QString::fromStdString(log.string()));
        const QRegularExpression report("^\\d+ " + mapping + " ",
                                        QRegularExpression::MultilineOption);
        return in.open(QIODevice::ReadOnly) && QString::fromUtf8(in.readAll()).contains(report);
    };
    EXPECT_TRUE(waitUntil(logged, 10000)) << "no report " << mapping.toStdString();
    stop(*program);
}

} // namespace
} // namespace orbo::test
