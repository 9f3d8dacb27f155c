#pragma once

#include "platform/ThreadPriority.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace orbo::linux_os {

class RealtimeKit;

// The ways to a higher priority, tried in this order until one gives something. Tests and the
// benchmark leave some out to reach the later ones on a machine where an earlier one succeeds.
struct PrioritySteps {
    bool direct = true;          // real-time round-robin: root, CAP_SYS_NICE or RLIMIT_RTPRIO
    bool realtimeKit = true;     // real-time round-robin granted by RealtimeKit
    bool realtimeKitNice = true; // a negative nice value granted by RealtimeKit
    bool limitNice = true;       // the lowest nice value RLIMIT_NICE allows
};

struct ThreadPriorityOptions {
    PrioritySteps steps;
    std::string busAddress; // RealtimeKit's bus; empty: the system bus
    // The longest any one question to RealtimeKit may take. It covers the bus starting the
    // service on first use; a missing or silent service costs this once per process at most.
    std::chrono::milliseconds timeout{1000};
    // Told each distinct outcome once; unset, a line on standard error.
    std::function<void(const std::string&)> report;
};

// Every thread it raises keeps its priority from whatever it starts (SCHED_RESET_ON_FORK): the
// programs of the buttons and any thread it creates begin at the ordinary policy and nice 0.
class LinuxThreadPriority : public ThreadPriority {
public:
    LinuxThreadPriority();
    explicit LinuxThreadPriority(ThreadPriorityOptions options);
    ~LinuxThreadPriority() override;

    void raiseCurrentThread() override;
    std::string status() override;

private:
    std::string raise();

    ThreadPriorityOptions options_;
    std::mutex mutex_;
    std::unique_ptr<RealtimeKit> realtimeKit_;
    std::set<std::string> told_;
    std::string last_;
};

} // namespace orbo::linux_os
