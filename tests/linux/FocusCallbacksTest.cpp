// The ways that learn the window in front from a desktop that calls back over the session bus: a
// stand-in KWin that loads the shipped script and calls as it does, and a stand-in GNOME Shell
// with the extension's state and its calls, each on a private bus.

#include "platform/linux/FocusCallbackBus.h"
#include "platform/linux/GnomeFocusExtension.h"
#include "platform/linux/KWinFocusScript.h"
#include "tests/linux/PrivateBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string source = ORBO_SOURCE_DIR;
const std::string shippedScript = source + "/data/kwin/focus.js";
const std::string extensions = source + "/data/gnome-shell/";
// The windows in these tests carry the test's own pid, so the executable learnt from it is the
// test binary itself.
const std::string pid = std::to_string(::getpid());

// A file that cannot be opened gives an empty list, since the first getline fails.
std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One argument of a call, as the stand-in takes it.
std::string text(const std::string& value) {
    std::string quoted = "[\"s\",\"";
    for (const char c : value) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
        quoted += c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20
                      ? std::string(escaped)
                      : std::string(1, c);
    }
    return quoted + "\"]";
}

// Waits up to 20 seconds for something to read; false means that nothing came.
bool waitReadable(FocusWatch& watch) {
    pollfd ready{watch.descriptor(), POLLIN, 0};
    return ::poll(&ready, 1, 20000) > 0;
}

class FocusCallbacks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start"; }
    void TearDown() override { fs::remove(record); }

    void startDesktop(std::vector<std::string> options) {
        std::vector<std::string> command{source + "/tests/linux/focus-standin", "--address",
                                         bus.address(), "--record", record.string()};
        command.insert(command.end(), options.begin(), options.end());
        desktop = std::make_unique<ChildProcess>(command);
        // The line "ready" is awaited so that a watch opened next finds the desktop already on the
        // bus.
        ASSERT_EQ(desktop->readLine(TestClock::now() + 20s), "ready")
            << "the stand-in did not start (needs python3-dbus, python3-gi and node)";
    }

    // What the watch reports until the deadline or, with calls, until the stand-in made them
    // all and they were answered ("done OK ERRORS" in `done`).
    std::vector<FocusedWindow> changes(FocusWatch& watch, const std::string& calls = {},
                                       std::string* done = nullptr) {
        // With calls given, `done` must not be null, as it is written in each round. Without
        // calls, the first change ends the wait. At the deadline whatever was seen is returned and
        // `done` is left empty, so the caller's comparison fails.
        std::vector<FocusedWindow> seen;
        if (!calls.empty()) {
            EXPECT_TRUE(desktop->writeLine(calls));
        }
        const auto deadline = TestClock::now() + 20s;
        while (TestClock::now() < deadline) {
            pollfd ready{watch.descriptor(), POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) {
                // A false return means that the watch itself has ended, which no caller of this
                // helper expects.
                EXPECT_TRUE(watch.readChanges([&](const FocusedWindow& w) { seen.push_back(w); }))
                    << watch.why();
            }
            if (calls.empty() ? !seen.empty()
                              : !(*done = desktop->readLine(TestClock::now() + 20ms)).empty())
                break;
        }
        return seen;
    }

    PrivateBus bus;
    std::unique_ptr<ChildProcess> desktop;
    fs::path record = fs::temp_directory_path() / ("orbo-focus-" + pid);
};

TEST_F(FocusCallbacks, KWinRunsTheShippedScriptAndItsCallsTellTheWindowInFront) {
    for (const char* plasma : {"kwin5", "kwin6"}) {
        SCOPED_TRACE(plasma);
        // Each round compares the whole record, so lines of the round before must not be in it.
        fs::remove(record);
        // The front window is given as class, pid and title, separated by commas.
        startDesktop({"--desktop", plasma, "--front", "org.kde.dolphin," + pid + ",Home"});
        std::string why;
        auto watch = openKWinFocusWatch(bus.address(), shippedScript, why);
        ASSERT_TRUE(watch) << why;
        EXPECT_EQ(watch->name(), "KWin script");

        // The shipped script runs in that Plasma's workspace; its first call tells the window in
        // front then.
        auto seen = changes(*watch);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "org.kde.dolphin");
        EXPECT_EQ(seen[0].executable, "orbo_linux_tests"); // learnt from the pid
        EXPECT_EQ(seen[0].pid, ::getpid());
        EXPECT_EQ(seen[0].title, "Home");

        // The script's call as a window comes to the front, and as none is in front.
        std::string done;
        // The pid is spliced in as a bare JSON number between two raw strings.
        seen = changes(*watch,
                       R"({"activate":{"resourceClass":"steam_app_570","pid":)" + pid +
                           R"(,"caption":"Dota 2"}})",
                       &done);
        // One call was answered well and none with an error.
        EXPECT_EQ(done, "done 1 0");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "steam_app_570");
        EXPECT_EQ(seen[0].pid, ::getpid());
        EXPECT_EQ(seen[0].title, "Dota 2");
        // No window in front is reported as a change with an empty class and pid 0, not as
        // silence.
        seen = changes(*watch, R"({"activate":null})", &done);
        EXPECT_EQ(done, "done 1 0");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "");
        EXPECT_EQ(seen[0].pid, 0);

        // The watch has to be destroyed before the record is read, because its end is what writes
        // the last unload line.
        watch.reset();
        // One a crashed run left behind goes first; the script goes when the watch does.
        EXPECT_THAT(linesOf(record),
                    ElementsAre("unload orbo-gmouse-focus",
                                "load " + shippedScript + " orbo-gmouse-focus",
                                "run " + shippedScript, "unload orbo-gmouse-focus"));
        desktop.reset();
    }
}

