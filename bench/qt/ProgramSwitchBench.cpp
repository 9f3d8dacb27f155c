// Program profiles on X11: from a focus change to the last report of the switch it causes, over
// the simulated mouse, under a window manager (Openbox); the CPU time the program spends on a
// focus change that matches no rule; and the wake-ups of the focus way while nothing changes.
// The switch runs in process as the program runs it: the way's descriptor waited on, every change
// read, one settle.
//
//   ProgramSwitchBench      runs on $DISPLAY, or under a virtual X server of its own

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/ProgramSwitch.h"
#include "device/DeviceLink.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/X11FocusWatch.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/common/ClassedWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawnp in main, so that openbox inherits DISPLAY and starts on the same X
// server.
extern char** environ;

namespace orbo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kSwitches = 200;

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Counts the calling thread alone, so neither time blocked in poll nor the work of the X server
// and window manager enters the figure.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Looks on the root window for the property a running EWMH window manager sets there. Opens a
// connection of its own each time, so main can call it repeatedly before any Rig exists.
bool windowManagerRuns() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it already exists; XCB_NONE then means that nothing has
    // named the property on this server.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    bool runs = false;
    if (atom != nullptr && atom->atom != XCB_NONE) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // One window id is 4 bytes; an absent property has length 0.
        runs = reply != nullptr && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
    }
    std::free(atom);
    xcb_disconnect(c);
    return runs;
}

// The program's switching parts joined to a simulated mouse, working on a private copy of the
// runnable tree that is removed at the end.
class Rig {
public:
    Rig() : dir_(fs::temp_directory_path() / ("orbo-switch-bench-" + std::to_string(::getpid()))) {
        fs::copy(ORBO_RUN_DIR, dir_, fs::copy_options::recursive);
        state.paths = makePaths(dir_.string());
        // Must come before applyProfile, which sends its reports through this link.
        DiscoverDevice(state.deviceLink, mouse, {});
        readInitValues(state, files_, state.paths.configPath);
        loadProfile(state, files_, dialogs_, state.paths.configPath, state.currentConfig,
                    LoadFrom::Configuration);
        applyProfile(state, files_, settings_, repaint_, nullptr);
        // Only the game window's class has a rule. Moving between game and desk therefore crosses
        // the rule, while moving between desk and other matches nothing on either side.
        switcher.setRules({true, {{"Orbo-Bench-Game", 3}}});
        // applyProfile was given no program profiles to tell, so the switcher is told of the Apply
        // here.
        switcher.applied();
        std::string why;
        watch = linux_os::X11FocusWatch::open({}, why);
        if (watch == nullptr) {
            std::fprintf(stderr, "no X11 way: %s\n", why.c_str());
            std::exit(1);
        }
        watch->readChanges([this](const FocusedWindow& w) { switcher.focusChanged(w); });
        switcher.settle();
    }
    ~Rig() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Brings the window to the front and runs the switch as the program does, until the way has
    // reported it. The CPU time of the reads and the settle goes to cpuMs.
    bool bringToFront(test::ClassedWindow& window, const std::string& title, double& cpuMs) {
        cpuMs = 0;
        window.activate();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            pollfd fd{watch->descriptor(), POLLIN, 0};
            // Waits in slices of 100 ms so the 5 second deadline is checked again; a timeout and
            // an interrupted poll both go round.
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            bool reached = false;
            const double start = threadCpuMs();
            watch->readChanges([&](const FocusedWindow& w) {
                switcher.focusChanged(w);
                // One read can deliver several changes, so a later one must not clear a match
                // already seen.
                reached = reached || w.title == title;
            });
            switcher.settle();
            // Adds up over every wake-up until the title is seen; the clock starts after poll has
            // returned.
            cpuMs += threadCpuMs() - start;
            if (reached)
                return true;
        }
        return false;
    }

    fs::path dir_;
    AppState state;
    IniFileStore files_;
    sim::RecordingDialogs dialogs_;
    sim::RecordingSystemSettings settings_;
    sim::CountingRepaint repaint_;
    sim::SimulatedMouse mouse;
    // Declared after state and files_, because members are built in that order and its constructor
    // takes both.
    ProgramSwitcher switcher{state, files_};
    std::unique_ptr<linux_os::X11FocusWatch> watch;
};

