#pragma once
// Which way learns the window in front on the running desktop, from the same session facts that
// choose the pointer-speed ways (DesktopWays): the first way of the session's row that opens.

#include "platform/FocusedWindow.h"
#include "platform/linux/DesktopWays.h"

#include <memory>
#include <string>

namespace orbo::linux_os {

struct FocusWayChoice {
    std::unique_ptr<FocusWatch> watch; // null where no way works here
    std::string why;                   // where none works: each way tried and why it did not
};

FocusWayChoice openFocusWatch(const DesktopSession& session);

} // namespace orbo::linux_os
