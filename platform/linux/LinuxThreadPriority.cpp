#include "platform/linux/LinuxThreadPriority.h"

#include "platform/linux/RealtimeKit.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace orbo::linux_os {

namespace {

// Whatever a raised thread starts (the calculator or terminal of a button) must not inherit its
// priority: SCHED_RESET_ON_FORK gives every child the ordinary policy and a nice value of 0.
bool trySchedulingPriority(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    return priority > 0 && ::pthread_setschedparam(::pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK,
                                                   &param) == 0;
}

std::optional<int> tryRealTime() {
    const int highest = ::sched_get_priority_max(SCHED_RR);
    if (trySchedulingPriority(highest))
        return highest;
    // An unprivileged process may still hold a grant up to its RLIMIT_RTPRIO.
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const int granted = std::min(static_cast<int>(limit.rlim_cur), highest);
    if (trySchedulingPriority(granted))
        return granted;
    return std::nullopt;
}

// Nice values belong to the thread on Linux when set by thread id.
std::optional<int> tryLowestNice() {
    rlimit limit{};
    int lowest = 0;
    if (::getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        lowest = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
    const id_t thread = static_cast<id_t>(::gettid());
    if (lowest >= 0)
        return std::nullopt;
    // Anyone may set the flag; it is what lets the children start at nice 0.
    const sched_param ordinary{};
    if (::sched_setscheduler(static_cast<pid_t>(thread), SCHED_OTHER | SCHED_RESET_ON_FORK,
                             &ordinary) != 0 ||
        ::setpriority(PRIO_PROCESS, thread, lowest) != 0)
        return std::nullopt;
    return lowest;
}

void tellOnStandardError(const std::string& outcome) {
    std::fprintf(stderr, "ORBO_GMouse: macro threads: %s\n", outcome.c_str());
}

} // namespace

LinuxThreadPriority::LinuxThreadPriority() : LinuxThreadPriority(ThreadPriorityOptions{}) {}

LinuxThreadPriority::LinuxThreadPriority(ThreadPriorityOptions options)
    : options_(std::move(options)) {
    if (!options_.report)
        options_.report = tellOnStandardError;
}

LinuxThreadPriority::~LinuxThreadPriority() = default;

std::string LinuxThreadPriority::raise() {
    const PrioritySteps& steps = options_.steps;
    if (steps.direct) {
        if (const auto priority = tryRealTime())
            return "real-time priority " + std::to_string(*priority);
    }
    // Why RealtimeKit gave nothing, for the outcome of the steps after it.
    std::string realtimeKitFailure;
    if (steps.realtimeKit || steps.realtimeKitNice) {
        if (!realtimeKit_)
            realtimeKit_ = std::make_unique<RealtimeKit>(options_.busAddress, options_.timeout);
        const pid_t thread = ::gettid();
        const auto limits = realtimeKit_->limits();
        const auto failure = [this](const RealtimeKitAnswer& answer) {
            return realtimeKit_->unavailable().empty() ? "refused: " + answer.why : answer.why;
        };
        // What the service offers is checked before it is asked for: a priority the system
        // has not or a budget the player cannot keep within would only get the process killed.
        if (limits && steps.realtimeKit && limits->maxRealtimePriority != 0) {
            if (const std::string unusable = unusableRealtimeOffer(*limits); !unusable.empty()) {
                realtimeKitFailure = "not asked: " + unusable;
            } else {
                const auto answer =
                    realtimeKit_->makeThreadRealtime(thread, limits->maxRealtimePriority);
                if (answer.granted)
                    return "real-time priority " + std::to_string(limits->maxRealtimePriority) +
                           " through RealtimeKit";
                realtimeKitFailure = failure(answer);
            }
        }
        const std::string unusableNice = limits ? unusableNiceOffer(*limits) : std::string();
        if (limits && steps.realtimeKitNice && !unusableNice.empty())
            realtimeKitFailure =
                "nice not asked: " + unusableNice +
                (realtimeKitFailure.empty() ? "" : "; real-time " + realtimeKitFailure);
        if (limits && steps.realtimeKitNice && unusableNice.empty() && limits->minNiceLevel < 0 &&
            realtimeKit_->unavailable().empty()) {
            const auto answer = realtimeKit_->makeThreadHighPriority(thread, limits->minNiceLevel);
            if (answer.granted)
                return "nice " + std::to_string(limits->minNiceLevel) + " through RealtimeKit" +
                       (realtimeKitFailure.empty() ? ""
                                                   : " (real-time " + realtimeKitFailure + ")");
            realtimeKitFailure = failure(answer);
        }
        if (!limits)
            realtimeKitFailure = realtimeKit_->unavailable();
    }
    const std::string why =
        realtimeKitFailure.empty() ? "" : " (RealtimeKit " + realtimeKitFailure + ")";
    if (steps.limitNice) {
        if (const auto nice = tryLowestNice())
            return "nice " + std::to_string(*nice) + why;
    }
    return "ordinary priority" + why;
}

void LinuxThreadPriority::raiseCurrentThread() {
    std::lock_guard lock(mutex_);
    last_ = raise();
    if (told_.insert(last_).second)
        options_.report(last_);
}

std::string LinuxThreadPriority::status() {
    std::lock_guard lock(mutex_);
    if (last_.empty()) {
        // A raise changes the thread that asks; a thread of its own keeps the caller as it was.
        std::thread trial([this] { last_ = raise(); });
        trial.join();
    }
    return last_;
}

} // namespace orbo::linux_os
