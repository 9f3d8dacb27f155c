#pragma once
// A client of RealtimeKit, the system bus service through which a desktop lets ordinary users'
// programs make a thread real-time or raise its nice level, within limits the service sets.
// Every call blocks for at most the timeout; once the bus or the service is found missing or
// silent, the client gives up for good, so no later thread waits again.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

struct DBusConnection;

namespace orbo::linux_os {

struct RealtimeKitLimits {
    int maxRealtimePriority = 0;
    int minNiceLevel = 0;
    long long rttimeUSecMax = 0;
};

// The shortest real-time budget the macro threads are given: a service that offers less would
// have the kernel kill the process (SIGKILL at the hard RLIMIT_RTTIME) during a burst of
// presses, between two of the player's waits.
constexpr long long kShortestRealtimeBudgetUSec = 50000;

// Why the service's real-time offer is not to be taken (a priority outside the system's range
// for SCHED_RR, a budget too short to live with); empty when it may be asked for.
std::string unusableRealtimeOffer(const RealtimeKitLimits& limits);
// Why the service's nice level is not to be asked for (outside the system's -20 to 19); empty
// when it may be.
std::string unusableNiceOffer(const RealtimeKitLimits& limits);

// The service's answer to a request: granted, or why not.
struct RealtimeKitAnswer {
    bool granted = false;
    std::string why;
};

class RealtimeKit {
public:
    // An empty address means the system bus (which DBUS_SYSTEM_BUS_ADDRESS may move).
    RealtimeKit(std::string busAddress, std::chrono::milliseconds timeout);
    ~RealtimeKit();
    RealtimeKit(const RealtimeKit&) = delete;
    RealtimeKit& operator=(const RealtimeKit&) = delete;

    // The service's limits; nothing when it cannot be reached, with unavailable() saying why.
    std::optional<RealtimeKitLimits> limits();
    const std::string& unavailable() const { return unavailable_; }

    // Sets the process's RLIMIT_RTTIME to at most the service's maximum first, as it demands.
    RealtimeKitAnswer makeThreadRealtime(pid_t thread, int priority);
    RealtimeKitAnswer makeThreadHighPriority(pid_t thread, int niceLevel);

private:
    bool connect();
    std::optional<long long> property(const char* name);
    RealtimeKitAnswer request(const char* method, pid_t thread, int valueType, const void* value);

    std::string busAddress_;
    int timeoutMs_;
    DBusConnection* connection_ = nullptr;
    std::optional<RealtimeKitLimits> limits_;
    std::string unavailable_;
};

} // namespace orbo::linux_os
