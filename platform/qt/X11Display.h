#pragma once
// Whether the X server the window would open on can be reached. The toolkit aborts the process
// when it cannot connect, so the program asks first and ends with its own reason.

#include <string>

namespace orbo::qt {

// Connects to the X server of `display` (as $DISPLAY names one) and lets go again.
bool x11DisplayReachable(const std::string& display);

} // namespace orbo::qt
