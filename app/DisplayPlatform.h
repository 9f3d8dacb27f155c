#pragma once
// Which display the window asks for. The shaped windows, the recorder's keyboard grab and the
// pointer settings are X11 services, so in a Wayland session the window runs on XWayland,
// unless the user chose a platform for the toolkit themselves.

#include <string_view>

namespace orbo {

// chosenPlatform: the toolkit's platform variable (QT_QPA_PLATFORM); sessionType:
// $XDG_SESSION_TYPE; waylandDisplay: $WAYLAND_DISPLAY. Empty when unset.
bool wantsX11OnWayland(std::string_view chosenPlatform, std::string_view sessionType,
                       std::string_view waylandDisplay);

} // namespace orbo
