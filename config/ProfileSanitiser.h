#pragma once
// A file may hold any number under any key, and a hand-edited or foreign file may break the rules
// the editing operations keep. Every loaded profile passes through here once, so that the pages,
// the player, the lighting preview and Apply only ever see values inside their UI ranges.

#include "config/Profile.h"

namespace orbo {

// Brings every field into its UI range and restores the invariants:
// - a button code outside 0..54 becomes 0 (no function); with no primary click left, slot 0 (the
//   left button) gets it;
// - DPI steps, colours, lighting time, speeds and the fire interval are clamped to their ranges;
//   an unknown lighting mode becomes mode 1, which Apply would send for it anyway;
// - an active DPI level outside 0..5 becomes 0; a disabled active level moves to the next enabled
//   one, and with none enabled the active one is enabled;
// - with no cycle colour enabled, all seven are.
// wheelStatus and macroMode2 index nothing and go to the mouse or the file as they are.
void sanitiseLoadedProfile(Profile& profile);

} // namespace orbo
