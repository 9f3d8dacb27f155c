#include "app/DisplayPlatform.h"

namespace orbo {

bool wantsX11OnWayland(std::string_view chosenPlatform, std::string_view sessionType,
                       std::string_view waylandDisplay) {
    return chosenPlatform.empty() && (sessionType == "wayland" || !waylandDisplay.empty());
}

} // namespace orbo
