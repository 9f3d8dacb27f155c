#pragma once
// The window in front on a Plasma desktop (Wayland or X11): a small shipped script, loaded into
// KWin through its scripting interface, calls the program back over the session bus each time
// another window comes to the front. The script is unloaded when the watch ends.

#include "platform/FocusedWindow.h"

#include <memory>
#include <string>

namespace orbo::linux_os {

// KWin's name for the script, so that one a crashed run left behind is replaced, not doubled.
constexpr const char* kKWinFocusPlugin = "orbo-gmouse-focus";

// scriptPath is the shipped script's absolute path. Null with why set when KWin is not there,
// the script is missing, or KWin did not load or run it.
std::unique_ptr<FocusWatch> openKWinFocusWatch(const std::string& busAddress,
                                               const std::string& scriptPath, std::string& why);

} // namespace orbo::linux_os
