// The keyboard grab against another X client: xev holds the focus and prints the keys it gets,
// xdotool types through XTEST (which honours grabs), and the main window's key filter must see
// the keys while the grab holds and xev must see them once it is released.

#include "platform/qt/X11KeyboardCapture.h"
#include "macros/MacroRecorder.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace orbo::qt {
namespace {

using Seen = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10'000) && process.exitCode() == 0;
}

struct Xev {
    QProcess process;
    QString output;

    bool start() {
        process.start("xev", {"-name", "orbo-keys", "-event", "keyboard"});
        if (!process.waitForStarted(5'000))
            return false;
        // Its window exists once xdotool finds it; then it takes the focus.
        return waitFor(
                   [] {
                       return run("xdotool", {"search", "--name", "orbo-keys"});
                   },
                   std::chrono::seconds(10)) &&
               run("sh", {"-c", "xdotool windowfocus --sync $(xdotool search --name orbo-keys | "
                                "head -1)"});
    }
    int keyPresses() {
        output += QString::fromUtf8(process.readAllStandardOutput());
        return static_cast<int>(output.count("KeyPress event"));
    }
    ~Xev() {
        process.kill();
        process.waitForFinished(5'000);
    }
};

TEST(X11KeyboardCapture, KeysGoToTheProgramWhileCapturedAndBackAfter) {
    if (qGuiApp == nullptr)
        GTEST_SKIP() << "no X display";
    if (QProcess::execute("sh", {"-c", "command -v xev && command -v xdotool"}) != 0)
        GTEST_SKIP() << "xev or xdotool is missing";
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    X11KeyboardCapture keyboard(window);
    Seen seen;
    keyboard.setKeyFilter([&](std::uint32_t message, std::uint32_t vk) {
        seen.emplace_back(message, vk);
        return false;
    });

    Xev xev;
    ASSERT_TRUE(xev.start());
    ASSERT_TRUE(keyboard.capture());
    ASSERT_TRUE(run("xdotool", {"key", "a", "shift+b"}));
    ASSERT_TRUE(waitFor([&] { return seen.size() >= 6; }, std::chrono::seconds(10)));
    EXPECT_EQ(seen, (Seen{{KEY_DOWN, 65},
                          {KEY_UP, 65},
                          {KEY_DOWN, 160},
                          {KEY_DOWN, 66},
                          {KEY_UP, 160},
                          {KEY_UP, 66}}))
        << "xdotool lets go of Shift first";

    keyboard.release();
    ASSERT_TRUE(run("xdotool", {"key", "c"}));
    EXPECT_TRUE(waitFor([&] { return xev.keyPresses() >= 1; }, std::chrono::seconds(10)))
        << "the other window gets keys again";
    EXPECT_EQ(xev.keyPresses(), 1) << "only the key after the release reached it:\n"
                                   << xev.output.toStdString();
    EXPECT_EQ(seen.size(), 6u);

    int away = 0;
    keyboard.setWindowAway([&] { ++away; });
    window.showMinimized();
    EXPECT_TRUE(waitFor([&] { return away > 0; }, std::chrono::seconds(5))) << "minimised";
    away = 0;
    window.hide();
    EXPECT_EQ(away, 1) << "hidden";
}

} // namespace
} // namespace orbo::qt
