// The Sway/i3 way against a small server speaking their IPC framing on a socket of the test's
// own, and the choice of the way from the session.

#include "platform/linux/I3FocusWatch.h"
#include "platform/linux/FocusWays.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Used as the pid of windows in the trees, so the executable looked up for them is the test
// binary.
const std::string pid = std::to_string(::getpid());

// Builds a message with a 14-byte header: six bytes of magic, then the payload's length and the
// type, four bytes each in the machine's byte order. The length leaves out the header, so the
// payload "{}" has length 2 and makes 16 bytes.
std::string frame(std::uint32_t type, const std::string& payload) {
    std::string bytes = "i3-ipc";
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), 4);
    bytes.append(reinterpret_cast<const char*>(&type), 4);
    return bytes + payload;
}

// Events have the top bit set, which keeps them apart from answers such as 2 for the subscription
// and 4 for the tree; the low bits number the event.
constexpr std::uint32_t kWindowEvent = 0x80000003u;
constexpr std::uint32_t kWorkspaceEvent = 0x80000000u;

// `container` is inserted as raw JSON, so the caller must pass a complete object.
std::string focusEvent(const std::string& container) {
    return frame(kWindowEvent, R"({"change":"focus","container":)" + container + "}");
}

// Polls in slices of 20 ms until the deadline. A closed peer also counts as readable, since poll
// reports the hangup, so callers then meet the end of the stream in their read.
bool waitReadable(int fd, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 20) > 0)
            return true;
    }
    return false;
}

// A compositor's IPC socket: one listening socket, each client answered by the test.
class IpcServer {
public:
    // mkdtemp writes the final name into its argument, hence the local array. The fresh directory
    // keeps parallel runs apart, and the short path fits sun_path. Because the socket listens from
    // here on, a client can connect before the test calls accept().
    IpcServer() {
        char dir[] = "/tmp/orbo-ipc-XXXXXX";
        dir_ = ::mkdtemp(dir);
        path_ = dir_ + "/ipc.sock";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
    }
    // Closes each accepted client as well, so tests never close the descriptors that accept() gave
    // them.
    ~IpcServer() {
        for (const int fd : clients_)
            ::close(fd);
        ::close(listener_);
        fs::remove_all(dir_);
    }
    const std::string& path() const { return path_; }

    // The next client; -1 when none came by the deadline.
    int accept() {
        if (!waitReadable(listener_, Clock::now() + 10s))
            return -1;
        // The descriptor stays owned by the server; the caller only borrows it.
        clients_.push_back(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
        return clients_.back();
    }
    // The next request of the client: its type and payload.
    static std::optional<std::pair<std::uint32_t, std::string>> request(int fd) {
        std::string bytes;
        const auto deadline = Clock::now() + 10s;
        // The length is looked at only once the header's 14 bytes are there. The subscription's
        // payload of 22 bytes ends the loop at 36, an empty one at 14. Reading byte by byte leaves
        // the next request in the socket, which matters as the watch sends two in a row.
        while (bytes.size() < 14 || bytes.size() < 14 + length(bytes)) {
            char c = 0;
            if (!waitReadable(fd, deadline) || ::read(fd, &c, 1) != 1)
                return std::nullopt;
            bytes += c;
        }
        std::uint32_t type = 0;
        // The type lies at offset 10, after the magic and the length. It is copied out because the
        // bytes of a string need not be aligned for an integer.
        std::memcpy(&type, bytes.data() + 10, 4);
        return std::pair{type, bytes.substr(14)};
    }
    static void send(int fd, const std::string& bytes) {
        // Nothing to send is allowed: after("") uses it to read only what is already waiting.
        if (!bytes.empty()) {
            // MSG_NOSIGNAL turns a peer that has gone into a failed check instead of a SIGPIPE
            // that would kill the test program.
            ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(bytes.size()));
        }
    }

private:
    // Needs at least ten bytes in the string, which request() ensures by testing the size first.
    static std::uint32_t length(const std::string& bytes) {
        std::uint32_t n = 0;
        std::memcpy(&n, bytes.data() + 6, 4);
        return n;
    }

    std::string dir_;
    std::string path_;
    int listener_ = -1;
    std::vector<int> clients_;
};

