#pragma once
// The ways to a higher priority the benchmark compares, and running a measurement in a child
// process that has only what an ordinary user has: a root benchmark drops to "nobody" there.

#include "platform/linux/LinuxThreadPriority.h"

#include <cstring>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace orbo {

struct PriorityPath {
    const char* key; // picks the path on a benchmark's command line
    const char* name;
    linux_os::PrioritySteps steps;
    bool ordinaryUser;
    // What the outcome of the raise starts with or contains when the path was really taken.
    const char* taken;
};

inline const PriorityPath priorityPaths[] = {
    {"root", "direct (root)", {true, false, false, false}, false, "real-time priority"},
    {"rtkit", "RealtimeKit real-time", {false, true, false, false}, true, "through RealtimeKit"},
    {"rtkit-nice", "RealtimeKit nice", {false, false, true, false}, true, "through RealtimeKit"},
    {"nice", "nice only (RLIMIT_NICE)", {false, false, false, true}, true, ""},
};

// Gives up root for good: the groups, the group and the user of "nobody".
inline bool becomeOrdinaryUser() {
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0;
}

// Runs measure() in a forked child (as an ordinary user when asked) and returns what it
// returned; nothing when the child could not run or died. Figures must be trivially copyable.
template <class Figures, class Measure>
std::optional<Figures> inChild(bool ordinaryUser, Measure measure) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    std::fflush(stdout);
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (ordinaryUser && !becomeOrdinaryUser())
            ::_exit(1);
        const Figures figures = measure();
        const bool sent = ::write(channel[1], &figures, sizeof figures) == sizeof figures;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Figures figures{};
    std::size_t got = 0;
    while (child > 0 && got < sizeof figures) {
        const ssize_t n =
            ::read(channel[0], reinterpret_cast<char*>(&figures) + got, sizeof figures - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    if (got != sizeof figures)
        return std::nullopt;
    return figures;
}

} // namespace orbo
