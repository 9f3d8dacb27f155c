#include "platform/linux/LinuxThreadPriority.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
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

bool tryRealTime() {
    if (trySchedulingPriority(::sched_get_priority_max(SCHED_RR)))
        return true;
    // An unprivileged process may still hold a grant up to its RLIMIT_RTPRIO.
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    return trySchedulingPriority(
        std::min(static_cast<int>(limit.rlim_cur), ::sched_get_priority_max(SCHED_RR)));
}

// Nice values belong to the thread on Linux when set by thread id.
void tryLowestNice() {
    rlimit limit{};
    int lowest = 0;
    if (::getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        lowest = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
    const id_t thread = static_cast<id_t>(::gettid());
    if (lowest >= 0)
        return;
    // Anyone may set the flag; it is what lets the children start at nice 0.
    const sched_param ordinary{};
    if (::sched_setscheduler(static_cast<pid_t>(thread), SCHED_OTHER | SCHED_RESET_ON_FORK,
                             &ordinary) == 0)
        ::setpriority(PRIO_PROCESS, thread, lowest);
}

} // namespace

void LinuxThreadPriority::raiseCurrentThread() {
    if (!tryRealTime())
        tryLowestNice();
}

} // namespace orbo::linux_os
