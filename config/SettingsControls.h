#pragma once
// What a press on a settings control of the main or the advanced page does to the current
// profile. The caller repaints afterwards, whatever happened.

#include "config/Profile.h"
#include "ui/skin/Skin.h"

namespace orbo {

class Dialogs;

// Main page entries: 32, 33 the wheel states; 41..46 the levels' colour swatches (the colour
// dialog); 47..52 the enable boxes; 60..65 the active-level markers; 66..137 the step cells, 12
// per level. Any other entry does nothing.
void onMainPageSettingsClick(Profile& profile, Dialogs& dialogs, int id);

// Advanced page entries: 8..17 pointer speed, 18..27 wheel speed, 30 the rapid-fire slider
// (pressed at `clickX`, window coordinates), 31 and 32 plus and minus, 34..37 USB speed. The
// slider's place comes from the page's layout. Any other entry does nothing.
void onAdvancedPageSettingsClick(Profile& profile, const Skin& skin, int id, int clickX);

} // namespace orbo
