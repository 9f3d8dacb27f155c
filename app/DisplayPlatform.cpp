/*
 * Decides from environment values handed in as text; nothing here reads the environment itself,
 * and an empty value counts as unset.
 */
#include "app/DisplayPlatform.h"

namespace orbo {

bool wantsX11OnWayland(std::string_view chosenPlatform, std::string_view sessionType,
                       std::string_view waylandDisplay) {
    return chosenPlatform.empty() && (sessionType == "wayland" || !waylandDisplay.empty());
}

bool runsOnX11(std::string_view chosenPlatform) {
    return chosenPlatform.empty() || chosenPlatform == "xcb";
}

std::string missingDisplay(std::string_view chosenPlatform, std::string_view display,
                           std::string_view waylandDisplay) {
    // A display given is enough whatever the platform, a chosen Wayland one included.
    if (!display.empty())
        return {};
    if (runsOnX11(chosenPlatform))
        return waylandDisplay.empty() ? "DISPLAY and WAYLAND_DISPLAY are unset"
                                      : "DISPLAY is unset, and the window runs on X11";
    // Only a chosen platform other than "xcb" gets this far; "offscreen" passes this test and
    // yields the empty answer.
    if (chosenPlatform == "wayland" && waylandDisplay.empty())
        return "DISPLAY and WAYLAND_DISPLAY are unset";
    return {};
}

} // namespace orbo
