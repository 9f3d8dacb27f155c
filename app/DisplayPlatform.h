#pragma once
// Which display the window asks for. The shaped windows, the recorder's keyboard grab and the
// pointer settings are X11 services, so in a Wayland session the window runs on XWayland,
// unless the user chose a platform for the toolkit themselves.

#include <string>
#include <string_view>

namespace orbo {

// chosenPlatform: the toolkit's platform variable (QT_QPA_PLATFORM); sessionType:
// $XDG_SESSION_TYPE; waylandDisplay: $WAYLAND_DISPLAY. Empty when unset.
bool wantsX11OnWayland(std::string_view chosenPlatform, std::string_view sessionType,
                       std::string_view waylandDisplay);

// Why the window has no display to open on, or empty when it has one to try. The window runs on
// X11 unless the user chose a toolkit platform: X11 needs $DISPLAY; a chosen Wayland platform
// needs $WAYLAND_DISPLAY or $DISPLAY. Anything else (offscreen, a framebuffer, a list of
// platforms to try) is left to the toolkit. display: $DISPLAY; waylandDisplay: $WAYLAND_DISPLAY; empty when unset.
std::string missingDisplay(std::string_view chosenPlatform, std::string_view display,
                           std::string_view waylandDisplay);

// Whether the window runs on X11, so that the X server must be reachable.
bool runsOnX11(std::string_view chosenPlatform);

} // namespace orbo
