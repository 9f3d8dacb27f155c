// The keyboard grab against another X client: xev holds the focus and prints the keys it gets,
// xdotool types through XTEST (which honours grabs), and the main window's key filter must see
// the keys while the grab holds and xev must see them once it is released.

#include "platform/qt/X11KeyboardCapture.h"
#include "macros/MacroRecorder.h"
#include "tests/qt/XevWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace orbo::qt {
namespace {

using Seen = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using test::waitUntil;

// A shown window whose keyboard capture notes every key message it filters.
class KeyboardGrab : public ::testing::Test {
protected:
    void SetUp() override {
        if (qGuiApp == nullptr)
            GTEST_SKIP() << "no X display";
        if (QProcess::execute("sh", {"-c", "command -v xev && command -v xdotool"}) != 0)
            GTEST_SKIP() << "xev or xdotool is missing";
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        keyboard = std::make_unique<X11KeyboardCapture>(window);
        keyboard->setKeyFilter([this](std::uint32_t message, std::uint32_t vk) {
            seen.emplace_back(message, vk);
            return false;
        });
    }

    QWidget window;
    std::unique_ptr<X11KeyboardCapture> keyboard;
    Seen seen;
};

TEST_F(KeyboardGrab, KeysGoToTheProgramWhileCapturedAndBackAfter) {
    test::XevWindow xev;
    ASSERT_TRUE(xev.start());
    ASSERT_TRUE(keyboard->capture());
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "a", "shift+b"}), 0);
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 6; }, 10'000));
    EXPECT_EQ(seen, (Seen{{KEY_DOWN, 65},
                          {KEY_UP, 65},
                          {KEY_DOWN, 160},
                          {KEY_DOWN, 66},
                          {KEY_UP, 160},
                          {KEY_UP, 66}}))
        << "xdotool lets go of Shift first";

    keyboard->release();
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "c"}), 0);
    EXPECT_TRUE(waitUntil([&] { return xev.keyPresses() >= 1; }, 10'000))
        << "the other window gets keys again";
    EXPECT_EQ(xev.keyPresses(), 1) << "only the key after the release reached it:\n"
                                   << xev.output().toStdString();
    EXPECT_EQ(seen.size(), 6u);

    int away = 0;
    keyboard->setWindowAway([&] { ++away; });
    window.showMinimized();
    EXPECT_TRUE(waitUntil([&] { return away > 0; }, 5'000)) << "minimised";
    away = 0;
    window.hide();
    EXPECT_EQ(away, 1) << "hidden";
}

// A German layout prints "ö" where a US one prints ";" and "ß" where it prints "-": those keys are
// recorded by position. Letters go by what they print ("z" sits where a US layout has "y").
TEST_F(KeyboardGrab, PunctuationKeysCountByPosition) {
    if (QProcess::execute("setxkbmap", {"de"}) != 0)
        GTEST_SKIP() << "no German layout to switch to";
    ASSERT_TRUE(keyboard->capture());
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "odiaeresis", "ssharp", "z"}), 0);
    const bool all = waitUntil([&] { return seen.size() >= 6; }, 10'000);
    keyboard->release();
    QProcess::execute("setxkbmap", {"us"});
    ASSERT_TRUE(all);
    Seen downs;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(downs),
                 [](const auto& key) { return key.first == KEY_DOWN; });
    EXPECT_EQ(downs, (Seen{{KEY_DOWN, 186}, {KEY_DOWN, 189}, {KEY_DOWN, 90}}));
}

} // namespace
} // namespace orbo::qt