// Three groups of input share one watch: malformed calls from the desktop, well-formed messages
// from a stranger, and a flood of good calls. The last group also shows that the watch still works
// after the refusals.
TEST_F(FocusCallbacks, CallsOfAnotherShapeOrSenderChangeNothing) {
    startDesktop({"--desktop", "kwin6", "--front", "konsole,0,Shell"});
    std::string why;
    auto watch = openKWinFocusWatch(bus.address(), shippedScript, why);
    ASSERT_TRUE(watch) << why;
    // Takes the script's first call out of the way, so that the later empty lists speak of the
    // refused calls alone.
    ASSERT_EQ(changes(*watch).size(), 1u);

    // A call of the right shape: class, pid as a 32-bit integer, title. Most refused calls below
    // differ from it in one respect.
    const std::string fine = text("game") + ",[\"i\",0]," + text("t");
    // The codes are D-Bus types: "i" is a 32-bit integer, "d" a double and "x" a 64-bit integer.
    // The class of 256 characters is one beyond the longest name taken, and 4294967296 is 2^32,
    // which does not fit into 32 bits.
    const std::string refused[] = {
        text(std::string(256, 'a')) + ",[\"i\",0]," + text("t"), // longer than any name
        text("tab\tclass") + ",[\"i\",0]," + text("t"),          // control character
        text("game") + ",[\"i\",-1]," + text("t"),
        text("game") + ",[\"d\",1.5]," + text("t"),
        text("game") + ",[\"x\",4294967296]," + text("t"),
        text("game") + "," + text("1") + "," + text("t"), // a pid as text
        text("game") + ",[\"i\",0]",                      // too few
        fine + "," + text("extra"),                       // too many
    };
    // Grows a JSON list of argument lists. Its size is 1 only before the first entry, which
    // therefore gets no comma: "[[...],[...]]".
    std::string calls = "[";
    for (const auto& arguments : refused)
        calls += (calls.size() > 1 ? ",[" : "[") + arguments + "]";
    calls += "]";
    std::string done;
    EXPECT_THAT(changes(*watch, calls, &done), ::testing::IsEmpty());
    // The eight calls must each be answered with an error, giving "done 0 8"; a call dropped
    // without an answer would not be counted.
    EXPECT_EQ(done, "done 0 " + std::to_string(std::size(refused)));

    // Anyone else on the bus is refused, whatever the call says.
    DBusError error;
    // libdbus needs the error initialised before it is passed to a call.
    dbus_error_init(&error);
    DBusConnection* other = dbus_connection_open_private(bus.address().c_str(), &error);
    ASSERT_TRUE(other != nullptr && dbus_bus_register(other, &error)) << error.message;
    DBusMessage* call =
        dbus_message_new_method_call(kFocusService, kFocusPath, kFocusInterface, "Activated");
    const char* windowClass = "intruder";
    const dbus_int32_t zero = 0;
    // The arguments have the accepted types and harmless values, so the refusal can rest on the
    // sender alone.
    dbus_message_append_args(call, DBUS_TYPE_STRING, &windowClass, DBUS_TYPE_INT32, &zero,
                             DBUS_TYPE_STRING, &windowClass, DBUS_TYPE_INVALID);
    DBusPendingCall* pending = nullptr;
    // Sent without blocking, because the answer comes from the watch, which this thread must read
    // meanwhile. The timeout of 5000 ms completes the pending call with an error if no answer
    // comes, so the loop below ends either way.
    dbus_connection_send_with_reply(other, call, &pending, 5000);
    dbus_connection_flush(other);
    dbus_message_unref(call);
    std::vector<FocusedWindow> seen;
    while (!dbus_pending_call_get_completed(pending)) {
        pollfd ready{watch->descriptor(), POLLIN, 0};
        if (::poll(&ready, 1, 20) > 0)
            watch->readChanges([&](const FocusedWindow& w) { seen.push_back(w); });
        // A timeout of 0 only takes what has arrived, leaving the next round free to serve the
        // watch.
        dbus_connection_read_write_dispatch(other, 0);
    }
    // The stolen reply belongs to the caller and is released below, apart from the pending call.
    DBusMessage* answer = dbus_pending_call_steal_reply(pending);
    EXPECT_STREQ(dbus_message_get_error_name(answer), DBUS_ERROR_ACCESS_DENIED);
    dbus_message_unref(answer);
    dbus_pending_call_unref(pending);
    EXPECT_THAT(seen, ::testing::IsEmpty());
    // Nor does a signal sent to the program alone that claims to be the bus's.
    DBusMessage* lie = dbus_message_new_signal("/org/freedesktop/DBus", "org.freedesktop.DBus",
                                               "NameOwnerChanged");
    // The signal's arguments are a name, its old owner and its new owner. An empty new owner says
    // that KWin has left the bus, which would end the watch if it were believed.
    const char* kwin = "org.kde.KWin";
    const char* before = ":1.0";
    const char* none = "";
    dbus_message_append_args(lie, DBUS_TYPE_STRING, &kwin, DBUS_TYPE_STRING, &before,
                             DBUS_TYPE_STRING, &none, DBUS_TYPE_INVALID);
    // With a destination set, the bus delivers the signal to that one client without a
    // subscription for it.
    dbus_message_set_destination(lie, kFocusService);
    dbus_connection_send(other, lie, nullptr);
    dbus_connection_flush(other);
    dbus_message_unref(lie);
    dbus_connection_close(other);
    dbus_connection_unref(other);
    // The signal must have arrived before the read; otherwise an empty result would prove nothing.
    ASSERT_TRUE(waitReadable(*watch));
    // The true result matters as much as the empty list: the watch did not take KWin for gone.
    EXPECT_TRUE(watch->readChanges([&](const FocusedWindow& w) { seen.push_back(w); }))
        << watch->why();
    EXPECT_THAT(seen, ::testing::IsEmpty());

    // A flood tells the last window; a title too long for the list is cut, not refused.
    calls = "[";
    // The names run from window0 to window6 and round again, so no two neighbouring calls name the
    // same window.
    for (int i = 0; i < 2000; ++i)
        calls += "[" + text("window" + std::to_string(i % 7)) + ",[\"i\",0]," + text("t") + "],";
    calls += "[" + text("last") + ",[\"i\",0]," + text(std::string(100000, 'x')) + "]]";
    seen = changes(*watch, calls, &done);
    // The 2000 calls of the loop and the last one are each answered, even if not each is reported
    // as a change.
    EXPECT_EQ(done, "done 2001 0");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().windowClass, "last");
    // Of the 100000 characters the first 512 are kept.
    EXPECT_EQ(seen.back().title, std::string(512, 'x'));
}

