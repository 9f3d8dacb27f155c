#include "platform/linux/LinuxSystemSettings.h"

#include "platform/linux/GSettingsPointerSpeed.h"
#include "platform/linux/KdeWheelLines.h"
#include "platform/linux/Process.h"
#include "platform/linux/XInputPointerSpeed.h"

#include <algorithm>

namespace orbo::linux_os {

namespace {

bool namesDesktop(const std::string& currentDesktop, std::initializer_list<const char*> names) {
    std::size_t start = 0;
    while (start <= currentDesktop.size()) {
        const std::size_t end = std::min(currentDesktop.find(':', start), currentDesktop.size());
        const std::string name = currentDesktop.substr(start, end - start);
        for (const char* wanted : names)
            if (name == wanted)
                return true;
        start = end + 1;
    }
    return false;
}

// The desktops that keep the mouse's speed in GNOME's schema.
bool gnomeFamily(const std::string& currentDesktop) {
    return namesDesktop(currentDesktop, {"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity",
                                         "Budgie", "Pantheon", "ubuntu"});
}

std::string status(DesktopValue* value, const char* none) {
    if (value == nullptr)
        return none;
    // A failed write stays told until the value has been set again.
    if (!value->failure().empty())
        return value->name() + ": not set: " + value->failure();
    const auto now = value->read();
    return value->name() + ": " + (now ? std::to_string(*now) : "cannot be read: " + value->failure());
}

} // namespace

DesktopSession currentSession() {
    DesktopSession session;
    session.currentDesktop = environmentValue("XDG_CURRENT_DESKTOP");
    session.x11 = !environmentValue("DISPLAY").empty();
    session.configHome = configHome();
    return session;
}

LinuxSystemSettings::LinuxSystemSettings(const DesktopSession& session) {
    if (gnomeFamily(session.currentDesktop))
        pointer_ = std::make_unique<GSettingsPointerSpeed>();
    else if (session.x11)
        pointer_ = std::make_unique<XInputPointerSpeed>();
    if (namesDesktop(session.currentDesktop, {"KDE"}))
        wheel_ = std::make_unique<KdeWheelLines>(session.configHome);
}

std::optional<int> LinuxSystemSettings::pointerSpeed() {
    return pointer_ ? pointer_->read() : std::nullopt;
}

void LinuxSystemSettings::setPointerSpeed(int speed) {
    if (pointer_)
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
    return status(pointer_.get(), "not set: this session has neither GSettings nor X11");
}

std::string LinuxSystemSettings::wheelScrollLinesStatus() {
    return status(wheel_.get(), "not set: this desktop has no such setting");
}

} // namespace orbo::linux_os