// Plays both ends in one thread: the test writes as the compositor through `client`, then reads
// the watch. This works because opening the watch does not wait for an answer.
class I3Focus : public ::testing::Test {
protected:
    // Opens the watch and answers its subscription and first tree as a compositor would.
    void open(const std::string& subscribed = R"({"success":true})") {
        std::string why;
        // Replaces any earlier watch, so a test may call open() repeatedly against the same
        // server.
        watch = openI3FocusWatch(server.path(), why);
        ASSERT_TRUE(watch) << why;
        client = server.accept();
        ASSERT_GE(client, 0);
        // Both requests are there before anything is answered: type 2 subscribes to the events,
        // type 4 asks for the tree. Only the subscription is answered here; a test that needs the
        // tree sends it through after().
        EXPECT_EQ(IpcServer::request(client),
                  (std::pair<std::uint32_t, std::string>{2, R"(["window","workspace"])"}));
        EXPECT_EQ(IpcServer::request(client), (std::pair<std::uint32_t, std::string>{4, ""}));
        IpcServer::send(client, frame(2, subscribed));
    }

    // What the watch reports of the bytes sent, once it read all of them; nothing when it broke.
    std::optional<std::vector<FocusedWindow>> after(const std::string& bytes) {
        IpcServer::send(client, bytes);
        std::vector<FocusedWindow> seen;
        const auto deadline = Clock::now() + 10s;
        // Starts at 1 so that the watch is read at least once, even when no bytes were sent.
        // FIONREAD then tells how many bytes are still unread, and the loop ends at 0 or at the
        // deadline.
        int left = 1;
        while (left > 0 && waitReadable(watch->descriptor(), deadline)) {
            // False means that the watch has ended; its reason is then in why().
            if (!watch->readChanges([&](const FocusedWindow& w) { seen.push_back(w); }))
                return std::nullopt;
            ::ioctl(watch->descriptor(), FIONREAD, &left);
        }
        return seen;
    }

    // Declared before the watch, so the watch is destroyed first, while its server still stands.
    IpcServer server;
    std::unique_ptr<FocusWatch> watch;
    int client = -1;
};