TEST_F(FocusCallbacks, KWinSaysWhyWhereTheScriptCannotWork) {
    std::string why;
    EXPECT_FALSE(openKWinFocusWatch(bus.address(), shippedScript, why));
    EXPECT_EQ(why, "org.kde.KWin is not on the session bus");

    startDesktop({"--desktop", "kwin6"});
    EXPECT_FALSE(openKWinFocusWatch(bus.address(), source + "/data/kwin/none.js", why));
    EXPECT_THAT(why, HasSubstr("none.js is missing"));

    // A second instance finds the name taken and leaves the first one's script alone.
    auto first = openKWinFocusWatch(bus.address(), shippedScript, why);
    // `first` stays open through the next attempt, as it is what holds the program's name on the
    // bus.
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(openKWinFocusWatch(bus.address(), shippedScript, why));
    EXPECT_THAT(why, HasSubstr("is this program running twice?"));

    // KWin's leaving ends the way: its scripts are gone with it.
    desktop.reset();
    // Turns false only when readChanges reports the end. If that never happens, the loop stops at
    // the deadline with it still true and the check below fails.
    bool readable = true;
    const auto deadline = TestClock::now() + 20s;
    while (readable && TestClock::now() < deadline) {
        pollfd ready{first->descriptor(), POLLIN, 0};
        if (::poll(&ready, 1, 20) > 0)
            readable = first->readChanges([](const FocusedWindow&) {});
    }
    EXPECT_FALSE(readable);
    EXPECT_EQ(first->why(), "org.kde.KWin left the session bus");
}

