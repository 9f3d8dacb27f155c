#pragma once
// The window in front on GNOME Shell under Wayland, where no client may ask: a small Shell
// extension shipped with the program calls it back over the session bus. The user enables the
// extension once; until then this way says so.

#include "platform/FocusedWindow.h"

#include <memory>
#include <string>

namespace orbo::linux_os {

// GNOME Shell 45 and later load extensions as modules, older ones as scripts: one of each is
// shipped, and the Shell's version says which one it runs.
constexpr const char* kGnomeFocusExtension = "orbo-gmouse@example.org";
constexpr const char* kGnomeLegacyFocusExtension = "orbo-gmouse-legacy@example.org";

// Null with why set when GNOME Shell is not there, or the extension is not installed or not
// enabled (why then says how to enable it).
std::unique_ptr<FocusWatch> openGnomeFocusWatch(const std::string& busAddress, std::string& why);

} // namespace orbo::linux_os