// One watch lives through the whole test: the first tree, then a table of events, then a flood.
TEST_F(I3Focus, TellsTheWindowInFrontFromTheTreeThenFromEachEvent) {
    open();
    // The first tree: a workspace whose Wayland window has the focus.
    auto seen = after(frame(4, R"({"type":"root","nodes":[{"type":"output","nodes":[
        {"type":"workspace","name":"1","focused":false,"nodes":[
          {"type":"con","app_id":"foot","pid":)" +
                                   pid + R"(,"name":"~","focused":true}]}]}]})"));
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].windowClass, "foot");
    EXPECT_EQ((*seen)[0].executable, "orbo_linux_tests");
    EXPECT_EQ((*seen)[0].pid, ::getpid());
    EXPECT_EQ((*seen)[0].title, "~");
    EXPECT_EQ(watch->name(), "Sway/i3 IPC socket");

    // Left without its closing brace, so that a case can add further fields. The null app_id makes
    // the class come from window_properties.
    const std::string xwayland =
        R"({"app_id":null,"window_properties":{"class":"steam_app_570"},"name":"Dota 2")";
    // The cases run in order on one connection and build on each other: a close can only report an
    // empty class because the case before put a window in front. No windowClass means that no
    // change may be reported, while an empty one means a change to no window. Insert or move a
    // case only with its neighbours in mind.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> windowClass; // of the one change; none: no change
        std::string title = {};
    } cases[] = {
        {"an X11 window", focusEvent(xwayland + R"(,"focused":true})"), "steam_app_570", "Dota 2"},
        {"the title of the window in front",
         frame(kWindowEvent, R"({"change":"title","container":{"app_id":null,)"
                             R"("window_properties":{"class":"steam_app_570"},)"
                             R"("name":"Dota 2 - lobby","focused":true}})"),
         "steam_app_570", "Dota 2 - lobby"},
        {"the title of another window",
         frame(kWindowEvent,
               R"({"change":"title","container":{"app_id":"foot","name":"x","focused":false}})"),
         std::nullopt},
        {"a new window elsewhere",
         frame(kWindowEvent, R"({"change":"new","container":{"app_id":"foot"}})"), std::nullopt},
        {"a workspace with windows: its window's event follows",
         frame(kWorkspaceEvent,
               R"({"change":"focus","current":{"type":"workspace","nodes":[{"app_id":"foot"}]}})"),
         std::nullopt},
        {"an empty workspace",
         frame(
             kWorkspaceEvent,
             R"({"change":"focus","current":{"type":"workspace","nodes":[],"floating_nodes":[]}})"),
         ""},
        {"a window again", focusEvent(R"({"app_id":"foot","name":"~"})"), "foot", "~"},
        {"the window in front closed",
         frame(kWindowEvent, R"({"change":"close","container":{"app_id":"foot","focused":true}})"),
         ""},
        {"a window once more", focusEvent(R"({"app_id":"foot","name":"~"})"), "foot", "~"},
        {"a class of invalid UTF-8 names nothing",
         focusEvent("{\"app_id\":\"game\xff\xfe\",\"name\":\"t\"}"), ""},
        {"a Wayland window after", focusEvent(R"({"app_id":"foot","name":"~"})"), "foot", "~"},
        {"a class longer than any name",
         focusEvent(R"({"app_id":")" + std::string(256, 'a') + R"("})"), ""},
        {"a payload that is no JSON", frame(kWindowEvent, "{\"change\":\"focus\","), std::nullopt},
        {"nesting deeper than taken",
         frame(kWindowEvent, std::string(100, '[') + std::string(100, ']')), std::nullopt},
        {"an answer of another type", frame(7, R"({"app_id":"foot"})"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen = after(c.bytes);
        ASSERT_TRUE(seen) << watch->why();
        // Silence is checked apart from an empty class, as the two mean different things.
        if (!c.windowClass) {
            EXPECT_THAT(*seen, ::testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].windowClass, *c.windowClass);
        EXPECT_EQ((*seen)[0].title, c.title);
    }

    // A flood tells the last window only; the same window again is no change.
    std::string flood;
    // The classes run from w0 to w4 and round again, so neighbouring events always differ. The
    // flood is written whole before the watch reads any of it, so it has to fit into the socket's
    // buffer.
    for (int i = 0; i < 1000; ++i)
        flood += focusEvent(R"({"app_id":"w)" + std::to_string(i % 5) + R"("})");
    flood += focusEvent(R"({"app_id":"last"})");
    seen = after(flood);
    ASSERT_TRUE(seen);
    ASSERT_FALSE(seen->empty());
    // Only the last entry is fixed: the watch may take the flood in several reads and report a
    // change for each.
    EXPECT_EQ(seen->back().windowClass, "last");
    // "last" is already in front, so naming it again must give an empty list and not a second
    // entry.
    EXPECT_THAT(*after(focusEvent(R"({"app_id":"last"})")), ::testing::IsEmpty());
}

// Each broken stream needs a fresh open(), since a watch that has ended is of no more use.
TEST_F(I3Focus, AStreamThatIsNoIpcEndsTheWayWithItsReason) {
    // The first case is a header alone. Its length bytes 00 00 90 00, lowest first, are 0x900000,
    // or 9437184, so the message must be refused from its length before any payload comes. The
    // explicit counts keep the zero bytes in the strings. The second case changes just the last
    // letter of the magic.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"a message longer than taken",
         std::string("i3-ipc") + std::string("\x00\x00\x90\x00", 4) + std::string(4, '\0'),
         "the compositor's IPC socket sent a message of 9437184 bytes, more than is taken"},
        {"no magic", frame(kWindowEvent, "{}").replace(0, 6, "i3-ips"),
         "the compositor's IPC socket sent something that is no message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        EXPECT_FALSE(after(c.bytes));
        EXPECT_EQ(watch->why(), c.why);
    }
    open(R"({"success":false})");
    // Sends nothing: the refusal written by open() is already waiting to be read.
    EXPECT_FALSE(after(""));
    EXPECT_EQ(watch->why(), "the compositor refused to send window events");
    open();
    ::shutdown(client, SHUT_RDWR);
    // The empty string avoids a write to the socket just shut down, which would fail the check in
    // send(). The watch meets the answer of open() and then the end of the stream.
    EXPECT_FALSE(after(""));
    EXPECT_EQ(watch->why(), "the compositor closed its IPC socket");
}

