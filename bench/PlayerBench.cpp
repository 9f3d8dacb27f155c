// The listener and player against a literal polling design, on the simulated mouse, in one run:
// press-to-first-report latency, the timing error of a long macro, and idle wake-ups; then the
// same latency and timing under full CPU load, once per way to a higher priority (see
// PriorityPaths.h). `--idle` runs only the first section, `--path KEY` only one path under load.
//
// The baseline keeps the three hand-over words as plain atomics and paces everything the old way:
// the listener sleeps 2 ms after every report, the idle player polls every 2 ms, and each wait of
// a macro (ReleaseAll's included) is a relative sleep, so their overshoots add up.

#include "app/AppState.h"
#include "bench/FullLoad.h"
#include "bench/PriorityPaths.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/FunctionPlayer.h"
#include "device/InputEvent.h"
#include "device/ReportTransport.h"
#include "device/Workers.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/sim/QuietPlatform.h"
#include "platform/sim/SimulatedMouse.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr auto pollInterval = 2ms;

class BaselineWorkers {
public:
    BaselineWorkers(AppState& state, ThreadPriority& priority) : state_(state) {
        listener_ = std::thread([this, &priority] {
            priority.raiseCurrentThread();
            listen();
        });
        player_ = std::thread([this, &priority] {
            priority.raiseCurrentThread();
            play();
        });
    }
    ~BaselineWorkers() {
        running_ = false;
        state_.deviceLink.hid.load()->close(state_.deviceLink.readHandle);
        listener_.join();
        player_.join();
    }
    bool idle() const { return !playActive_; }

private:
    void listen() {
        InputEvent event;
        while (running_) {
            if (ReadInputEvent(state_.deviceLink, event) >= 0 &&
                event.reportId() == INPUT_REPORT_ID) {
                const std::uint8_t code = event.code();
                if (code <= INPUT_BUTTON_CODE_BASE) {
                    if (playActive_)
                        stopRequested_ = true;
                } else {
                    const bool hold = isHoldMacroButton(state_, code);
                    if (!event.released()) {
                        if (!playActive_) {
                            activeButtonCode_ = code;
                            playActive_ = true;
                        } else if (!hold) {
                            stopRequested_ = true;
                        }
                    } else if (hold) {
                        stopRequested_ = true;
                    }
                }
            }
            std::this_thread::sleep_for(pollInterval);
        }
    }

    void play() {
        const ReleaseWait sleep = [](std::chrono::milliseconds d) {
            std::this_thread::sleep_for(d);
        };
        while (running_) {
            if (!playActive_) {
                stopRequested_ = false;
                std::this_thread::sleep_for(pollInterval);
                continue;
            }
            const auto slot = buttonSlotOfCode(activeButtonCode_);
            const auto macro =
                slot ? macroOfFunction(state_, state_.profile.buttonFunction[*slot]) : std::nullopt;
            // The benchmark plays one-round macros only.
            if (macro) {
                for (std::size_t k = 0; k < macro->eventCount; ++k) {
                    const MacroEvent event = macroEvent(*macro, k);
                    SendKeyOrButton(state_.deviceLink, event.code, event.action);
                    std::this_thread::sleep_for(std::max<std::chrono::milliseconds>(
                        std::chrono::milliseconds(event.delayAfter), shortestEventWait));
                }
                ReleaseAll(state_.deviceLink, sleep);
            }
            stopRequested_ = false;
            playActive_ = false;
            std::this_thread::sleep_for(pollInterval);
        }
    }

    AppState& state_;
    std::atomic<bool> running_{true};
    std::atomic<bool> playActive_{false};
    std::atomic<std::uint8_t> activeButtonCode_{0};
    std::atomic<bool> stopRequested_{false};
    std::thread listener_;
    std::thread player_;
};

// One design under test: a linked simulated mouse, a state whose slot 0 plays user macro 1, and
// the workers of that design.
struct Rig {
    sim::SimulatedMouse mouse;
    AppState state;
    sim::QuietPlatform platform;
    std::unique_ptr<Workers> workers;
    std::unique_ptr<BaselineWorkers> baseline;

    Rig(bool useBaseline, const MacroRecord& macro, ThreadPriority& priority) {
        platform.hid = mouse;
        platform.threadPriority = priority;
        state.profile.buttonFunction[0] = firstUserMacroFunction;
        state.macroSet.load(std::span(&macro, 1));
        DiscoverDevice(state.deviceLink, mouse, [](const DeviceChange&) {});
        if (useBaseline)
            baseline = std::make_unique<BaselineWorkers>(state, priority);
        else
            workers = startWorkers(state, platform);
    }

