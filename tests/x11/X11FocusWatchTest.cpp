// The X11 way of learning the window in front, against client windows whose properties the test
// sets, well-formed and not, under a real window manager.

#include "platform/linux/X11FocusWatch.h"

#include "base/Utf16.h"
#include "config/ProgramRules.h"
#include "tests/common/ClassedWindow.h"
#include "tests/qt/RunTree.h"
#include "tests/qt/WindowManager.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <unistd.h>

namespace orbo::test {
namespace {

// Gives each test its own folder, a window manager and an open watch that has already made its
// first read. Later reads therefore report changes made by the test, and everything reported is
// kept in seen.
class X11FocusWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display";
        // mkdtemp() writes the chosen name over the X's, so this must be an array that can be
        // changed.
        char pattern[] = "/tmp/orbo-focus-watch-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        startOpenbox(dir, 40000, windowManager);
        // An ASSERT or a skip inside startOpenbox() returns from that function only; without this
        // check the set-up would go on without a window manager.
        if (HasFatalFailure() || IsSkipped())
            return;
        std::string why;
        watch = linux_os::X11FocusWatch::open({}, why);
        ASSERT_NE(watch, nullptr) << why;
        ASSERT_TRUE(watch->readChanges([&](const FocusedWindow& w) { seen.push_back(w); }));
        ASSERT_EQ(seen.size(), 1u) << "the first read reports the window in front";
    }
    // Runs after a skipped or failed set-up as well, so the window manager and the folder may not
    // be there.
    void TearDown() override {
        if (windowManager != nullptr) {
            windowManager->kill();
            windowManager->waitForFinished(5000);
        }
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    // Brings the window to the front and waits on the watch's descriptor, as the program does,
    // until the window in front is reported with this title. The request is sent again while
    // the window manager may not have taken the new window in yet.
    std::optional<FocusedWindow> bringToFront(ClassedWindow& window, const std::string& title) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            window.activate();
            // The result is not needed: after a change or after 200 ms the changes are read either
            // way and the request repeated.
            pollfd fd{watch->descriptor(), POLLIN, 0};
            ::poll(&fd, 1, 200);
            std::optional<FocusedWindow> found;
            // One read can report several windows, and the wanted one need not be the last, so
            // each is compared by title. Titles must differ between the windows of a test.
            EXPECT_TRUE(watch->readChanges([&](const FocusedWindow& w) {
                seen.push_back(w);
                if (w.title == title)
                    found = w;
            }));
            if (found)
                return found;
        }
        return std::nullopt;
    }

    static std::string host() {
        // Zeroed and one byte longer than the length passed, so the name ends in a null even if it
        // was cut.
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        return name;
    }

    std::filesystem::path dir;
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<linux_os::X11FocusWatch> watch;
    std::vector<FocusedWindow> seen;
};

TEST_F(X11FocusWatchTest, EachWindowBroughtToTheFrontIsReportedWithItsClassAndExecutable) {
    ClassedWindow game(
        {"game", "Orbo-Game", static_cast<std::uint32_t>(::getpid()), host(), "the game"});
    // Same pid as the game's window, so only the host name can make the difference in the
    // executable.
    ClassedWindow remote({"remote", "Remote", static_cast<std::uint32_t>(::getpid()),
                          "another-machine", "the remote one"});
    ASSERT_TRUE(game.connected() && remote.connected());
    const auto front = bringToFront(game, "the game");
    ASSERT_TRUE(front);
    EXPECT_EQ(front->windowClass, "Orbo-Game");
    // The name of this test program's own binary, found through the pid; renaming the binary means
    // changing this.
    EXPECT_EQ(front->executable, "orbo_x11_tests");
    EXPECT_EQ(front->pid, ::getpid());

    const auto other = bringToFront(remote, "the remote one");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->windowClass, "Remote");
    EXPECT_EQ(other->executable, "") << "a pid of another machine names nothing here";

    // Lists windows whether or not they are in front: the game is behind the remote one by now.
    const auto open = watch->openWindows();
    EXPECT_TRUE(std::any_of(open.begin(), open.end(),
                            [](const FocusedWindow& w) { return w.windowClass == "Orbo-Game"; }));
    EXPECT_TRUE(std::any_of(open.begin(), open.end(),
                            [](const FocusedWindow& w) { return w.windowClass == "Remote"; }));
}

TEST_F(X11FocusWatchTest, NamesAsAClientSetsThemComeOutValidAndBounded) {
    const std::string longClass(5000, 'x');
    const struct {
        std::string windowClass;
        std::string title;
        std::string expected;
    } cases[] = {
        {"caf\xE9", "latin-1", "caf\xC3\xA9"}, // ICCCM's STRING is Latin-1
        {longClass, "long", std::string(kProgramNameBytes, 'x')},
        {"", "empty", ""},
    };
    // Keeps the earlier windows open while the next is brought forward, so each case also has to
    // win the front from the one before it.
    std::vector<std::unique_ptr<ClassedWindow>> windows;
    for (const auto& c : cases) {
        windows.push_back(std::make_unique<ClassedWindow>(
            ClassedWindow::Properties{"i", c.windowClass, 0, "", c.title}));
        const auto front = bringToFront(*windows.back(), c.title);
        ASSERT_TRUE(front) << c.title;
        // "caf" and the single byte E9 come out as five bytes, E9 having become C3 A9; the 5000
        // letters are cut to kProgramNameBytes.
        EXPECT_EQ(front->windowClass, c.expected) << c.title;
        EXPECT_TRUE(isValidUtf8(front->windowClass));
        EXPECT_EQ(front->pid, 0);
    }
}

} // namespace
} // namespace orbo::test