TEST_F(FocusCallbacks, TheGnomeExtensionTellsTheWindowInFrontOnceEnabled) {
    // Shell 45 and later run the module, older ones the script.
    for (const auto& [version, uuid] : {std::pair{"46.2", "orbo-gmouse@example.org"},
                                        std::pair{"43.9", "orbo-gmouse-legacy@example.org"}}) {
        SCOPED_TRACE(version);
        startDesktop({"--desktop", "gnome", "--shell-version", version, "--extension-uuid", uuid,
                      "--extension-state", "1", "--extension", extensions + uuid + "/extension.js",
                      "--front", "org.gnome.Nautilus," + pid + ",Files"});
        std::string why;
        auto watch = openGnomeFocusWatch(bus.address(), why);
        ASSERT_TRUE(watch) << why;
        EXPECT_EQ(watch->name(), "GNOME Shell extension");
        // The shipped extension tells the window in front as the program's name appears.
        auto seen = changes(*watch);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "org.gnome.Nautilus");
        EXPECT_EQ(seen[0].executable, "orbo_linux_tests");
        EXPECT_EQ(seen[0].title, "Files");
        std::string done;
        // This window has pid 0, so only its class and title are compared.
        seen = changes(
            *watch, R"({"activate":{"resourceClass":"steam_app_570","pid":0,"caption":"Dota 2"}})",
            &done);
        EXPECT_EQ(done, "done 1 0");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "steam_app_570");
        EXPECT_EQ(seen[0].title, "Dota 2");
        seen = changes(*watch, R"({"activate":null})", &done);
        EXPECT_EQ(done, "done 1 0");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].windowClass, "");
        watch.reset();
        desktop.reset();
    }
}

TEST_F(FocusCallbacks, GnomeSaysHowToEnableTheExtension) {
    // The messages are compared whole. In the last case the Shell is 43.9, so the legacy uuid is
    // looked for and reported as not installed, although an extension is there in state 1.
    const struct {
        const char* name;
        std::vector<std::string> options; // none: no GNOME Shell at all
        const char* why;
    } cases[] = {
        {"no Shell", {}, "GNOME Shell is not on the session bus"},
        {"not installed",
         {"--desktop", "gnome"},
         "the GNOME Shell extension orbo-gmouse@example.org is not installed (log out and in "
         "after installing the program); enable it once with the Extensions app or "
         "\"gnome-extensions enable orbo-gmouse@example.org\""},
        {"disabled",
         {"--desktop", "gnome", "--extension-state", "2"},
         "the GNOME Shell extension orbo-gmouse@example.org is not enabled; enable it once with "
         "the Extensions app or \"gnome-extensions enable orbo-gmouse@example.org\""},
        {"the module installed on a Shell older than 45",
         {"--desktop", "gnome", "--shell-version", "43.9", "--extension-state", "1"},
         "the GNOME Shell extension orbo-gmouse-legacy@example.org is not installed (log out and "
         "in after installing the program); enable it once with the Extensions app or "
         "\"gnome-extensions enable orbo-gmouse-legacy@example.org\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.reset();
        if (!c.options.empty())
            startDesktop(c.options);
        std::string why;
        EXPECT_FALSE(openGnomeFocusWatch(bus.address(), why));
        EXPECT_EQ(why, c.why);
    }
}

TEST(GnomeFocusExtension, ShipsAModuleAndAScriptGnomeShellCanLoad) {
    // Shell 45 and later load extensions as ES modules, older ones as scripts.
    const fs::path module = fs::temp_directory_path() / ("orbo-extension-" + pid + ".mjs");
    // Node chooses the grammar by the file's suffix: .mjs is parsed as an ES module, .cjs as a
    // script. The copy gives the extension the suffix that matches how its Shell loads it.
    fs::copy_file(extensions + "orbo-gmouse@example.org/extension.js", module,
                  fs::copy_options::overwrite_existing);
    // With --check node only parses the file, so the imports that exist only inside GNOME Shell
    // need not resolve.
    EXPECT_EQ(std::system(("node --check " + module.string()).c_str()), 0);
    fs::remove(module);
    const fs::path script = fs::temp_directory_path() / ("orbo-extension-" + pid + ".cjs");
    fs::copy_file(extensions + "orbo-gmouse-legacy@example.org/extension.js", script,
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(std::system(("node --check " + script.string()).c_str()), 0);
    fs::remove(script);
    for (const char* uuid : {"orbo-gmouse@example.org", "orbo-gmouse-legacy@example.org"}) {
        std::ifstream metadata(extensions + uuid + "/metadata.json");
        // A missing metadata file reads as empty text and fails the check below. The local name
        // hides the helper text() here.
        const std::string text{std::istreambuf_iterator<char>(metadata), {}};
        EXPECT_THAT(text, HasSubstr("\"uuid\": \"" + std::string(uuid) + "\""));
    }
}

} // namespace
} // namespace orbo::linux_os
