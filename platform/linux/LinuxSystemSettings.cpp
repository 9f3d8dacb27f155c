/*
 * Builds the pointer ways and the wheel value from the session once, then forwards reads and
 * writes to them. pointerSpeed() tries the ways in order and remembers the one that answered in
 * pointer_, which setPointerSpeed() and pointerSpeedStatus() then use.
 */
#include "platform/linux/LinuxSystemSettings.h"

#include "platform/linux/GSettingsPointerSpeed.h"
#include "platform/linux/KWinPointerSpeed.h"
#include "platform/linux/KdeWheelLines.h"
#include "platform/linux/SwayPointerSpeed.h"
#include "platform/linux/XInputPointerSpeed.h"

namespace orbo::linux_os {

namespace {

std::unique_ptr<DesktopValue> wayOf(PointerWay way, const DesktopSession& session) {
    switch (way) {
    case PointerWay::GSettings:
        return std::make_unique<GSettingsPointerSpeed>();
    case PointerWay::KWin:
        return std::make_unique<KWinPointerSpeed>(session.sessionBus, session.configHome);
    case PointerWay::Sway:
        return std::make_unique<SwayPointerSpeed>();
    case PointerWay::XInput:
        return std::make_unique<XInputPointerSpeed>();
    }
    // A new PointerWay needs its own case above: a null stored in pointerWays_ would be
    // dereferenced by pointerSpeed().
    return nullptr;
}

std::string status(DesktopValue& value) {
    // A failed write stays told until the value has been set again.
    if (!value.failure().empty())
        return value.name() + ": not set: " + value.failure();
    // Copied before read(), because a read records its own outcome on the same object. A value of
    // 5 with a shortfall s ends as "name: 5 (s)".
    const std::string shortfall = value.shortfall();
    const auto now = value.read();
    if (!now)
        return value.name() + ": cannot be read: " + value.failure();
    return value.name() + ": " + std::to_string(*now) +
           (shortfall.empty() ? "" : " (" + shortfall + ")");
}

} // namespace

LinuxSystemSettings::LinuxSystemSettings(const DesktopSession& session) {
    for (const PointerWay way : pointerWays(session))
        pointerWays_.push_back(wayOf(way, session));
    if (namesDesktop(session.currentDesktop, {"KDE"}))
        wheel_ = std::make_unique<KdeWheelLines>(session.configHome);
}

std::optional<int> LinuxSystemSettings::pointerSpeed() {
    for (const auto& way : pointerWays_) {
        if (const auto speed = way->read()) {
            // A borrowed pointer: it stays valid because pointerWays_ owns the object and is
            // filled only in the constructor.
            pointer_ = way.get();
            return speed;
        }
    }
    pointer_ = nullptr;
    return std::nullopt;
}

void LinuxSystemSettings::setPointerSpeed(int speed) {
    // With no way chosen, the first one is tried and stays chosen even if the write fails, so
    // pointerSpeedStatus() can tell that failure.
    if (pointer_ == nullptr && !pointerWays_.empty())
        pointer_ = pointerWays_.front().get();
    if (pointer_ != nullptr)
        pointer_->write(speed);
}

std::optional<int> LinuxSystemSettings::wheelScrollLines() {
    return wheel_ ? wheel_->read() : std::nullopt;
}

void LinuxSystemSettings::setWheelScrollLines(int lines) {
    if (wheel_)
        wheel_->write(lines);
}

std::string LinuxSystemSettings::pointerSpeedStatus() {
    if (pointerWays_.empty())
        return "not set: no way to set it is known for this desktop";
    // Called for its effect on pointer_, since the status may be asked for before any read.
    if (pointer_ == nullptr)
        pointerSpeed();
    if (pointer_ != nullptr)
        return status(*pointer_);
    // None answered, so Apply set none: each says why.
    std::string why;
    for (const auto& way : pointerWays_)
        why += (why.empty() ? "" : "; ") + way->name() + ": not set: " + way->failure();
    return why;
}

std::string LinuxSystemSettings::wheelScrollLinesStatus() {
    if (!wheel_)
        return "not set: this desktop has no such setting";
    return status(*wheel_);
}

} // namespace orbo::linux_os
