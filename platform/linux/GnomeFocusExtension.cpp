#include "platform/linux/GnomeFocusExtension.h"

#include "platform/linux/DBusCalls.h"
#include "platform/linux/FocusCallbackBus.h"

#include <optional>

namespace orbo::linux_os {

namespace {

constexpr const char* kShell = "org.gnome.Shell";
constexpr int kCallTimeoutMs = 2000;
// GNOME Shell's state of an extension that runs.
constexpr double kEnabled = 1;

// The "state" entry of GetExtensionInfo's answer; nothing when the Shell does not know the
// extension (it answers an empty dictionary then).
std::optional<double> stateIn(DBusMessage* reply) {
    DBusMessageIter args;
    if (!dbus_message_iter_init(reply, &args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
        return std::nullopt;
    DBusMessageIter entries;
    dbus_message_iter_recurse(&args, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
            continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::string_view(key) != "state" || !dbus_message_iter_next(&entry) ||
            dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
            continue;
        DBusMessageIter value;
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_DOUBLE)
            return std::nullopt;
        double state = 0;
        dbus_message_iter_get_basic(&value, &state);
        return state;
    }
    return std::nullopt;
}

// The major number of the Shell's version; nothing where it does not say.
std::optional<int> shellMajor(DBusConnection* connection) {
    DBusFailure failure;
    DBusReply reply(getProperty(connection, kShell, "/org/gnome/Shell", kShell, "ShellVersion",
                                kCallTimeoutMs, failure));
    DBusMessageIter value;
    if (!openVariant(reply.get(), value))
        return std::nullopt;
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING)
        return std::nullopt;
    const char* version = nullptr;
    dbus_message_iter_get_basic(&value, &version);
    int major = 0;
    for (const char* c = version; *c >= '0' && *c <= '9' && major < 1000; ++c)
        major = major * 10 + (*c - '0');
    return major > 0 ? std::optional<int>(major) : std::nullopt;
}

// Empty when the extension runs; else why not, and what the user does about it.
std::string extensionTrouble(const std::string& busAddress) {
    DBusFailure failure;
    PrivateBusConnection connection(DBUS_BUS_SESSION, busAddress, failure);
    if (connection.get() == nullptr)
        return "the session bus cannot be reached: " + failure.text();
    // A Shell that does not say its version is taken for a new one.
    const std::optional<int> major = shellMajor(connection.get());
    const char* uuid = major && *major < 45 ? kGnomeLegacyFocusExtension : kGnomeFocusExtension;
    DBusReply call(dbus_message_new_method_call(kShell, "/org/gnome/Shell/Extensions",
                                                "org.gnome.Shell.Extensions", "GetExtensionInfo"));
    if (call.get() == nullptr ||
        !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &uuid, DBUS_TYPE_INVALID))
        return "out of memory";
    DBusReply reply(sendAndWait(connection.get(), call.get(), kCallTimeoutMs, failure));
    if (reply.get() == nullptr)
        return failure.nobodyThere() ? "GNOME Shell is not on the session bus"
                                     : "GNOME Shell did not tell its extensions: " + failure.text();
    const auto state = stateIn(reply.get());
    const std::string enable = std::string("; enable it once with the Extensions app or ") +
                               "\"gnome-extensions enable " + uuid + "\"";
    if (!state)
        return std::string("the GNOME Shell extension ") + uuid +
               " is not installed (log out and in after installing the program)" + enable;
    if (*state != kEnabled)
        return std::string("the GNOME Shell extension ") + uuid + " is not enabled" + enable;
    return {};
}

} // namespace

std::unique_ptr<FocusWatch> openGnomeFocusWatch(const std::string& busAddress, std::string& why) {
    why = extensionTrouble(busAddress);
    if (!why.empty())
        return nullptr;
    // The extension tells the window in front as soon as the program's name appears.
    return FocusCallbackBus::open(busAddress, kShell, "GNOME Shell extension", why);
}

} // namespace orbo::linux_os
