// The priority ladder's RealtimeKit steps against a stand-in service on a bus of the test's own,
// and against the real service where it can run here. Tests run as root, where the direct step
// always succeeds, so they leave it out to reach the steps an ordinary user meets. As root the
// stand-in also really applies what it grants (as the real service does), so the tests read the
// thread's policy back; otherwise they check the requests and the outcome only.

#include "platform/linux/LinuxThreadPriority.h"
#include "tests/linux/PrivateBus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace orbo::linux_os {
namespace {

using namespace std::chrono_literals;

const std::string standIn = std::string(ORBO_SOURCE_DIR) + "/tests/linux/realtimekit-standin";

// What a raised thread ended with, and what a thread it then started began with.
struct Scheduling {
    pid_t thread = 0;
    int startNice = 99; // the tests may run niced
    int policy = -1;
    int priority = -1;
    int nice = 99;
    int childPolicy = -1;
    int childNice = 99;
};

// From the kernel: the C library's own idea of a thread's policy goes stale when another process
// changes it, and a new thread starts with its creator's.
void readOwn(int& policy, int& priority, int& nice) {
    sched_param param{};
    policy = ::sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    ::sched_getparam(0, &param);
    priority = param.sched_priority;
    errno = 0;
    nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

Scheduling raiseAThread(ThreadPriority& priority) {
    Scheduling seen;
    std::thread worker([&] {
        seen.thread = ::gettid();
        int ignored = 0;
        readOwn(ignored, ignored, seen.startNice);
        priority.raiseCurrentThread();
        readOwn(seen.policy, seen.priority, seen.nice);
        std::thread child([&] { readOwn(seen.childPolicy, ignored, seen.childNice); });
        child.join();
    });
    worker.join();
    return seen;
}

bool root() { return ::geteuid() == 0; }

// The hard RLIMIT_RTTIME of the process, as the service reads it: "unlimited" or microseconds.
std::string realtimeBudget() {
    rlimit limit{};
    ::getrlimit(RLIMIT_RTTIME, &limit);
    return limit.rlim_max == RLIM_INFINITY ? "unlimited" : std::to_string(limit.rlim_max);
}

// The nice value the last step gives: 0 when RLIMIT_NICE grants nothing.
int niceLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NICE, &limit);
    return std::min(0, 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40)));
}

class RealtimeKitPriority : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start"; }

    // Starts the stand-in with these options; the test fails when it does not come up.
    void startService(std::vector<std::string> options) {
        std::vector<std::string> command{standIn, "--address", bus.address(), "--record",
                                         record};
        if (root())
            command.push_back("--apply");
        command.insert(command.end(), options.begin(), options.end());
        service = std::make_unique<ChildProcess>(command);
        ASSERT_EQ(service->readLine(TestClock::now() + 20s), "ready")
            << "the stand-in did not start (needs python3-dbus and python3-gi)";
    }

    ThreadPriorityOptions options(std::chrono::milliseconds timeout = 1000ms) {
        ThreadPriorityOptions chosen;
        chosen.steps.direct = false;
        chosen.busAddress = bus.address();
        chosen.timeout = timeout;
        chosen.report = [this](const std::string& outcome) {
            std::lock_guard lock(toldMutex);
            told.push_back(outcome);
        };
        return chosen;
    }

    std::vector<std::string> requests() const {
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // A request as the stand-in records it; the budget is the process's by now, so it must be
    // within the service's maximum too.
    static std::string request(const char* kind, pid_t thread, int value, long long budgetMax) {
        EXPECT_NE(realtimeBudget(), "unlimited");
        if (realtimeBudget() != "unlimited") {
            EXPECT_LE(std::stoll(realtimeBudget()), budgetMax);
        }
        return std::string(kind) + " " + std::to_string(thread) + " " + std::to_string(value) +
               " " + realtimeBudget();
    }

    // The outcome the last step gives, with the reason RealtimeKit gave nothing after it.
    static std::string lastStep(const std::string& why) {
        const int nice = niceLimit();
        return (nice < 0 ? "nice " + std::to_string(nice) : std::string("ordinary priority")) +
               " (RealtimeKit " + why;
    }

    PrivateBus bus;
    std::string record = "/tmp/orbo-rtkit-record-" + std::to_string(::getpid());
    std::unique_ptr<ChildProcess> service;
    std::mutex toldMutex;
    std::vector<std::string> told;

    void TearDown() override { std::remove(record.c_str()); }
};