    void waitUntilIdle(std::uint64_t presses) {
        if (workers) {
            state.handOver.waitForFinishedPresses(presses, Clock::now() + 10s);
            return;
        }
        while (!baseline->idle())
            std::this_thread::sleep_for(100us);
    }
};

MacroRecord macroOf(int events, std::uint16_t delay) {
    MacroRecord record;
    record.eventCount = static_cast<std::uint8_t>(events);
    for (int k = 0; k < events; ++k) {
        record.events[k] = {4, static_cast<std::uint8_t>(k % 2 == 0 ? 1 : 2)};
        record.delays[k].set(delay);
    }
    return record;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * (values.size() - 1) + 0.5);
    return values.at(index);
}

struct Latency {
    double median;
    double p99;
};

// Each press plays a one-event macro; the next press comes once the player is idle again, after a
// random gap so that presses fall at every phase of a polling loop.
Latency pressLatency(bool useBaseline, int presses, ThreadPriority& priority) {
    Rig rig(useBaseline, macroOf(1, 0), priority);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> gapMicros(1000, 3000);
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        const std::size_t before = rig.mouse.reports().size();
        const auto pressed = Clock::now();
        rig.mouse.pressButton(hwButtonId[0]);
        rig.mouse.waitForReports(before + 3, Clock::now() + 10s);
        latencies.push_back(Millis(rig.mouse.reports()[before].time - pressed).count());
        rig.waitUntilIdle(i + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(gapMicros(random)));
    }
    return {percentile(latencies, 0.5), percentile(latencies, 0.99)};
}

struct MacroTiming {
    double p99;
    double worst;
    double endError;
    double gapP99;
    double gapWorst;
    double driftEnd;  // the end's error less what the stalls moved the schedule on
    double stalls;    // gaps over the stall tolerance, per run
};

// Errors of every report of a long macro against its schedule, counted from its first report,
// and of every gap between two events against its delay. The player keeps an absolute schedule,
// so its wake-ups' lateness does not add up along the macro as the baseline's relative sleeps
// do; the gap error is the jitter a listener hears between two keys. A stall (a wake-up later
// than the player's tolerance) moves the player's schedule on by design, so the end is also
// given without the gaps' excess over their delay at the stalls: what is left is drift.
MacroTiming macroTiming(bool useBaseline, int runs, ThreadPriority& priority) {
    constexpr int events = 200;
    constexpr std::uint16_t delay = 15;
    Rig rig(useBaseline, macroOf(events, delay), priority);
    std::vector<double> errors;
    std::vector<double> gapErrors;
    double endError = 0;
    double driftEnd = 0;
    int stalls = 0;
    const double tolerance = Millis(stallTolerance).count();
    for (int run = 0; run < runs; ++run) {
        const std::size_t before = rig.mouse.reports().size();
        rig.mouse.pressButton(hwButtonId[0]);
        rig.mouse.waitForReports(before + events + 2, Clock::now() + 20s);
        rig.waitUntilIdle(run + 1);
        const auto reports = rig.mouse.reports();
        const auto start = reports[before].time;
        const auto scheduled = [&](int k) {
            return k < events ? k * delay : events * delay + 10.0 * (k - events + 1);
        };
        double stallShift = 0;
        for (int k = 0; k < events + 2; ++k) {
            const double error = Millis(reports[before + k].time - start).count() - scheduled(k);
            if (k > 0) {
                const double excess =
                    Millis(reports[before + k].time - reports[before + k - 1].time).count() -
                    (scheduled(k) - scheduled(k - 1));
                if (excess > tolerance) {
                    stallShift += excess;
                    ++stalls;
                }
            }
            if (k == events + 1) {
                endError = std::max(endError, std::abs(error));
                driftEnd = std::max(driftEnd, std::abs(error - stallShift));
            }
            if (k >= events)
                continue;
            errors.push_back(std::abs(error));
            if (k > 0)
                gapErrors.push_back(std::abs(
                    Millis(reports[before + k].time - reports[before + k - 1].time).count() -
                    delay));
        }
        std::this_thread::sleep_for(5ms);
    }
    return {percentile(errors, 0.99), percentile(errors, 1.0), endError,
            percentile(gapErrors, 0.99), percentile(gapErrors, 1.0), driftEnd,
            double(stalls) / runs};
}

