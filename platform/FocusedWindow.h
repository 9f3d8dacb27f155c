#pragma once
// The window in front, as the desktop tells it. One way of learning it per desktop (X11 EWMH, a
// KWin script, the Sway/i3 IPC socket, a GNOME Shell extension), all behind this one seam. A way
// wakes its owner only when something arrives: it offers a descriptor to wait on, and reading it
// gives what changed. Nothing here polls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbo {

// What a program profile is matched against. Every text is valid UTF-8, of bounded length, as the
// way checked it on arrival; a field the desktop did not give is empty.
struct FocusedWindow {
    std::string windowClass; // X11 WM_CLASS class part; Wayland app_id; KWin resourceClass
    std::string executable;  // file name of the window's executable, where it could be learnt
    std::string title;       // shown to the user only, never matched
    int pid = 0;             // 0 where unknown
};

class FocusWatch {
public:
    virtual ~FocusWatch() = default;
    // The way's name for --status and the dialog ("X11 (_NET_ACTIVE_WINDOW)", "KWin script", …).
    virtual std::string name() const = 0;
    // Readable when something arrived; the owner waits on it (a socket notifier), never polls.
    virtual int descriptor() const = 0;
    // Reads what arrived without blocking and calls `changed` once per change of the window in
    // front, in order (an empty FocusedWindow: nothing, or a window that cannot be named, is in
    // front). False when the way broke for good; why() then says why.
    virtual bool readChanges(const std::function<void(const FocusedWindow&)>& changed) = 0;
    // The windows open now, for the dialog's list to add a rule from; empty where the way cannot
    // list them.
    virtual std::vector<FocusedWindow> openWindows() = 0;
    virtual const std::string& why() const = 0;
};

} // namespace orbo