// The listener and the player each ask for themselves, at the service's highest priority, with
// the process's real-time budget already within the service's maximum; the outcome is told once.
TEST_F(RealtimeKitPriority, AsksRealTimeForEachThreadWithinTheServiceLimits) {
    startService({"--max-realtime-priority", "17", "--rttime-usec-max", "150000"});
    LinuxThreadPriority priority(options());
    const Scheduling listener = raiseAThread(priority);
    const Scheduling player = raiseAThread(priority);

    EXPECT_EQ(requests(), (std::vector<std::string>{request("realtime", listener.thread, 17, 150000),
                                                    request("realtime", player.thread, 17, 150000)}));
    EXPECT_EQ(told, std::vector<std::string>{"real-time priority 17 through RealtimeKit"});
    EXPECT_EQ(priority.status(), "real-time priority 17 through RealtimeKit");
    if (!root())
        return;
    for (const Scheduling& seen : {listener, player}) {
        EXPECT_EQ(seen.policy, SCHED_RR);
        EXPECT_EQ(seen.priority, 17);
        // Threads a raised thread starts for other work begin as ordinary ones.
        EXPECT_EQ(seen.childPolicy, SCHED_OTHER);
        EXPECT_GE(seen.childNice, 0);
    }
}

// A refusal moves on to the next step: real-time refused, the high priority is asked for; both
// refused, the process's own nice limit is what is left.
TEST_F(RealtimeKitPriority, FallsBackStepByStepOnARefusal) {
    struct Case {
        const char* refuse;
        std::string outcome;
        std::optional<int> nice; // read back as root; nothing: as the thread started
    };
    const std::string refused = "refused: Operation not permitted";
    for (const Case& c : {
             Case{"realtime", "nice -11 through RealtimeKit (real-time " + refused + ")", -11},
             Case{"all", lastStep(refused) + ")",
                  niceLimit() < 0 ? std::optional<int>(niceLimit()) : std::nullopt},
         }) {
        SCOPED_TRACE(c.refuse);
        std::remove(record.c_str());
        told.clear();
        startService({"--refuse", c.refuse, "--min-nice-level", "-11"});
        LinuxThreadPriority priority(options());
        const Scheduling seen = raiseAThread(priority);

        EXPECT_EQ(requests(),
                  (std::vector<std::string>{request("realtime", seen.thread, 20, 200000),
                                            request("high", seen.thread, -11, 200000)}));
        EXPECT_EQ(told, std::vector<std::string>{c.outcome});
        if (root()) {
            EXPECT_EQ(seen.policy, SCHED_OTHER);
            EXPECT_EQ(seen.nice, c.nice.value_or(seen.startNice));
            EXPECT_GE(seen.childNice, 0);
        }
        service.reset();
    }
}

// What the service offers is checked before it is taken: a priority beyond the system's range or
// a real-time budget the player cannot live with (0 would have the kernel kill the process in a
// burst of presses) is not asked for, the nice level is, and the outcome says why.
TEST_F(RealtimeKitPriority, AnOfferOutsideWhatTheSystemAllowsIsNotTaken) {
    struct Case {
        std::vector<std::string> offer;
        std::vector<std::string> kinds; // the requests made
        std::string outcome;
    };
    const std::string range = "outside the system's " +
                              std::to_string(::sched_get_priority_min(SCHED_RR)) + " to " +
                              std::to_string(::sched_get_priority_max(SCHED_RR));
    for (const Case& c : {
             Case{{"--rttime-usec-max", "0"},
                  {"high"},
                  "nice -15 through RealtimeKit (real-time not asked: it offers a real-time "
                  "budget of 0 us, less than the 50000 us the macro player needs)"},
             Case{{"--rttime-usec-max", "49999"}, {"high"}, ""},
             Case{{"--max-realtime-priority", "2147483647"},
                  {"high"},
                  "nice -15 through RealtimeKit (real-time not asked: it offers real-time "
                  "priority 2147483647, " + range + ")"},
             Case{{"--max-realtime-priority", "-3", "--min-nice-level", "-2147483648"},
                  {},
                  lastStep("nice not asked: it offers nice level -2147483648, outside the "
                           "system's -20 to 19; real-time not asked: it offers real-time "
                           "priority -3, " + range + ")")},
         }) {
        SCOPED_TRACE(c.offer[1]);
        std::remove(record.c_str());
        told.clear();
        const std::string budgetBefore = realtimeBudget();
        startService(c.offer);
        LinuxThreadPriority priority(options());
        const Scheduling seen = raiseAThread(priority);

        std::vector<std::string> kinds;
        for (const std::string& line : requests())
            kinds.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(kinds, c.kinds);
        ASSERT_EQ(told.size(), 1u);
        if (!c.outcome.empty()) {
            EXPECT_EQ(told[0], c.outcome);
        } else {
            EXPECT_NE(told[0].find("not asked"), std::string::npos) << told[0];
        }
        EXPECT_EQ(realtimeBudget(), budgetBefore) << "the process's budget was cut to the offer";
        if (root()) {
            EXPECT_EQ(seen.policy, SCHED_OTHER);
        }
        service.reset();
    }
}

