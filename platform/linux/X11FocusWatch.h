#pragma once
// The window in front on an X server whose window manager follows EWMH: the root's
// _NET_ACTIVE_WINDOW, watched through PropertyNotify on a connection of its own, so the owner
// waits on that connection and wakes only when the property changes. The window's class is the
// class part of WM_CLASS; its executable is read from /proc for a window of this machine only.

#include "platform/FocusedWindow.h"

#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace orbo::linux_os {

class X11FocusWatch : public FocusWatch {
public:
    // displayName: empty for $DISPLAY. Null where no X server answers; why then says so.
    static std::unique_ptr<X11FocusWatch> open(const std::string& displayName, std::string& why);
    ~X11FocusWatch() override;

    std::string name() const override { return "X11 (_NET_ACTIVE_WINDOW)"; }
    int descriptor() const override;
    // The first call reports the window in front at the time.
    bool readChanges(const std::function<void(const FocusedWindow&)>& changed) override;
    // Replies read here may bring events in behind them: the owner reads changes afterwards.
    std::vector<FocusedWindow> openWindows() override;
    const std::string& why() const override { return why_; }

private:
    struct Atoms;
    X11FocusWatch(xcb_connection_t* connection, std::uint32_t root, std::unique_ptr<Atoms> atoms);
    // Takes the events in hand; true when the window in front may have changed.
    bool takeEvents();
    std::uint32_t activeWindow();
    FocusedWindow describe(std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::unique_ptr<Atoms> atoms_;
    std::string host_; // this machine's name, as WM_CLIENT_MACHINE gives it
    bool reported_ = false;
    std::uint32_t lastActive_ = 0;
    std::string why_;
};

} // namespace orbo::linux_os
