#pragma once
// The lighting settings' state on the colour page, drawn over the page's normal image.

#include "config/Profile.h"
#include "ui/pages/PageLayer.h"

#include <string>

namespace orbo {

// What the lighting preview shows: the dark image, or lighting colour `colour`.
struct PreviewLook {
    bool dark = true;
    int colour = 0;
};

// The hovered entry's look, the selected mode, the selected speed (modes 0 and 1 only), the
// enabled colours, then the preview area.
void paintColourPageState(const PageLayer& layer, const Profile& profile, PreviewLook preview,
                          const std::string& skinsDir);

} // namespace orbo
