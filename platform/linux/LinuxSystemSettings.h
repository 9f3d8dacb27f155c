#pragma once
// The pointer speed and wheel lines of the running Linux desktop. Which way each is reached
// depends on the desktop: GSettings on GNOME-family desktops, the libinput property through
// XInput2 on other X11 sessions; wheel lines only where the desktop has such a setting (KDE
// Plasma). A value without a way reads as nothing, so Apply leaves it alone.

#include "platform/SystemSettings.h"
#include "platform/linux/DesktopValue.h"

#include <memory>

namespace orbo::linux_os {

struct DesktopSession {
    std::string currentDesktop; // $XDG_CURRENT_DESKTOP: names separated by ':'
    bool x11 = false;           // an X display to talk to
    std::string configHome;     // the user's configuration folder
};

// The session this process runs in, from its environment.
DesktopSession currentSession();

class LinuxSystemSettings : public SystemSettings {
public:
    explicit LinuxSystemSettings(const DesktopSession& session);

    std::optional<int> pointerSpeed() override;
    void setPointerSpeed(int speed) override;
    std::optional<int> wheelScrollLines() override;
    void setWheelScrollLines(int lines) override;
    std::string pointerSpeedStatus() override;
    std::string wheelScrollLinesStatus() override;

private:
    std::unique_ptr<DesktopValue> pointer_;
    std::unique_ptr<DesktopValue> wheel_;
};

} // namespace orbo::linux_os
