#pragma once
// The settings' state on the main and the advanced page, drawn over the page's normal image.

#include "config/Profile.h"
#include "ui/pages/PageLayer.h"

namespace orbo {

// The hovered entry's look, the active level's marker, the labels of the hovered function box
// and of the box whose picker is open (`openPickerSlot`, -1 for none), each level's swatch, step
// bar and enable box, then the wheel state.
void paintMainPageState(const PageLayer& layer, const Profile& profile, int openPickerSlot = -1);

// The hovered entry's look (the slider never looks pressed), the selected pointer, wheel and USB
// speeds, then the slider filled in proportion to the rapid-fire interval. The macro editor's
// buttons are drawn after this.
void paintAdvancedPageState(const PageLayer& layer, const Profile& profile);

} // namespace orbo
