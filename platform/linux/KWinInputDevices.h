#pragma once
// KWin's input devices on the session bus, as a Plasma session on Wayland publishes them: the
// manager lists the devices' sys names, and each device is an object of its own whose properties
// say what it is and hold its settings. The property names are taken from the objects' own
// introspection, so that a KWin without one is told apart from a device that refuses a change.

#include <optional>
#include <string>
#include <vector>

namespace orbo::linux_os {

// A device that moves the pointer, is no touchpad and takes an acceleration.
struct KWinPointer {
    std::string sysName; // "event5"
    double acceleration = 0;
    // What Plasma files the device's settings under; nothing where KWin does not publish it.
    std::optional<unsigned> vendor;
    std::optional<unsigned> product;
    std::optional<std::string> name;
};

class KWinInputDevices {
public:
    // An empty address means the session bus the environment names. Every call waits at most
    // timeoutMs for KWin's answer.
    KWinInputDevices(std::string busAddress, int timeoutMs);

    // Empty when there is none or KWin cannot be asked; why() then says which.
    std::vector<KWinPointer> pointers();
    // False when KWin did not take it; why() then says why.
    bool setAcceleration(const std::string& sysName, double acceleration);

    const std::string& why() const { return why_; }

private:
    std::string busAddress_;
    int timeoutMs_;
    std::string why_;
};

} // namespace orbo::linux_os
