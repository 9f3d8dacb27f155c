#include "platform/linux/DBusCalls.h"

namespace orbo::linux_os {

PrivateBusConnection::PrivateBusConnection(DBusBusType type, const std::string& address,
                                           DBusFailure& failure) {
    if (address.empty()) {
        connection_ = dbus_bus_get_private(type, &failure.error);
    } else if ((connection_ = dbus_connection_open_private(address.c_str(), &failure.error)) &&
               !dbus_bus_register(connection_, &failure.error)) {
        // Opened but not registered: it is closed at once, and null tells the caller to look in
        // `failure`.
        closeBusConnection(connection_);
        connection_ = nullptr;
    }
    // libdbus ends the process when the bus goes away unless told otherwise.
    if (connection_ != nullptr)
        dbus_connection_set_exit_on_disconnect(connection_, FALSE);
}

PrivateBusConnection::~PrivateBusConnection() {
    closeBusConnection(connection_);
}

DBusConnection* PrivateBusConnection::release() {
    DBusConnection* connection = connection_;
    // Null keeps the destructor from closing what the caller now owns.
    connection_ = nullptr;
    return connection;
}

void closeBusConnection(DBusConnection* connection) {
    if (connection == nullptr)
        return;
    // Dropping the last reference does not close a private connection, so the close comes first.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

DBusMessage* sendAndWait(DBusConnection* connection, DBusMessage* call, int timeoutMs,
                         DBusFailure& failure) {
    dbus_error_free(&failure.error);
    if (call == nullptr) {
        dbus_set_error_const(&failure.error, DBUS_ERROR_NO_MEMORY, "out of memory");
        return nullptr;
    }
    if (connection == nullptr) {
        dbus_set_error_const(&failure.error, DBUS_ERROR_DISCONNECTED, "not connected");
        return nullptr;
    }
    return dbus_connection_send_with_reply_and_block(connection, call, timeoutMs, &failure.error);
}

DBusMessage* newPropertyGet(const char* service, const char* path, const char* interface,
                            const char* property) {
    DBusMessage* call =
        dbus_message_new_method_call(service, path, DBUS_INTERFACE_PROPERTIES, "Get");
    if (call != nullptr &&
        !dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                                  DBUS_TYPE_INVALID)) {
        dbus_message_unref(call);
        return nullptr;
    }
    return call;
}

DBusMessage* getProperty(DBusConnection* connection, const char* service, const char* path,
                         const char* interface, const char* property, int timeoutMs,
                         DBusFailure& failure) {
    const DBusReply call(newPropertyGet(service, path, interface, property));
    return sendAndWait(connection, call.get(), timeoutMs, failure);
}

bool openVariant(DBusMessage* answer, DBusMessageIter& value) {
    DBusMessageIter args;
    if (answer == nullptr || !dbus_message_iter_init(answer, &args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT)
        return false;
    dbus_message_iter_recurse(&args, &value);
    return true;
}

} // namespace orbo::linux_os
