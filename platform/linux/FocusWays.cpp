#include "platform/linux/FocusWays.h"

#include "platform/linux/GnomeFocusExtension.h"
#include "platform/linux/I3FocusWatch.h"
#include "platform/linux/KWinFocusScript.h"
#include "platform/linux/X11FocusWatch.h"

namespace orbo::linux_os {

namespace {

constexpr const char* kKWinScript = "/kwin/focus.js";

const char* nameOf(FocusWay way) {
    switch (way) {
    case FocusWay::X11:
        return "X11";
    case FocusWay::KWinScript:
        return "KWin script";
    case FocusWay::WindowManagerIpc:
        return "Sway/i3 IPC socket";
    case FocusWay::GnomeExtension:
        return "GNOME Shell extension";
    }
    return "";
}

std::unique_ptr<FocusWatch> open(FocusWay way, const DesktopSession& session, std::string& why) {
    switch (way) {
    case FocusWay::X11:
        return X11FocusWatch::open({}, why);
    case FocusWay::KWinScript:
        return openKWinFocusWatch(session.sessionBus, session.dataDir + kKWinScript, why);
    case FocusWay::WindowManagerIpc:
        return openI3FocusWatch(session.ipcSocket, why);
    case FocusWay::GnomeExtension:
        return openGnomeFocusWatch(session.sessionBus, why);
    }
    return nullptr;
}

} // namespace

FocusWayChoice openFocusWatch(const DesktopSession& session) {
    FocusWayChoice choice;
    const std::vector<FocusWay> ways = focusWays(session);
    if (ways.empty()) {
        choice.why = "no way to learn the window in front is known on this desktop";
        return choice;
    }
    for (const FocusWay way : ways) {
        std::string why;
        choice.watch = open(way, session, why);
        if (choice.watch) {
            choice.why.clear();
            return choice;
        }
        choice.why += (choice.why.empty() ? "" : "; ") + std::string(nameOf(way)) + ": " + why;
    }
    return choice;
}

} // namespace orbo::linux_os
