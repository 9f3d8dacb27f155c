#include "platform/linux/KWinInputDevices.h"

#include "platform/linux/DBusCalls.h"
#include "platform/linux/DBusInterfaceXml.h"

#include <string_view>

namespace orbo::linux_os {

namespace {

constexpr const char* kService = "org.kde.KWin";
constexpr const char* kManagerPath = "/org/kde/KWin/InputDevice";
constexpr const char* kManagerInterface = "org.kde.KWin.InputDeviceManager";
constexpr const char* kDeviceInterface = "org.kde.KWin.InputDevice";
constexpr const char* kAcceleration = "pointerAcceleration";

template <typename T, typename Basic> std::optional<T> basicOf(DBusMessage* reply, int type) {
    DBusMessageIter value;
    if (!openVariant(reply, value) || dbus_message_iter_get_arg_type(&value) != type)
        return std::nullopt;
    Basic basic{};
    dbus_message_iter_get_basic(&value, &basic);
    return static_cast<T>(basic);
}

std::vector<std::string> stringsOf(DBusMessage* reply) {
    std::vector<std::string> strings;
    DBusMessageIter value;
    if (!openVariant(reply, value) || dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&value) != DBUS_TYPE_STRING)
        return strings;
    DBusMessageIter items;
    dbus_message_iter_recurse(&value, &items);
    while (dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRING) {
        const char* text = nullptr;
        dbus_message_iter_get_basic(&items, &text);
        strings.emplace_back(text);
        dbus_message_iter_next(&items);
    }
    return strings;
}

// One conversation with KWin; the connection closes with it.
class Conversation {
public:
    Conversation(const std::string& address, int timeoutMs, std::string& why)
        : connection_(DBUS_BUS_SESSION, address, failure_), timeoutMs_(timeoutMs), why_(why) {
        if (connection_.get() == nullptr)
            why_ = "the session bus cannot be reached: " + failure_.text();
    }

    bool connected() const { return connection_.get() != nullptr; }

    // The object's properties of that interface; nothing when it has no such interface or did
    // not say (why tells the second).
    std::optional<PropertyTypes> introspect(const std::string& path, const char* interface) {
        DBusReply reply(call(dbus_message_new_method_call(
            kService, path.c_str(), "org.freedesktop.DBus.Introspectable", "Introspect")));
        const char* xml = nullptr;
        if (reply.get() == nullptr ||
            !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &xml, DBUS_TYPE_INVALID))
            return std::nullopt;
        return introspectedProperties(xml, interface);
    }

    DBusMessage* get(const std::string& path, const char* interface, const char* property) {
        return call(newPropertyGet(kService, path.c_str(), interface, property));
    }

    // False with the reason KWin gave.
    bool setDouble(const std::string& path, const char* interface, const char* property,
                   double value) {
        DBusMessage* message =
            dbus_message_new_method_call(kService, path.c_str(), DBUS_INTERFACE_PROPERTIES, "Set");
        if (message == nullptr)
            return false;
        DBusMessageIter args;
        DBusMessageIter variant;
        dbus_message_iter_init_append(message, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &interface);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &property);
        dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, DBUS_TYPE_DOUBLE_AS_STRING,
                                         &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_DOUBLE, &value);
        dbus_message_iter_close_container(&args, &variant);
        DBusReply reply(call(message));
        return reply.get() != nullptr;
    }

    // Whether KWin stopped answering or is not there at all: nothing more is worth asking.
    bool gone() const { return gone_; }
    std::string lastFailure() const { return failure_.text(); }

private:
    DBusMessage* call(DBusMessage* message) {
        DBusReply sent(message);
        if (gone_)
            return nullptr;
        DBusMessage* reply = sendAndWait(connection_.get(), message, timeoutMs_, failure_);
        if (reply == nullptr && (failure_.silent() || failure_.nobodyThere())) {
            gone_ = true;
            why_ = failure_.silent() ? "KWin did not answer" : "KWin is not on the session bus";
        }
        return reply;
    }

    // Declared before connection_, whose constructor is handed it: members are built in the order
    // of declaration.
    DBusFailure failure_;
    PrivateBusConnection connection_;
    int timeoutMs_;
    // The owner's string, so a reason written here is what pointers() and setAcceleration() test
    // afterwards.
    std::string& why_;
    bool gone_ = false;
};

std::string devicePath(const std::string& sysName) {
    return std::string(kManagerPath) + "/" + sysName;
}

