// The start's hold on the X server, against a server of the test's own whose other clients come
// and go: each time the last one leaves the server resets and drops whoever connects meanwhile,
// as at a login where the session's first clients start and end.

#include "platform/linux/PipeWrite.h"
#include "platform/qt/X11Display.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace orbo::qt {
namespace {

using namespace std::chrono_literals;

// A client of the server that finds the socket closed under it by a reset: like the hold's, the
// connection fails rather than ending the test.
xcb_connection_t* connectTo(const std::string& display) {
    const linux_os::PipeSignalHeld held;
    return xcb_connect(display.c_str(), nullptr);
}

// Xvfb on a display it picks itself, named once it takes connections.
class PrivateServer {
public:
    PrivateServer() {
        server_.start("Xvfb",
                      {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
        if (!server_.waitForStarted(10000))
            return;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        QByteArray said;
        while (!said.contains('\n') && server_.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < deadline) {
            server_.waitForReadyRead(1000);
            said += server_.readAllStandardOutput();
        }
        if (said.contains('\n'))
            display_ = ":" + said.trimmed().toStdString();
    }
    ~PrivateServer() {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }

    // Empty when the server did not come up.
    const std::string& display() const { return display_; }
    std::string log() { return server_.readAllStandardError().toStdString(); }

private:
    QProcess server_;
    std::string display_;
};

TEST(X11DisplayHold, ReachesAServerWhoseClientsComeAndGoAndKeepsItForTheToolkit) {
    if (QProcess::execute("sh", {"-c", "command -v Xvfb >/dev/null"}) != 0)
        GTEST_SKIP() << "no Xvfb";
    PrivateServer server;
    ASSERT_FALSE(server.display().empty()) << server.log();
    const std::string display = server.display();

    std::atomic<bool> done{false};
    std::atomic<int> othersDropped{0};
    std::thread others([&] {
        while (!done) {
            xcb_connection_t* other = connectTo(display);
            if (xcb_connection_has_error(other) != 0)
                ++othersDropped;
            xcb_disconnect(other);
        }
    });
    int unreached = 0;
    int toolkitDropped = 0;
    for (int start = 0; start < 100; ++start) {
        X11DisplayHold hold;
        if (!hold.connect(display, 5000ms)) {
            ++unreached;
            continue;
        }
        // The toolkit's own connection, made while the hold keeps the server from resetting.
        xcb_connection_t* toolkit = connectTo(display);
        toolkitDropped += xcb_connection_has_error(toolkit) != 0 ? 1 : 0;
        xcb_disconnect(toolkit);
    }
    done = true;
    others.join();
    if (othersDropped == 0)
        GTEST_SKIP() << "the server never reset as its clients left; nothing was tried";
    EXPECT_EQ(unreached, 0) << "starts that gave up on a resetting server";
    EXPECT_EQ(toolkitDropped, 0) << "toolkit connections dropped by a reset";
}

} // namespace
} // namespace orbo::qt
