#include "platform/linux/RealtimeKit.h"

#include "platform/linux/DBusCalls.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sched.h>
#include <sys/resource.h>

namespace orbo::linux_os {

namespace {

constexpr const char* service = "org.freedesktop.RealtimeKit1";
constexpr const char* object = "/org/freedesktop/RealtimeKit1";

// The service refuses a thread of a process whose real-time budget exceeds its maximum.
void limitRealtimeBudget(long long maximum) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return;
    // Nothing to do when both limits already fit. The hard limit counts too, and lowering it
    // cannot be undone without privilege, so it is left alone where possible.
    const rlim_t most = static_cast<rlim_t>(maximum);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= most && limit.rlim_cur <= most)
        return;
    // With a maximum of 200000, two unlimited values both become 200000, while a hard limit of
    // 500000 with a soft one of 100000 becomes 200000 and 100000. The soft limit is cut last
    // because it may not exceed the hard one.
    limit.rlim_max = limit.rlim_max == RLIM_INFINITY ? most : std::min(limit.rlim_max, most);
    limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    ::setrlimit(RLIMIT_RTTIME, &limit);
}

// An answer beyond int stays beyond every range it is checked against.
int asInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

std::string unusableRealtimeOffer(const RealtimeKitLimits& limits) {
    const int lowest = ::sched_get_priority_min(SCHED_RR);
    const int highest = ::sched_get_priority_max(SCHED_RR);
    if (limits.maxRealtimePriority < lowest || limits.maxRealtimePriority > highest)
        return "it offers real-time priority " + std::to_string(limits.maxRealtimePriority) +
               ", outside the system's " + std::to_string(lowest) + " to " +
               std::to_string(highest);
    if (limits.rttimeUSecMax < kShortestRealtimeBudgetUSec)
        return "it offers a real-time budget of " + std::to_string(limits.rttimeUSecMax) +
               " us, less than the " + std::to_string(kShortestRealtimeBudgetUSec) +
               " us the macro player needs";
    return {};
}

std::string unusableNiceOffer(const RealtimeKitLimits& limits) {
    if (limits.minNiceLevel < -20 || limits.minNiceLevel > 19)
        return "it offers nice level " + std::to_string(limits.minNiceLevel) +
               ", outside the system's -20 to 19";
    return {};
}

RealtimeKit::RealtimeKit(std::string busAddress, std::chrono::milliseconds timeout)
    : busAddress_(std::move(busAddress)), timeoutMs_(static_cast<int>(timeout.count())) {}

RealtimeKit::~RealtimeKit() {
    closeBusConnection(connection_);
}

bool RealtimeKit::connect() {
    // The stored reason is tested before the connection, since a service can fall silent while its
    // connection is still open.
    if (!unavailable_.empty())
        return false;
    if (connection_ != nullptr)
        return true;
    DBusFailure error;
    PrivateBusConnection connection(DBUS_BUS_SYSTEM, busAddress_, error);
    if (connection.get() == nullptr) {
        unavailable_ = "unreachable: " + error.text();
        return false;
    }
    // The connection must outlive this call, so it passes from the local guard to the member,
    // which the destructor closes.
    connection_ = connection.release();
    return true;
}

std::optional<long long> RealtimeKit::property(const char* name) {
    if (!connect())
        return std::nullopt;
    DBusFailure error;
    DBusReply reply(getProperty(connection_, service, object, service, name, timeoutMs_, error));
    if (reply.get() == nullptr) {
        if (error.silent())
            unavailable_ = "did not answer";
        else if (error.nobodyThere())
            unavailable_ = "not running";
        else
            unavailable_ = error.text();
        return std::nullopt;
    }
    DBusMessageIter variant;
    if (!openVariant(reply.get(), variant)) {
        unavailable_ = std::string("unexpected answer for ") + name;
        return std::nullopt;
    }
    switch (dbus_message_iter_get_arg_type(&variant)) {
    case DBUS_TYPE_INT32: {
        dbus_int32_t value = 0;
        dbus_message_iter_get_basic(&variant, &value);
        return value;
    }
    case DBUS_TYPE_INT64: {
        dbus_int64_t value = 0;
        dbus_message_iter_get_basic(&variant, &value);
        return value;
    }
    default:
        unavailable_ = std::string("unexpected answer for ") + name;
        return std::nullopt;
    }
}

std::optional<RealtimeKitLimits> RealtimeKit::limits() {
    if (limits_)
        return limits_;
    const auto priority = property("MaxRealtimePriority");
    const auto nice = priority ? property("MinNiceLevel") : std::nullopt;
    const auto budget = nice ? property("RTTimeUSecMax") : std::nullopt;
    if (budget)
        limits_ = RealtimeKitLimits{asInt(*priority), asInt(*nice), *budget};
    return limits_;
}

RealtimeKitAnswer RealtimeKit::request(const char* method, pid_t thread, int valueType,
                                       const void* value) {
    if (!connect())
        return {false, unavailable_};
    DBusReply call(dbus_message_new_method_call(service, object, service, method));
    const dbus_uint64_t id = static_cast<dbus_uint64_t>(thread);
    if (call.get() == nullptr || !dbus_message_append_args(call.get(), DBUS_TYPE_UINT64, &id,
                                                           valueType, value, DBUS_TYPE_INVALID))
        return {false, "out of memory"};
    DBusFailure error;
    DBusReply reply(sendAndWait(connection_, call.get(), timeoutMs_, error));
    if (reply.get() != nullptr)
        return {true, {}};
    if (error.silent()) {
        unavailable_ = "did not answer";
        return {false, unavailable_};
    }
    return {false, error.text()};
}

RealtimeKitAnswer RealtimeKit::makeThreadRealtime(pid_t thread, int priority) {
    const auto known = limits();
    if (!known)
        return {false, unavailable_};
    // The budget has to be lowered before the request goes out, as the service checks it when
    // deciding.
    limitRealtimeBudget(known->rttimeUSecMax);
    const dbus_uint32_t value = static_cast<dbus_uint32_t>(priority);
    return request("MakeThreadRealtime", thread, DBUS_TYPE_UINT32, &value);
}

RealtimeKitAnswer RealtimeKit::makeThreadHighPriority(pid_t thread, int niceLevel) {
    const dbus_int32_t value = niceLevel;
    return request("MakeThreadHighPriority", thread, DBUS_TYPE_INT32, &value);
}

} // namespace orbo::linux_os
