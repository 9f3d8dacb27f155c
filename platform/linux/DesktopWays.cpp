#include "platform/linux/DesktopWays.h"

#include "platform/linux/Process.h"
#include "platform/linux/ProgramPaths.h"

#include <algorithm>
#include <array>

namespace orbo::linux_os {

namespace {

enum class Desktop { Any, GnomeFamily, Plasma, Sway, I3, Other };
// Unstated: the session does not say, but an X server is there. None: neither.
enum class Session { Any, Wayland, X11, Unstated, None };

template <typename Way> struct WayRow {
    Desktop desktop;
    Session session;
    std::array<Way, 2> ways;
    // How many entries of `ways` count. In a row with one way the second entry is
    // zero-initialised, which reads as GSettings, so it must not be used.
    std::size_t count;
};

// The first row that fits the session gives the ways. On Wayland only the compositor's own
// channel reaches the devices: XWayland's X server has virtual ones only.
constexpr WayRow<PointerWay> kPointerWays[] = {
    {Desktop::GnomeFamily, Session::Any, {PointerWay::GSettings}, 1},
    {Desktop::Plasma, Session::Wayland, {PointerWay::KWin}, 1},
    {Desktop::Plasma, Session::X11, {PointerWay::XInput}, 1},
    {Desktop::Plasma, Session::Any, {PointerWay::KWin, PointerWay::XInput}, 2},
    {Desktop::Sway, Session::Any, {PointerWay::Sway}, 1},
    {Desktop::Any, Session::X11, {PointerWay::XInput}, 1},
    {Desktop::Any, Session::Unstated, {PointerWay::XInput}, 1},
};

// On Wayland the X server sees XWayland's windows only, so each compositor's own way comes first;
// on X11 a desktop's own way sees what _NET_ACTIVE_WINDOW sees, and more on Plasma.
constexpr WayRow<FocusWay> kFocusWays[] = {
    {Desktop::GnomeFamily, Session::Wayland, {FocusWay::GnomeExtension}, 1},
    {Desktop::Plasma, Session::Wayland, {FocusWay::KWinScript}, 1},
    {Desktop::Plasma, Session::Any, {FocusWay::KWinScript, FocusWay::X11}, 2},
    {Desktop::Sway, Session::Any, {FocusWay::WindowManagerIpc}, 1},
    {Desktop::I3, Session::Any, {FocusWay::WindowManagerIpc, FocusWay::X11}, 2},
    {Desktop::Any, Session::X11, {FocusWay::X11}, 1},
    {Desktop::Any, Session::Unstated, {FocusWay::X11}, 1},
};

Desktop desktopOf(const DesktopSession& session) {
    // The desktops that keep the mouse's speed in GNOME's schema.
    if (namesDesktop(session.currentDesktop, {"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity",
                                              "Budgie", "Pantheon", "ubuntu"}))
        return Desktop::GnomeFamily;
    if (namesDesktop(session.currentDesktop, {"KDE"}))
        return Desktop::Plasma;
    if (session.swaySocket)
        return Desktop::Sway;
    if (!session.ipcSocket.empty())
        return Desktop::I3;
    return Desktop::Other;
}

Session sessionOf(const DesktopSession& session) {
    if (session.sessionType == "wayland")
        return Session::Wayland;
    if (session.sessionType == "x11")
        return Session::X11;
    // Any other type, such as "tty", is treated like a missing one: DISPLAY alone decides.
    return session.display ? Session::Unstated : Session::None;
}

template <typename Way, std::size_t Rows>
std::vector<Way> waysOf(const WayRow<Way> (&table)[Rows], const DesktopSession& session) {
    const Desktop desktop = desktopOf(session);
    const Session kind = sessionOf(session);
    for (const WayRow<Way>& row : table) {
        if ((row.desktop == Desktop::Any || row.desktop == desktop) &&
            (row.session == Session::Any || row.session == kind))
            return {row.ways.begin(), row.ways.begin() + static_cast<std::ptrdiff_t>(row.count)};
    }
    return {};
}

} // namespace

DesktopSession currentSession() {
    DesktopSession session;
    session.currentDesktop = environmentValue("XDG_CURRENT_DESKTOP");
    session.sessionType = environmentValue("XDG_SESSION_TYPE");
    session.display = !environmentValue("DISPLAY").empty();
    session.swaySocket = !environmentValue("SWAYSOCK").empty();
    session.ipcSocket = environmentValue(session.swaySocket ? "SWAYSOCK" : "I3SOCK");
    session.configHome = configHome();
    session.dataDir = programPaths().dataDir;
    return session;
}

std::vector<PointerWay> pointerWays(const DesktopSession& session) {
    return waysOf(kPointerWays, session);
}

std::vector<FocusWay> focusWays(const DesktopSession& session) {
    return waysOf(kFocusWays, session);
}

bool namesDesktop(const std::string& currentDesktop, std::initializer_list<const char*> names) {
    std::size_t start = 0;
    while (start <= currentDesktop.size()) {
        // Without a further colon, find gives npos, which min turns into the text's length, so
        // that `end + 1` ends the loop instead of wrapping to 0. In "ubuntu:GNOME" the names end
        // at 6 and 12, and start becomes 13, past the size of 12.
        const std::size_t end = std::min(currentDesktop.find(':', start), currentDesktop.size());
        const std::string name = currentDesktop.substr(start, end - start);
        for (const char* wanted : names)
            if (name == wanted)
                return true;
        start = end + 1;
    }
    return false;
}

} // namespace orbo::linux_os
