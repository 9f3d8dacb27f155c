#pragma once
// Which ways reach the pointer speed of the running desktop, decided from the session's
// environment: one table from desktop and session type to the ways, tried in order until one
// answers.

#include <string>
#include <vector>

namespace orbo::linux_os {

struct DesktopSession {
    std::string currentDesktop; // $XDG_CURRENT_DESKTOP: names separated by ':'
    std::string sessionType;    // $XDG_SESSION_TYPE: "wayland", "x11", or unstated
    bool display = false;       // $DISPLAY set: an X server to talk to
    bool swaySocket = false;    // $SWAYSOCK set: a Sway compositor to talk to
    std::string sessionBus;     // the session bus's address; empty for the one libdbus finds
    std::string configHome;     // the user's configuration folder
};

// The session this process runs in, from its environment.
DesktopSession currentSession();

enum class PointerWay {
    GSettings, // the desktop's gsettings tool
    KWin,      // KWin's input devices on the session bus
    Sway,      // the swaymsg tool
    XInput,    // the X server's libinput property
};

// In the order to try them; empty where no way is known.
std::vector<PointerWay> pointerWays(const DesktopSession& session);

// Whether $XDG_CURRENT_DESKTOP names one of these desktops.
bool namesDesktop(const std::string& currentDesktop, std::initializer_list<const char*> names);

} // namespace orbo::linux_os
