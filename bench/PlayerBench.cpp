// The listener and player against a literal polling design, on the simulated mouse, in one run:
// press-to-first-report latency, the timing error of a long macro, and idle wake-ups.
//
// The baseline keeps the three hand-over words as plain atomics and paces everything the old way:
// the listener sleeps 2 ms after every report, the idle player polls every 2 ms, and each wait of
// a macro (ReleaseAll's included) is a relative sleep, so their overshoots add up.

#include "app/AppState.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/FunctionPlayer.h"
#include "device/InputEvent.h"
#include "device/ReportTransport.h"
#include "device/Workers.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/sim/SimulatedMouse.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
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
    Platform platform;
    linux_os::LinuxThreadPriority priority;
    std::unique_ptr<Workers> workers;
    std::unique_ptr<BaselineWorkers> baseline;

    Rig(bool useBaseline, const MacroRecord& macro) {
        platform.hid = &mouse;
        platform.threadPriority = &priority;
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
Latency pressLatency(bool useBaseline, int presses) {
    Rig rig(useBaseline, macroOf(1, 0));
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
};

// Errors of every report of a long macro against its schedule, counted from its first report.
MacroTiming macroTiming(bool useBaseline, int runs) {
    constexpr int events = 200;
    constexpr std::uint16_t delay = 15;
    Rig rig(useBaseline, macroOf(events, delay));
    std::vector<double> errors;
    double endError = 0;
    for (int run = 0; run < runs; ++run) {
        const std::size_t before = rig.mouse.reports().size();
        rig.mouse.pressButton(hwButtonId[0]);
        rig.mouse.waitForReports(before + events + 2, Clock::now() + 20s);
        rig.waitUntilIdle(run + 1);
        const auto reports = rig.mouse.reports();
        const auto start = reports[before].time;
        for (int k = 0; k < events + 2; ++k) {
            const double scheduled =
                k < events ? k * delay : events * delay + 10.0 * (k - events + 1);
            const double error = Millis(reports[before + k].time - start).count() - scheduled;
            if (k < events)
                errors.push_back(std::abs(error));
            else if (k == events + 1)
                endError = std::max(endError, std::abs(error));
        }
        std::this_thread::sleep_for(5ms);
    }
    return {percentile(errors, 0.99), percentile(errors, 1.0), endError};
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
double idleWakeUps(bool useBaseline, std::chrono::seconds period) {
    const auto before = threadIds();
    Rig rig(useBaseline, macroOf(1, 0));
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

} // namespace
} // namespace orbo

int main() {
    using namespace orbo;
    constexpr int presses = 1000;
    // The measuring thread too, so that it is not the one preempted between a press and its time.
    linux_os::LinuxThreadPriority().raiseCurrentThread();
    std::printf("Listener and player against 2 ms polling with relative sleeps\n");
    std::printf("(simulated mouse; %d presses, 3 runs of a 200-event macro with 15 ms delays, 5 s "
                "idle)\n\n",
                presses);
    const Latency ours = pressLatency(false, presses);
    const Latency base = pressLatency(true, presses);
    const MacroTiming oursTiming = macroTiming(false, 3);
    const MacroTiming baseTiming = macroTiming(true, 3);
    const double oursIdle = idleWakeUps(false, std::chrono::seconds(5));
    const double baseIdle = idleWakeUps(true, std::chrono::seconds(5));
    std::printf("%-40s %12s %12s\n", "", "blocking", "baseline");
    std::printf("%-40s %9.3f ms %9.3f ms\n", "press to first report, median", ours.median,
                base.median);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "press to first report, 99th percentile", ours.p99,
                base.p99);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro event error, 99th percentile", oursTiming.p99,
                baseTiming.p99);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro event error, worst", oursTiming.worst,
                baseTiming.worst);
    std::printf("%-40s %9.3f ms %9.3f ms\n", "macro end against its schedule, worst",
                oursTiming.endError, baseTiming.endError);
    std::printf("%-40s %9.1f /s %9.1f /s\n", "idle wake-ups of the two threads", oursIdle,
                baseIdle);
    std::printf("\nlatency: %.1fx lower than the baseline\n", base.median / ours.median);
    return 0;
}