// A sys name is one element of an object path.
bool pathElement(const std::string& name) {
    // D-Bus allows no empty element and no other characters in a path: "event7" passes, while
    // "event-7" or "a/b" would give an invalid path or another object.
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

// Types are D-Bus signatures: "b" boolean, "d" double, "u" unsigned 32-bit, "s" string, "as" array
// of strings. A property published with another type counts as absent.
bool has(const PropertyTypes& properties, const char* name, std::string_view type) {
    const auto found = properties.find(name);
    return found != properties.end() && found->second == type;
}

} // namespace

KWinInputDevices::KWinInputDevices(std::string busAddress, int timeoutMs)
    : busAddress_(std::move(busAddress)), timeoutMs_(timeoutMs) {}

std::vector<KWinPointer> KWinInputDevices::pointers() {
    why_.clear();
    std::vector<KWinPointer> found;
    Conversation kwin(busAddress_, timeoutMs_, why_);
    if (!kwin.connected())
        return found;
    const auto manager = kwin.introspect(kManagerPath, kManagerInterface);
    if (!manager || !has(*manager, "devicesSysNames", "as")) {
        // A silent or absent KWin has already left its more exact reason, which must not be
        // overwritten.
        if (why_.empty())
            why_ = "KWin publishes no list of input devices";
        return found;
    }
    DBusReply names(kwin.get(kManagerPath, kManagerInterface, "devicesSysNames"));
    for (const std::string& sysName : stringsOf(names.get())) {
        if (!pathElement(sysName))
            continue;
        const std::string path = devicePath(sysName);
        const auto properties = kwin.introspect(path, kDeviceInterface);
        if (kwin.gone())
            return {};
        if (!properties) // gone since it was listed
            continue;
        // These three are needed to choose a device at all. If one is absent, the whole list is
        // given up, including devices found before, and the reason names the property.
        for (const auto& [property, type] : {std::pair{"pointer", "b"}, std::pair{"touchpad", "b"},
                                             std::pair{kAcceleration, "d"}}) {
            if (!has(*properties, property, type)) {
                why_ = std::string("KWin's input devices have no ") + property + " property";
                return {};
            }
        }
        // A failed read counts as false, so a device whose "pointer" cannot be read is left out.
        const auto flag = [&](const char* property) {
            DBusReply reply(kwin.get(path, kDeviceInterface, property));
            return basicOf<bool, dbus_bool_t>(reply.get(), DBUS_TYPE_BOOLEAN).value_or(false);
        };
        // The property is optional: where it is not published, the device counts as supporting
        // acceleration and no request is sent.
        const bool supports = !has(*properties, "supportsPointerAcceleration", "b") ||
                              flag("supportsPointerAcceleration");
        // A device that reports both "pointer" and "touchpad" is left out as a touchpad.
        if (!flag("pointer") || flag("touchpad") || !supports)
            continue;
        DBusReply acceleration(kwin.get(path, kDeviceInterface, kAcceleration));
        const auto value = basicOf<double, double>(acceleration.get(), DBUS_TYPE_DOUBLE);
        if (!value)
            continue;
        KWinPointer pointer{sysName, *value, {}, {}, {}};
        // Vendor, product and name are extras: a missing property or failed read leaves the field
        // empty and the device still counts.
        for (const auto& [property, slot] :
             {std::pair{"vendor", &pointer.vendor}, std::pair{"product", &pointer.product}}) {
            if (has(*properties, property, "u")) {
                DBusReply reply(kwin.get(path, kDeviceInterface, property));
                *slot = basicOf<unsigned, dbus_uint32_t>(reply.get(), DBUS_TYPE_UINT32);
            }
        }
        if (has(*properties, "name", "s")) {
            DBusReply reply(kwin.get(path, kDeviceInterface, "name"));
            pointer.name = basicOf<std::string, const char*>(reply.get(), DBUS_TYPE_STRING);
        }
        found.push_back(std::move(pointer));
    }
    // KWin may stop answering during the reads of the last device, or before any name arrived.
    // Failed reads look like unset flags, so the list could be short or wrong and is dropped;
    // call() has set the reason.
    if (kwin.gone())
        return {};
    if (found.empty() && why_.empty())
        why_ = "KWin lists no pointer device that takes an acceleration";
    return found;
}

bool KWinInputDevices::setAcceleration(const std::string& sysName, double acceleration) {
    why_.clear();
    Conversation kwin(busAddress_, timeoutMs_, why_);
    if (!kwin.connected())
        return false;
    if (kwin.setDouble(devicePath(sysName), kDeviceInterface, kAcceleration, acceleration))
        return true;
    // Empty here means that KWin was reached and still gave no success, so its own error text is
    // reported.
    if (why_.empty())
        why_ = "KWin refused it for " + sysName + ": " + kwin.lastFailure();
    return false;
}

} // namespace orbo::linux_os
