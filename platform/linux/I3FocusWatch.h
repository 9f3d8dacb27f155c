#pragma once
// The window in front under Sway or i3: their IPC socket's window and workspace events, and
// the tree for the windows open now.

#include "platform/FocusedWindow.h"

#include <memory>
#include <string>

namespace orbo::linux_os {

// socketPath is $SWAYSOCK or $I3SOCK. Null with why set when it cannot be reached or refuses
// the subscription.
std::unique_ptr<FocusWatch> openI3FocusWatch(const std::string& socketPath, std::string& why);

} // namespace orbo::linux_os
