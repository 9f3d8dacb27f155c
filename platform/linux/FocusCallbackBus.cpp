#include "platform/linux/FocusCallbackBus.h"

#include "platform/linux/DBusCalls.h"
#include "platform/linux/FocusText.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace orbo::linux_os {

namespace {

constexpr int kSetUpTimeoutMs = 2000;
constexpr const char* kBus = "org.freedesktop.DBus";

// The unique name that owns the well-known name; empty when none does.
std::string ownerOf(DBusConnection* connection, const char* name, DBusFailure& failure) {
    DBusReply call(
        dbus_message_new_method_call(kBus, "/org/freedesktop/DBus", kBus, "GetNameOwner"));
    if (call.get() == nullptr ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
        return {};
    DBusReply answer(sendAndWait(connection, call.get(), kSetUpTimeoutMs, failure));
    const char* owner = nullptr;
    if (answer.get() == nullptr ||
        !dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID))
        return {};
    return owner;
}

// A pid as a script engine may send a number: any integer or integral double type.
std::optional<int> pidOf(DBusMessageIter& arg) {
    double value = -1;
    switch (dbus_message_iter_get_arg_type(&arg)) {
    case DBUS_TYPE_INT32: {
        dbus_int32_t v = 0;
        dbus_message_iter_get_basic(&arg, &v);
        value = v;
        break;
    }
    case DBUS_TYPE_UINT32: {
        dbus_uint32_t v = 0;
        dbus_message_iter_get_basic(&arg, &v);
        value = v;
        break;
    }
    case DBUS_TYPE_INT64: {
        dbus_int64_t v = 0;
        dbus_message_iter_get_basic(&arg, &v);
        value = static_cast<double>(v);
        break;
    }
    case DBUS_TYPE_UINT64: {
        dbus_uint64_t v = 0;
        dbus_message_iter_get_basic(&arg, &v);
        value = static_cast<double>(v);
        break;
    }
    case DBUS_TYPE_DOUBLE:
        dbus_message_iter_get_basic(&arg, &value);
        break;
    default:
        return std::nullopt;
    }
    if (!(value >= 0 && value <= INT_MAX) || std::floor(value) != value)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string_view> stringOf(DBusMessageIter& arg) {
    if (dbus_message_iter_get_arg_type(&arg) != DBUS_TYPE_STRING)
        return std::nullopt;
    const char* text = nullptr;
    dbus_message_iter_get_basic(&arg, &text);
    return std::string_view(text);
}

// The window an Activated call names; nothing when its arguments are not (s, number, s) or a
// text is not acceptable.
std::optional<FocusedWindow> windowOf(DBusMessage* call) {
    DBusMessageIter arg;
    if (!dbus_message_iter_init(call, &arg))
        return std::nullopt;
    const auto windowClass = stringOf(arg);
    if (!windowClass || !dbus_message_iter_next(&arg))
        return std::nullopt;
    const auto pid = pidOf(arg);
    if (!pid || !dbus_message_iter_next(&arg))
        return std::nullopt;
    const auto title = stringOf(arg);
    if (!title || dbus_message_iter_next(&arg))
        return std::nullopt;
    return focusedWindowOf(*windowClass, *pid, *title);
}

void sendError(DBusConnection* connection, DBusMessage* call, const char* name, const char* text) {
    if (dbus_message_get_no_reply(call))
        return;
    DBusReply error(dbus_message_new_error(call, name, text));
    if (error.get() != nullptr)
        dbus_connection_send(connection, error.get(), nullptr);
}

} // namespace

std::unique_ptr<FocusCallbackBus> FocusCallbackBus::open(const std::string& busAddress,
                                                         const char* caller, std::string wayName,
                                                         std::string& why) {
    DBusFailure failure;
    PrivateBusConnection connection(DBUS_BUS_SESSION, busAddress, failure);
    if (connection.get() == nullptr) {
        why = "the session bus cannot be reached: " + failure.text();
        return nullptr;
    }
    const std::string owner = ownerOf(connection.get(), caller, failure);
    if (owner.empty()) {
        why = std::string(caller) + " is not on the session bus";
        return nullptr;
    }
    // The caller's leaving ends what it was running for us (a script is gone with its KWin).
    const std::string rule = std::string("type='signal',sender='") + kBus + "',interface='" + kBus +
                             "',member='NameOwnerChanged',arg0='" + caller + "'";
    dbus_bus_add_match(connection.get(), rule.c_str(), &failure.error);
    if (failure.set()) {
        why = "the session bus refused to tell who owns " + std::string(caller) + ": " +
              failure.text();
        return nullptr;
    }
    const int owned = dbus_bus_request_name(connection.get(), kFocusService,
                                            DBUS_NAME_FLAG_DO_NOT_QUEUE, &failure.error);
    if (owned == DBUS_REQUEST_NAME_REPLY_EXISTS) {
        why = std::string("another program owns ") + kFocusService +
              " on the session bus (is this program running twice?)";
        return nullptr;
    }
    if (owned != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER &&
        owned != DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER) {
        why = std::string("the session bus did not give the name ") + kFocusService + ": " +
              (failure.set() ? failure.text() : "refused");
        return nullptr;
    }
    // A call that came in while the bus answered the set-up above waits in libdbus's queue, not
    // on the socket; a message to ourselves makes the socket readable, so it is read at once.
    DBusReply wake(dbus_message_new_method_call(dbus_bus_get_unique_name(connection.get()),
                                                kFocusPath, DBUS_INTERFACE_PEER, "Ping"));
    if (wake.get() != nullptr) {
        dbus_message_set_no_reply(wake.get(), TRUE);
        dbus_connection_send(connection.get(), wake.get(), nullptr);
        dbus_connection_flush(connection.get());
    }
    return std::unique_ptr<FocusCallbackBus>(
        new FocusCallbackBus(connection.release(), caller, owner, std::move(wayName)));
}

FocusCallbackBus::FocusCallbackBus(DBusConnection* connection, std::string caller,
                                   std::string callerOwner, std::string wayName)
    : connection_(connection), caller_(std::move(caller)), callerOwner_(std::move(callerOwner)),
      wayName_(std::move(wayName)) {}

FocusCallbackBus::~FocusCallbackBus() {
    if (end_)
        end_();
    closeBusConnection(connection_);
}

int FocusCallbackBus::descriptor() const {
    int fd = -1;
    return dbus_connection_get_unix_fd(connection_, &fd) ? fd : -1;
}

bool FocusCallbackBus::readChanges(const std::function<void(const FocusedWindow&)>& changed) {
    if (!why_.empty())
        return false;
    bool connected = dbus_connection_read_write(connection_, 0);
    std::optional<FocusedWindow> latest;
    while (DBusMessage* raw = dbus_connection_pop_message(connection_)) {
        DBusReply message(raw);
        if (dbus_message_is_signal(raw, DBUS_INTERFACE_LOCAL, "Disconnected")) {
            connected = false;
        } else if (!dbus_message_has_sender(raw, kBus) &&
                   dbus_message_get_type(raw) == DBUS_MESSAGE_TYPE_SIGNAL) {
            // The bus's own signals come from the bus alone; anyone may send one to us.
        } else if (dbus_message_is_signal(raw, kBus, "NameOwnerChanged")) {
            const char* name = nullptr;
            const char* before = nullptr;
            const char* after = nullptr;
            if (dbus_message_get_args(raw, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING,
                                      &before, DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) &&
                caller_ == name && callerOwner_ != after && why_.empty())
                why_ = caller_ + " left the session bus";
        } else if (dbus_message_is_signal(raw, kBus, "NameLost")) {
            const char* name = nullptr;
            if (dbus_message_get_args(raw, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) &&
                std::strcmp(name, kFocusService) == 0 && why_.empty())
                why_ = std::string("the session bus took the name ") + kFocusService + " away";
        } else if (dbus_message_get_type(raw) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
            if (auto window = answer(raw))
                latest = std::move(window);
        }
    }
    dbus_connection_flush(connection_);
    if (latest && !(current_ && sameWindow(*current_, *latest))) {
        current_ = latest;
        changed(*current_);
    }
    if (!connected && why_.empty())
        why_ = "the session bus closed the connection";
    return why_.empty();
}

// Every call gets an answer, so that no caller waits for one that never comes.
std::optional<FocusedWindow> FocusCallbackBus::answer(DBusMessage* call) {
    if (!dbus_message_is_method_call(call, kFocusInterface, "Activated") ||
        !dbus_message_has_path(call, kFocusPath)) {
        sendError(connection_, call, DBUS_ERROR_UNKNOWN_METHOD, "no such method here");
        return std::nullopt;
    }
    if (!dbus_message_has_sender(call, callerOwner_.c_str())) {
        sendError(connection_, call, DBUS_ERROR_ACCESS_DENIED,
                  ("only " + caller_ + " tells the window in front").c_str());
        return std::nullopt;
    }
    auto window = windowOf(call);
    if (!window) {
        sendError(connection_, call, DBUS_ERROR_INVALID_ARGS,
                  "expected a window class of valid UTF-8, a pid and a title");
    } else if (!dbus_message_get_no_reply(call)) {
        DBusReply reply(dbus_message_new_method_return(call));
        if (reply.get() != nullptr)
            dbus_connection_send(connection_, reply.get(), nullptr);
    }
    return window;
}

} // namespace orbo::linux_os