std::set<std::string> threadIds() {
    std::set<std::string> ids;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] != '.')
                ids.insert(entry->d_name);
        }
        ::closedir(tasks);
    }
    return ids;
}

long contextSwitches(const std::string& thread) {
    std::ifstream status("/proc/self/task/" + thread + "/status");
    long total = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos)
            total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// Context switches of the two worker threads per second while nothing happens.
double idleWakeUps(bool useBaseline, std::chrono::seconds period, ThreadPriority& priority) {
    const auto before = threadIds();
    Rig rig(useBaseline, macroOf(1, 0), priority);
    std::this_thread::sleep_for(100ms); // let both threads reach their idle waits
    std::vector<std::string> workers;
    for (const auto& id : threadIds())
        if (!before.contains(id))
            workers.push_back(id);
    long start = 0;
    for (const auto& id : workers)
        start += contextSwitches(id);
    std::this_thread::sleep_for(period);
    long end = 0;
    for (const auto& id : workers)
        end += contextSwitches(id);
    return static_cast<double>(end - start) / period.count();
}

// One path's figures under full load, sent from the child process that measured them.
struct LoadedFigures {
    char outcome[200];
    bool measured;
    std::uint32_t busyThreads;
    Latency ours, base;
    MacroTiming oursTiming, baseTiming;
};

LoadedFigures measureUnderLoad(const PriorityPath& path, int presses) {
    LoadedFigures figures{};
    linux_os::ThreadPriorityOptions options;
    options.steps = path.steps;
    options.report = [](const std::string&) {}; // the table shows it
    linux_os::LinuxThreadPriority priority(options);
    FullLoad load;
    figures.busyThreads = static_cast<std::uint32_t>(load.threads());
    priority.raiseCurrentThread();
    const std::string outcome = priority.status();
    std::snprintf(figures.outcome, sizeof figures.outcome, "%s", outcome.c_str());
    figures.measured = outcome.find(path.taken) != std::string::npos;
    if (!figures.measured)
        return figures;
    figures.ours = pressLatency(false, presses, priority);
    figures.base = pressLatency(true, presses, priority);
    figures.oursTiming = macroTiming(false, 2, priority);
    figures.baseTiming = macroTiming(true, 2, priority);
    return figures;
}

void printRow(const char* what, double ours, double base) {
    std::printf("  %-40s %9.3f ms %9.3f ms %7.1fx\n", what, ours, base, base / ours);
}

// The section without load, at the priority this process can reach.
void measureIdle(int presses) {
    linux_os::LinuxThreadPriority priority;
    // The measuring thread too, so that it is not the one preempted between a press and its time.
    priority.raiseCurrentThread();
    std::printf("Listener and player against 2 ms polling with relative sleeps\n");
    std::printf("(simulated mouse; %d presses, 3 runs of a 200-event macro with 15 ms delays, 5 s "
                "idle; %s)\n\n",
                presses, priority.status().c_str());
    const Latency ours = pressLatency(false, presses, priority);
    const Latency base = pressLatency(true, presses, priority);
    const MacroTiming oursTiming = macroTiming(false, 3, priority);
    const MacroTiming baseTiming = macroTiming(true, 3, priority);
    const double oursIdle = idleWakeUps(false, std::chrono::seconds(5), priority);
    const double baseIdle = idleWakeUps(true, std::chrono::seconds(5), priority);
    std::printf("%-40s %12s %12s\n", "", "blocking", "baseline");
    std::printf("%-40s %9.3f ms %9.3f ms\n", "press to first report, median", ours.median,
                base.median);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "press to first report, 99th percentile", ours.p99,
                base.p99);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro event error, 99th percentile", oursTiming.p99,
                baseTiming.p99);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro event error, worst", oursTiming.worst,
                baseTiming.worst);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro gap error, 99th percentile", oursTiming.gapP99,
                baseTiming.gapP99);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro gap error, worst", oursTiming.gapWorst,
                baseTiming.gapWorst);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro end against its schedule, worst",
                oursTiming.endError, baseTiming.endError);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "  the same, stalls taken out", oursTiming.driftEnd,
                baseTiming.driftEnd);
    std::printf("%-40s %9.1f    %9.1f\n", "  stalls (gaps over 1 ms late) per run",
                oursTiming.stalls, baseTiming.stalls);
    std::printf("%-40s %9.1f /s %9.1f /s\n", "idle wake-ups of the two threads", oursIdle,
                baseIdle);
    std::printf("\nlatency: %.1fx lower than the baseline\n", base.median / ours.median);
}

