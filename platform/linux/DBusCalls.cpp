/*
 * Opens a libdbus connection of the process's own and closes it through closeBusConnection, which
 * the constructor's failure path and the destructor share.
 */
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

} // namespace orbo::linux_os