TEST_F(RealtimeKitPriority, WithoutTheServiceOrTheBusTheNiceLimitIsLeft) {
    struct Case {
        std::string address;
        std::string why;
    };
    for (const Case& c : {Case{bus.address(), "not running"},
                          Case{"unix:path=/nonexistent/orbo-bus", "unreachable: "}}) {
        SCOPED_TRACE(c.address);
        told.clear();
        ThreadPriorityOptions chosen = options();
        chosen.busAddress = c.address;
        LinuxThreadPriority priority(chosen);
        raiseAThread(priority);
        raiseAThread(priority);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].substr(0, lastStep(c.why).size()), lastStep(c.why)) << told[0];
    }
}

// A service that takes its name but never answers costs one timeout, once: the second thread
// does not ask again.
TEST_F(RealtimeKitPriority, ASilentServiceCostsOneTimeoutOnce) {
    startService({"--silent"});
    const auto timeout = 500ms;
    LinuxThreadPriority priority(options(timeout));
    const auto start = TestClock::now();
    raiseAThread(priority);
    raiseAThread(priority);
    const auto spent = TestClock::now() - start;

    EXPECT_EQ(told, std::vector<std::string>{lastStep("did not answer") + ")"});
    EXPECT_GE(spent, timeout) << "the stand-in answered after all";
    EXPECT_LT(spent, 2 * timeout) << "the second thread waited again";
}

// The real service on a private system bus, with a stand-in policy authority that grants
// everything (the real one wants a logged-in seat, which a test machine does not have). The
// program finds it the way it finds the system's: through DBUS_SYSTEM_BUS_ADDRESS.
TEST_F(RealtimeKitPriority, TheRealServiceMakesTheThreadRealTime) {
    const char* daemon = "/usr/libexec/rtkit-daemon";
    if (::access(daemon, X_OK) != 0)
        GTEST_SKIP() << daemon << " is not installed (Debian package rtkit)";
    if (!root())
        GTEST_SKIP() << "rtkit-daemon starts as root only";
    ChildProcess authority({standIn, "--address", bus.address(), "--authority"});
    ASSERT_EQ(authority.readLine(TestClock::now() + 20s), "ready");
    const std::string busVariable = "DBUS_SYSTEM_BUS_ADDRESS=" + bus.address();
    ChildProcess realService({daemon}, {busVariable}, false);
    if (!bus.waitForOwner("org.freedesktop.RealtimeKit1", TestClock::now() + 20s))
        GTEST_SKIP() << "rtkit-daemon did not come up on a private bus here";

    const char* saved = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
    ThreadPriorityOptions chosen = options();
    chosen.busAddress.clear();
    LinuxThreadPriority priority(chosen);
    const Scheduling seen = raiseAThread(priority);
    if (saved != nullptr)
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", savedValue.c_str(), 1);
    else
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");

    EXPECT_EQ(told, std::vector<std::string>{"real-time priority 20 through RealtimeKit"});
    EXPECT_EQ(seen.policy, SCHED_RR);
    EXPECT_EQ(seen.priority, 20);
    EXPECT_EQ(seen.childPolicy, SCHED_OTHER);
}

} // namespace
} // namespace orbo::linux_os