// What the command line asks for: everything, the idle section only, or one path under load.
struct Sections {
    bool idle = true;
    bool loaded = true;
    const PriorityPath* onlyPath = nullptr; // every path when none
};

std::optional<Sections> sectionsOf(int argc, char** argv) {
    Sections sections;
    if (argc == 2 && std::string_view(argv[1]) == "--idle") {
        sections.loaded = false;
        return sections;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--path") {
        for (const PriorityPath& path : priorityPaths)
            if (argv[2] == std::string_view(path.key))
                sections.onlyPath = &path;
        if (sections.onlyPath == nullptr)
            return std::nullopt;
        sections.idle = false;
        return sections;
    }
    if (argc == 1)
        return sections;
    return std::nullopt;
}

} // namespace
} // namespace orbo

int main(int argc, char** argv) {
    using namespace orbo;
    const auto sections = sectionsOf(argc, argv);
    if (!sections) {
        std::fprintf(stderr, "usage: PlayerBench [--idle | --path KEY]\n"
                             "  --idle      only the section without load\n"
                             "  --path KEY  only the section under full load on one way to a "
                             "higher priority:\n");
        for (const PriorityPath& path : priorityPaths)
            std::fprintf(stderr, "              %-11s %s\n", path.key, path.name);
        return 2;
    }
    constexpr int presses = 1000;
    if (sections->idle)
        measureIdle(presses);
    if (!sections->loaded)
        return 0;

    // Each path in a process of its own, so that one path's grant or budget cannot help another.
    std::printf("\nUnder full load, per way to a higher priority (%d presses, 2 runs of the "
                "macro;\nordinary users' paths as \"nobody\" when run as root)\n",
                presses);
    std::optional<LoadedFigures> results[std::size(priorityPaths)];
    for (std::size_t p = 0; p < std::size(priorityPaths); ++p) {
        const PriorityPath& path = priorityPaths[p];
        if (sections->onlyPath != nullptr && sections->onlyPath != &path)
            continue;
        auto& figures = results[p];
        figures = inChild<LoadedFigures>(path.ordinaryUser,
                                         [&path] { return measureUnderLoad(path, presses); });
        std::printf("\n%s: ", path.name);
        if (!figures) {
            std::printf("could not be measured (the measuring process failed)\n");
            continue;
        }
        if (!figures->measured) {
            std::printf("not reachable here: %s\n", figures->outcome);
            continue;
        }
        std::printf("%s; %u busy threads\n", figures->outcome, figures->busyThreads);
        std::printf("  %-40s %12s %12s %8s\n", "", "blocking", "baseline", "ratio");
        printRow("press to first report, median", figures->ours.median, figures->base.median);
        printRow("press to first report, 99th percentile", figures->ours.p99, figures->base.p99);
        printRow("macro event error, 99th percentile", figures->oursTiming.p99,
                 figures->baseTiming.p99);
        printRow("macro event error, worst", figures->oursTiming.worst, figures->baseTiming.worst);
        printRow("macro gap error, 99th percentile", figures->oursTiming.gapP99,
                 figures->baseTiming.gapP99);
        printRow("macro gap error, worst", figures->oursTiming.gapWorst,
                 figures->baseTiming.gapWorst);
        printRow("macro end against its schedule, worst", figures->oursTiming.endError,
                 figures->baseTiming.endError);
        printRow("  the same, stalls taken out", figures->oursTiming.driftEnd,
                 figures->baseTiming.driftEnd);
        std::printf("  %-40s %9.1f    %9.1f\n", "  stalls (gaps over 1 ms late) per run",
                    figures->oursTiming.stalls, figures->baseTiming.stalls);
    }
    // The goal: RealtimeKit's real-time against the nice-only paths, both with the blocking design.
    const auto& realtimeKit = results[1];
    if (realtimeKit && realtimeKit->measured) {
        std::printf("\nRealtimeKit real-time, blocking design, p99 against the other paths:\n");
        for (std::size_t k : {std::size_t{2}, std::size_t{3}}) {
            const auto& other = results[k];
            if (!other || !other->measured)
                continue;
            std::printf("  %-26s press %5.1fx, macro event error %5.1fx, macro gap error %5.1fx "
                        "lower\n",
                        priorityPaths[k].name, other->ours.p99 / realtimeKit->ours.p99,
                        other->oursTiming.p99 / realtimeKit->oursTiming.p99,
                        other->oursTiming.gapP99 / realtimeKit->oursTiming.gapP99);
        }
    }
    return 0;
}
