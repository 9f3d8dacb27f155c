#include "platform/linux/LinuxThreadPriority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace orbo::linux_os {
namespace {

// Whatever this machine allows, the worker ends at the top of it: real-time at the highest
// priority when permitted, otherwise the lowest nice value its limit grants, and never refused.
TEST(LinuxThreadPriority, RaisesAWorkerToTheHighestPriorityAllowed) {
    int policy = -1;
    sched_param param{};
    int nice = 0;
    int childPolicy = -1;
    int childNice = -1;
    std::thread worker([&] {
        LinuxThreadPriority().raiseCurrentThread();
        ::pthread_getschedparam(::pthread_self(), &policy, &param);
        errno = 0;
        nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        // A thread it starts for other work begins as an ordinary one. The kernel says so: the
        // C library hands a new thread its creator's cached policy.
        std::thread child([&] {
            childPolicy = ::sched_getscheduler(0);
            childNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        });
        child.join();
    });
    worker.join();
    EXPECT_EQ(childPolicy, SCHED_OTHER);
    EXPECT_GE(childNice, 0);

    // The flag that keeps the priority from started programs is no policy of its own.
    policy &= ~SCHED_RESET_ON_FORK;
    if (policy == SCHED_RR) {
        rlimit limit{};
        ::getrlimit(RLIMIT_RTPRIO, &limit);
        EXPECT_TRUE(param.sched_priority == ::sched_get_priority_max(SCHED_RR) ||
                    param.sched_priority == static_cast<int>(limit.rlim_cur));
        return;
    }
    EXPECT_EQ(policy, SCHED_OTHER);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NICE, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 20) {
        EXPECT_EQ(nice, 20 - static_cast<int>(limit.rlim_cur));
    }
}

} // namespace
} // namespace orbo::linux_os
