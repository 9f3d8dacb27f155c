#pragma once
// Small owners for libdbus's error and message objects, and a private connection to a bus, for
// the clients that speak to desktop services without Qt (a Qt connection would bring its own
// thread). Every call blocks for at most the caller's timeout.

#include <dbus/dbus.h>
#include <string>

namespace orbo::linux_os {

struct DBusFailure {
    DBusError error;
    DBusFailure() { dbus_error_init(&error); }
    ~DBusFailure() { dbus_error_free(&error); }
    DBusFailure(const DBusFailure&) = delete;
    DBusFailure& operator=(const DBusFailure&) = delete;
    bool set() const { return dbus_error_is_set(&error); }
    bool is(const char* name) const { return dbus_error_has_name(&error, name); }
    // No answer at all, as opposed to an answer that says no.
    bool silent() const { return is(DBUS_ERROR_NO_REPLY) || is(DBUS_ERROR_TIMEOUT); }
    bool nobodyThere() const {
        return is(DBUS_ERROR_SERVICE_UNKNOWN) || is(DBUS_ERROR_NAME_HAS_NO_OWNER);
    }
    std::string text() const {
        return error.message != nullptr && *error.message != '\0' ? error.message : error.name;
    }
};

class DBusReply {
public:
    explicit DBusReply(DBusMessage* message) : message_(message) {}
    ~DBusReply() {
        if (message_ != nullptr)
            dbus_message_unref(message_);
    }
    DBusReply(const DBusReply&) = delete;
    DBusReply& operator=(const DBusReply&) = delete;
    DBusMessage* get() const { return message_; }

private:
    DBusMessage* message_;
};

// A connection of our own: nothing else in the process shares it, or is closed with it.
class PrivateBusConnection {
public:
    // An empty address means the bus of that type as the environment names it.
    PrivateBusConnection(DBusBusType type, const std::string& address, DBusFailure& failure);
    ~PrivateBusConnection();
    PrivateBusConnection(const PrivateBusConnection&) = delete;
    PrivateBusConnection& operator=(const PrivateBusConnection&) = delete;

    DBusConnection* get() const { return connection_; }
    // Hands the connection over; the caller closes it.
    DBusConnection* release();

private:
    DBusConnection* connection_ = nullptr;
};

void closeBusConnection(DBusConnection* connection);

// Sends the call and waits at most timeoutMs for the answer; null with failure set when none
// came (a call that could not be made, for want of memory, is a failure too). The failure of an
// earlier call is cleared first, so one DBusFailure serves a conversation. The caller keeps the
// call.
DBusMessage* sendAndWait(DBusConnection* connection, DBusMessage* call, int timeoutMs,
                         DBusFailure& failure);

// A Properties.Get call for one property of the service's object; null when out of memory.
DBusMessage* newPropertyGet(const char* service, const char* path, const char* interface,
                            const char* property);

// Asks the service for one property; the answer, or null with failure set.
DBusMessage* getProperty(DBusConnection* connection, const char* service, const char* path,
                         const char* interface, const char* property, int timeoutMs,
                         DBusFailure& failure);

// The value inside a Properties.Get answer; false when the answer holds no variant.
bool openVariant(DBusMessage* answer, DBusMessageIter& value);

} // namespace orbo::linux_os
