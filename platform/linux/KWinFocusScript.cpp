#include "platform/linux/KWinFocusScript.h"

#include "platform/linux/DBusCalls.h"
#include "platform/linux/FocusCallbackBus.h"

#include <unistd.h>

namespace orbo::linux_os {

namespace {

constexpr const char* kKWin = "org.kde.KWin";
constexpr const char* kScripting = "org.kde.kwin.Scripting";
constexpr const char* kScript = "org.kde.kwin.Script";
constexpr int kCallTimeoutMs = 2000;
// Ending must not wait long on a KWin that stopped answering.
constexpr int kUnloadTimeoutMs = 500;

// A call to KWin with string arguments; its answer, or null with failure set.
DBusMessage* callKWin(DBusConnection* connection, const std::string& path, const char* interface,
                      const char* method, std::initializer_list<const char*> arguments,
                      int timeoutMs, DBusFailure& failure) {
    DBusReply call(dbus_message_new_method_call(kKWin, path.c_str(), interface, method));
    if (call.get() != nullptr)
        for (const char* argument : arguments)
            dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
    return sendAndWait(connection, call.get(), timeoutMs, failure);
}

void unloadScript(DBusConnection* connection, int timeoutMs) {
    DBusFailure failure;
    DBusReply(callKWin(connection, "/Scripting", kScripting, "unloadScript", {kKWinFocusPlugin},
                       timeoutMs, failure));
}

} // namespace

std::unique_ptr<FocusWatch> openKWinFocusWatch(const std::string& busAddress,
                                               const std::string& scriptPath, std::string& why) {
    if (scriptPath.empty() || scriptPath.front() != '/' ||
        ::access(scriptPath.c_str(), R_OK) != 0) {
        why = "the KWin script " + scriptPath + " is missing";
        return nullptr;
    }
    // The program's name is owned before the script runs: its first call comes at once.
    auto callbacks = FocusCallbackBus::open(busAddress, kKWin, "KWin script", why);
    if (!callbacks)
        return nullptr;
    DBusFailure failure;
    PrivateBusConnection connection(DBUS_BUS_SESSION, busAddress, failure);
    if (connection.get() == nullptr) {
        why = "the session bus cannot be reached: " + failure.text();
        return nullptr;
    }
    unloadScript(connection.get(), kCallTimeoutMs);
    DBusReply loaded(callKWin(connection.get(), "/Scripting", kScripting, "loadScript",
                              {scriptPath.c_str(), kKWinFocusPlugin}, kCallTimeoutMs, failure));
    dbus_int32_t id = -1;
    if (loaded.get() == nullptr ||
        !dbus_message_get_args(loaded.get(), nullptr, DBUS_TYPE_INT32, &id, DBUS_TYPE_INVALID) ||
        id < 0) {
        why = "KWin did not load the script" + (failure.set() ? ": " + failure.text() : "");
        return nullptr;
    }
    // Plasma 6 publishes a loaded script under /Scripting, Plasma 5 at the root.
    const std::string number = std::to_string(id);
    bool ran = false;
    for (const std::string& path : {"/Scripting/Script" + number, "/" + number}) {
        DBusReply run(
            callKWin(connection.get(), path, kScript, "run", {}, kCallTimeoutMs, failure));
        if ((ran = run.get() != nullptr))
            break;
        if (failure.silent())
            break;
    }
    if (!ran) {
        why = "KWin did not run the script: " + failure.text();
        unloadScript(connection.get(), kUnloadTimeoutMs);
        return nullptr;
    }
    callbacks->whenEnded([busAddress] {
        DBusFailure failure;
        PrivateBusConnection ending(DBUS_BUS_SESSION, busAddress, failure);
        if (ending.get() != nullptr)
            unloadScript(ending.get(), kUnloadTimeoutMs);
    });
    return callbacks;
}

} // namespace orbo::linux_os
