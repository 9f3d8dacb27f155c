#pragma once
// Which ways reach the pointer speed of the running desktop, and which learn the window in front,
// decided from the session's environment: tables from desktop and session type to the ways, tried
// in order until one answers.

#include <string>
#include <vector>

namespace orbo::linux_os {

struct DesktopSession {
    std::string currentDesktop; // $XDG_CURRENT_DESKTOP: names separated by ':'
    std::string sessionType;    // $XDG_SESSION_TYPE: "wayland", "x11", or unstated
    bool display = false;       // $DISPLAY set: an X server to talk to
    bool swaySocket = false;    // $SWAYSOCK set: a Sway compositor to talk to
    std::string ipcSocket;      // $SWAYSOCK, else $I3SOCK: the window manager's IPC socket
    std::string sessionBus;     // the session bus's address; empty for the one libdbus finds
    std::string configHome;     // the user's configuration folder
    std::string dataDir;        // the program's shipped data, where its desktop scripts lie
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

enum class FocusWay {
    X11,              // the X server's _NET_ACTIVE_WINDOW
    KWinScript,       // a script loaded into KWin that calls back over the session bus
    WindowManagerIpc, // the Sway/i3 IPC socket's window events
    GnomeExtension,   // the shipped GNOME Shell extension that calls back over the session bus
};

// In the order to try them; empty where no way is known.
std::vector<FocusWay> focusWays(const DesktopSession& session);

// Whether $XDG_CURRENT_DESKTOP names one of these desktops.
bool namesDesktop(const std::string& currentDesktop, std::initializer_list<const char*> names);

} // namespace orbo::linux_os