int run() {
    Rig rig;
    test::ClassedWindow game({"game", "Orbo-Bench-Game", 0, "", "bench game"});
    test::ClassedWindow desk({"desk", "Orbo-Bench-Desk", 0, "", "bench desk"});
    test::ClassedWindow other({"other", "Orbo-Bench-Other", 0, "", "bench other"});
    double cpu = 0;
    // Each window once, so the window manager has taken them all in; then what that brought in
    // is read, so that the figures start from a quiet desktop.
    for (auto* w : {&game, &desk, &other}) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!w->active() && Clock::now() < deadline) {
            w->activate();
            ::usleep(100'000);
        }
        if (!w->active()) {
            std::fprintf(stderr, "a window never came to the front\n");
            return 1;
        }
    }
    // Ends once 500 ms pass without an event.
    for (pollfd fd{rig.watch->descriptor(), POLLIN, 0}; ::poll(&fd, 1, 500) > 0;)
        rig.watch->readChanges([&](const FocusedWindow& w) { rig.switcher.focusChanged(w); });
    rig.switcher.settle();

    std::vector<double> latency;
    for (int i = 0; i < kSwitches; ++i) {
        // Even rounds go to the game and odd ones to the desk, so each round has to cause a
        // switch.
        const bool toGame = i % 2 == 0;
        const std::size_t before = rig.mouse.reports().size();
        const auto start = Clock::now();
        if (!rig.bringToFront(toGame ? game : desk, toGame ? "bench game" : "bench desk", cpu))
            return 1;
        const auto reports = rig.mouse.reports();
        // Exactly one full set is expected: fewer means an incomplete switch, more means extra
        // sending. It also ensures that the last report belongs to this switch.
        if (reports.size() != before + kSettingsReportCount) {
            std::fprintf(stderr, "a switch sent %zu reports (switch %d, running %d, seen %s)\n",
                         reports.size() - before, i, rig.switcher.running(),
                         rig.switcher.lastSeen().windowClass.c_str());
            return 1;
        }
        // Uses the report's own time stamp, so the work after the last report is left out, but the
        // window manager's share is included.
        latency.push_back(Millis(reports.back().time - start).count());
    }

    std::vector<double> cpuMs;
    for (int i = 0; i < kSwitches; ++i) {
        const std::size_t before = rig.mouse.reports().size();
        // The loop above ended on the desk (round 199 is odd), so this one starts with a real
        // change to the other window.
        const bool toOther = i % 2 == 0;
        if (!rig.bringToFront(toOther ? other : desk, toOther ? "bench other" : "bench desk", cpu))
            return 1;
        if (rig.mouse.reports().size() != before) {
            std::fprintf(stderr, "a change matching no rule sent reports\n");
            return 1;
        }
        cpuMs.push_back(cpu);
    }

    // Nothing changes: the way's descriptor must stay quiet.
    constexpr int idleSeconds = 5;
    int wakeUps = 0;
    const auto idleEnd = Clock::now() + std::chrono::seconds(idleSeconds);
    while (Clock::now() < idleEnd) {
        pollfd fd{rig.watch->descriptor(), POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(idleEnd - Clock::now()).count());
        // A negative timeout would make poll wait without end, hence the floor of 0.
        if (::poll(&fd, 1, std::max(left, 0)) > 0) {
            ++wakeUps;
            // Unread events would keep the descriptor ready and be counted again on the next turn.
            rig.watch->readChanges([&](const FocusedWindow& w) { rig.switcher.focusChanged(w); });
        }
    }

    // The goals are only printed; missing one does not change the exit status.
    std::printf("%-52s %8s %8s\n", "", "median", "p99");
    std::printf("%-52s %6.2f ms %6.2f ms   (%d switches; goal 10 ms, 30 ms)\n",
                "focus change to the switch's last report", percentile(latency, 0.5),
                percentile(latency, 0.99), kSwitches);
    std::printf("%-52s %6.3f ms %6.3f ms   (goal 0.2 ms)\n",
                "CPU of a focus change matching no rule", percentile(cpuMs, 0.5),
                percentile(cpuMs, 0.99));
    std::printf("%-52s %d in %d s\n", "wake-ups of the focus way while nothing changes", wakeUps,
                idleSeconds);
    return 0;
}

} // namespace
} // namespace orbo

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        // On success exec replaces this process, so the lines after it run only when it failed.
        const std::string wrap = std::string(ORBO_SOURCE_DIR) + "/tests/qt/xvfb-wrap";
        ::execl(wrap.c_str(), wrap.c_str(), argv[0], static_cast<char*>(nullptr));
        std::perror("xvfb-wrap");
        return 1;
    }
    (void)argc;
    // Stays 0 when a window manager was already running, which is then left alone at the end.
    pid_t openbox = 0;
    char name[] = "openbox";
    char* arguments[] = {name, nullptr};
    if (!orbo::windowManagerRuns()) {
        if (::posix_spawnp(&openbox, name, nullptr, nullptr, arguments, environ) != 0) {
            std::fprintf(stderr, "openbox could not start\n");
            return 1;
        }
        // The spawn returns before openbox has taken over the display, so its property is awaited.
        const auto deadline = orbo::Clock::now() + std::chrono::seconds(20);
        while (!orbo::windowManagerRuns() && orbo::Clock::now() < deadline)
            ::usleep(50'000);
    }
    const int status = orbo::run();
    if (openbox != 0) {
        ::kill(openbox, SIGTERM);
        ::waitpid(openbox, nullptr, 0);
    }
    return status;
}
