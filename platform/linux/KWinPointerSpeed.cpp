#include "platform/linux/KWinPointerSpeed.h"

#include "config/AccelSpeed.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/KWinInputDevices.h"

namespace orbo::linux_os {

namespace {

// Apply waits for it on the window's thread.
constexpr int kTimeoutMs = 2000;
constexpr const char* kKey = "PointerAcceleration";
constexpr std::size_t kValueLength = 32;

// The group Plasma keeps the device's settings in, nested as "[Libinput][vendor][product][name]";
// nothing when KWin does not tell all three.
std::optional<std::string> groupOf(const KWinPointer& pointer) {
    if (!pointer.vendor || !pointer.product || !pointer.name)
        return std::nullopt;
    return "Libinput][" + std::to_string(*pointer.vendor) + "][" +
           std::to_string(*pointer.product) + "][" + *pointer.name;
}

} // namespace

KWinPointerSpeed::KWinPointerSpeed(std::string busAddress, std::string configHome)
    : busAddress_(std::move(busAddress)), path_(std::move(configHome) + "/kcminputrc") {}

std::string KWinPointerSpeed::name() const {
    return "KWin pointerAcceleration of the pointer devices";
}

std::optional<int> KWinPointerSpeed::read() {
    KWinInputDevices devices(busAddress_, kTimeoutMs);
    const auto pointers = devices.pointers();
    if (pointers.empty())
        return failed(devices.why());
    succeeded();
    return pointerSpeedOf(pointers.front().acceleration);
}

bool KWinPointerSpeed::write(int speed) {
    KWinInputDevices devices(busAddress_, kTimeoutMs);
    const auto pointers = devices.pointers();
    if (pointers.empty()) {
        failed(devices.why());
        return false;
    }
    const double accel = accelSpeedOf(speed);
    const std::string text = accelSpeedText(accel);
    std::string refused;
    std::vector<IniWrite> kept;
    std::string unkept;
    for (const KWinPointer& pointer : pointers) {
        if (!devices.setAcceleration(pointer.sysName, accel)) {
            if (refused.empty())
                refused = devices.why();
            continue;
        }
        // Only what took effect is kept for the next session.
        if (const auto group = groupOf(pointer))
            kept.push_back({*group, kKey, text});
        else if (unkept.empty())
            unkept = pointer.sysName;
    }
    if (!kept.empty()) {
        IniFileStore files;
        files.writeValues(path_, kept);
        // The store does not report failures; what it wrote shows whether it could.
        for (const IniWrite& write : kept)
            if (unkept.empty() && files.readValue(path_, write.section, kKey, kValueLength) != text)
                unkept = "[" + write.section + "]";
    }
    if (!refused.empty()) {
        failed(refused);
        return false;
    }
    succeeded();
    fellShort(unkept.empty() ? "" : "not kept in " + path_ + " for " + unkept);
    return true;
}

} // namespace orbo::linux_os