TEST_F(I3Focus, ListsTheWindowsOfTheTree) {
    open();
    // openWindows() asks over a second connection and waits for the answer, so another thread has
    // to play the compositor. accept() and request() both give up after ten seconds, so the join
    // below returns even when no request comes.
    std::thread compositor([&] {
        const int other = server.accept();
        if (other >= 0 && IpcServer::request(other) == std::pair<std::uint32_t, std::string>{4, ""})
            IpcServer::send(other, frame(4, R"({"type":"root","nodes":[{"type":"workspace",
              "nodes":[{"type":"con","layout":"splith","nodes":[
                {"app_id":"foot","pid":)" + pid +
                                                R"(,"name":"~"},
                {"app_id":null,"window_properties":{"class":"Steam"},"name":"Steam"}]}],
              "floating_nodes":[{"app_id":"pavucontrol","name":"Volume"}]}]})"));
    });
    const auto windows = watch->openWindows();
    // Joined before any check, as the thread uses the fixture by reference.
    compositor.join();
    std::vector<std::string> classes;
    for (const auto& w : windows)
        classes.push_back(w.windowClass + "/" + w.executable + "/" + w.title);
    // Tiled windows come in tree order, then the floating one. The "splith" container holds
    // windows but is none itself, so it is not listed. Without a pid the executable stays empty,
    // hence the double slash.
    EXPECT_THAT(classes,
                ElementsAre("foot/orbo_linux_tests/~", "Steam//Steam", "pavucontrol//Volume"));
}

// The defaults describe a desktop without a window manager's IPC socket, so most cases name only
// the desktop, the session type and whether there is a display.
DesktopSession sessionOf(const char* desktop, const char* type, bool display,
                         const std::string& ipcSocket = {}, bool sway = false) {
    DesktopSession session;
    session.currentDesktop = desktop;
    session.sessionType = type;
    session.display = display;
    session.ipcSocket = ipcSocket;
    session.swaySocket = sway;
    return session;
}

TEST(FocusWays, EachSessionGetsItsDesktopsWays) {
    using enum FocusWay;
    // The order within `ways` counts, as the first that opens is taken. The Wayland sessions get
    // no X11 even with a display, whereas KDE and i3 on X11 keep it as the second choice. A
    // session that names neither desktop nor type still gets X11 if it has a display.
    const struct {
        DesktopSession session;
        std::vector<FocusWay> ways;
    } cases[] = {
        {sessionOf("ubuntu:GNOME", "wayland", true), {GnomeExtension}},
        {sessionOf("GNOME", "x11", true), {X11}},
        {sessionOf("KDE", "wayland", true), {KWinScript}},
        {sessionOf("KDE", "x11", true), {KWinScript, X11}},
        {sessionOf("sway", "wayland", true, "/run/sway.sock", true), {WindowManagerIpc}},
        {sessionOf("i3", "x11", true, "/run/i3/ipc.sock"), {WindowManagerIpc, X11}},
        {sessionOf("XFCE", "x11", true), {X11}},
        {sessionOf("", "", true), {X11}},
        {sessionOf("Hyprland", "wayland", true), {}},
        {sessionOf("", "tty", false), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusWays(c.session), c.ways)
            << c.session.currentDesktop << " / " << c.session.sessionType;
}

TEST(FocusWays, TheFirstWayThatOpensIsTakenAndEachFailureIsTold) {
    IpcServer server;
    // The server never accepts here: the connection waits in the listening queue, which is enough
    // for the watch to open.
    auto choice = openFocusWatch(sessionOf("sway", "wayland", true, server.path(), true));
    ASSERT_TRUE(choice.watch) << choice.why;
    EXPECT_EQ(choice.watch->name(), "Sway/i3 IPC socket");
    EXPECT_EQ(choice.why, "");

    // With no X server to fall back on, each way tried says why it did not open.
    const std::string gone = server.path() + ".gone";
    const char* display = std::getenv("DISPLAY");
    // Copied before the variable is removed, because the pointer from getenv may not outlive the
    // change.
    const std::string kept = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    choice = openFocusWatch(sessionOf("i3", "x11", false, gone));
    // Put back before the checks, so a failure leaves the environment intact for later tests; a
    // variable that was not set stays unset.
    if (display != nullptr)
        setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_FALSE(choice.watch);
    // The reasons follow the order in which the ways were tried, each led by the way's name and
    // parted by "; ". What X11 says after its name is left open.
    EXPECT_THAT(choice.why, HasSubstr("Sway/i3 IPC socket: the compositor's IPC socket " + gone +
                                      " cannot be reached: No such file or directory; X11: "));
    choice = openFocusWatch(sessionOf("Hyprland", "wayland", true));
    EXPECT_FALSE(choice.watch);
    // With no way to try there is no failure to list, so a general reason is given instead.
    EXPECT_EQ(choice.why, "no way to learn the window in front is known on this desktop");
}

} // namespace
} // namespace orbo::linux_os
