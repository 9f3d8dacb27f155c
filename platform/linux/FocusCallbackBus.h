#pragma once
// The program's own name on the session bus, where a desktop's script or extension tells it the
// window in front: a call Activated(s windowClass, pid, s title) on kFocusPath, kFocusInterface.
// Only the desktop process named at the start may call it (the owner of its well-known name, as
// the bus told it then); calls from anyone else, of another shape, or with texts that are no
// valid bounded UTF-8 change nothing and are answered with an error.

#include "platform/FocusedWindow.h"

#include <dbus/dbus.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbo::linux_os {

constexpr const char* kFocusService = "org.example.ORBO_GMouse";
constexpr const char* kFocusPath = "/org/example/ORBO_GMouse/FocusedWindow";
constexpr const char* kFocusInterface = "org.example.ORBO_GMouse.FocusedWindow";

// The way of a desktop that calls back: it tells the window in front only, so it lists none.
class FocusCallbackBus : public FocusWatch {
public:
    // Owns kFocusService on the session bus at that address (empty: the one the environment
    // names) and takes calls from the owner of `caller` only. Null with why set when the bus
    // cannot be reached, another process owns the name, or nobody owns `caller`.
    static std::unique_ptr<FocusCallbackBus> open(const std::string& busAddress, const char* caller,
                                                  std::string wayName, std::string& why);
    ~FocusCallbackBus() override;
    FocusCallbackBus(const FocusCallbackBus&) = delete;
    FocusCallbackBus& operator=(const FocusCallbackBus&) = delete;

    // Run when the watch ends, before the name is given up (a script to unload).
    void whenEnded(std::function<void()> end) { end_ = std::move(end); }

    std::string name() const override { return wayName_; }
    int descriptor() const override;
    // Handles every call that arrived; `changed` gets the last window of them when it differs
    // from the one before. False when the bus or the caller went away; why() says which.
    bool readChanges(const std::function<void(const FocusedWindow&)>& changed) override;
    std::vector<FocusedWindow> openWindows() override { return {}; }
    const std::string& why() const override { return why_; }

private:
    FocusCallbackBus(DBusConnection* connection, std::string caller, std::string callerOwner,
                     std::string wayName);
    // The window a call from the caller names, answered either way.
    std::optional<FocusedWindow> answer(DBusMessage* call);

    DBusConnection* connection_;
    std::string caller_;      // the well-known name, for messages
    std::string callerOwner_; // its unique name when we started
    std::string wayName_;
    std::function<void()> end_;
    std::optional<FocusedWindow> current_;
    std::string why_;
};

} // namespace orbo::linux_os
