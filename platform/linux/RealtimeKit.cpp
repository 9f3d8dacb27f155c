#include "platform/linux/RealtimeKit.h"

#include <algorithm>
#include <cstdint>
#include <dbus/dbus.h>
#include <sys/resource.h>

namespace orbo::linux_os {

namespace {

constexpr const char* service = "org.freedesktop.RealtimeKit1";
constexpr const char* object = "/org/freedesktop/RealtimeKit1";

struct Error {
    DBusError error;
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    bool set() const { return dbus_error_is_set(&error); }
    bool is(const char* name) const { return dbus_error_has_name(&error, name); }
    std::string text() const {
        return error.message != nullptr && *error.message != '\0' ? error.message : error.name;
    }
};

struct Message {
    DBusMessage* message;
    explicit Message(DBusMessage* m) : message(m) {}
    ~Message() {
        if (message != nullptr)
            dbus_message_unref(message);
    }
};

// The service refuses a thread of a process whose real-time budget exceeds its maximum.
void limitRealtimeBudget(long long maximum) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return;
    const rlim_t most = static_cast<rlim_t>(maximum);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= most && limit.rlim_cur <= most)
        return;
    limit.rlim_max = limit.rlim_max == RLIM_INFINITY ? most : std::min(limit.rlim_max, most);
    limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    ::setrlimit(RLIMIT_RTTIME, &limit);
}

} // namespace

RealtimeKit::RealtimeKit(std::string busAddress, std::chrono::milliseconds timeout)
    : busAddress_(std::move(busAddress)), timeoutMs_(static_cast<int>(timeout.count())) {}

RealtimeKit::~RealtimeKit() {
    if (connection_ != nullptr) {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

bool RealtimeKit::connect() {
    if (!unavailable_.empty())
        return false;
    if (connection_ != nullptr)
        return true;
    Error error;
    // A connection of our own: nothing else in the process shares it, or is closed with it.
    if (busAddress_.empty()) {
        connection_ = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error.error);
    } else if ((connection_ = dbus_connection_open_private(busAddress_.c_str(), &error.error))) {
        if (!dbus_bus_register(connection_, &error.error)) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
            connection_ = nullptr;
        }
    }
    if (connection_ == nullptr) {
        unavailable_ = "unreachable: " + error.text();
        return false;
    }
    // libdbus ends the process when the bus goes away unless told otherwise.
    dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    return true;
}

std::optional<long long> RealtimeKit::property(const char* name) {
    if (!connect())
        return std::nullopt;
    Message call(dbus_message_new_method_call(service, object, "org.freedesktop.DBus.Properties",
                                              "Get"));
    const char* interface = service;
    if (call.message == nullptr ||
        !dbus_message_append_args(call.message, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                  &name, DBUS_TYPE_INVALID))
        return std::nullopt;
    Error error;
    Message reply(dbus_connection_send_with_reply_and_block(connection_, call.message, timeoutMs_,
                                                            &error.error));
    if (reply.message == nullptr) {
        if (error.is(DBUS_ERROR_NO_REPLY) || error.is(DBUS_ERROR_TIMEOUT))
            unavailable_ = "did not answer";
        else if (error.is(DBUS_ERROR_SERVICE_UNKNOWN) || error.is(DBUS_ERROR_NAME_HAS_NO_OWNER))
            unavailable_ = "not running";
        else
            unavailable_ = error.text();
        return std::nullopt;
    }
    DBusMessageIter args;
    DBusMessageIter variant;
    if (!dbus_message_iter_init(reply.message, &args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT) {
        unavailable_ = std::string("unexpected answer for ") + name;
        return std::nullopt;
    }
    dbus_message_iter_recurse(&args, &variant);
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
        limits_ = RealtimeKitLimits{static_cast<int>(*priority), static_cast<int>(*nice), *budget};
    return limits_;
}

RealtimeKitAnswer RealtimeKit::request(const char* method, pid_t thread, int valueType,
                                       const void* value) {
    if (!connect())
        return {false, unavailable_};
    Message call(dbus_message_new_method_call(service, object, service, method));
    const dbus_uint64_t id = static_cast<dbus_uint64_t>(thread);
    if (call.message == nullptr ||
        !dbus_message_append_args(call.message, DBUS_TYPE_UINT64, &id, valueType, value,
                                  DBUS_TYPE_INVALID))
        return {false, "out of memory"};
    Error error;
    Message reply(dbus_connection_send_with_reply_and_block(connection_, call.message, timeoutMs_,
                                                            &error.error));
    if (reply.message != nullptr)
        return {true, {}};
    if (error.is(DBUS_ERROR_NO_REPLY) || error.is(DBUS_ERROR_TIMEOUT)) {
        unavailable_ = "did not answer";
        return {false, unavailable_};
    }
    return {false, error.text()};
}

RealtimeKitAnswer RealtimeKit::makeThreadRealtime(pid_t thread, int priority) {
    const auto known = limits();
    if (!known)
        return {false, unavailable_};
    limitRealtimeBudget(known->rttimeUSecMax);
    const dbus_uint32_t value = static_cast<dbus_uint32_t>(priority);
    return request("MakeThreadRealtime", thread, DBUS_TYPE_UINT32, &value);
}

RealtimeKitAnswer RealtimeKit::makeThreadHighPriority(pid_t thread, int niceLevel) {
    const dbus_int32_t value = niceLevel;
    return request("MakeThreadHighPriority", thread, DBUS_TYPE_INT32, &value);
}

} // namespace orbo::linux_os
