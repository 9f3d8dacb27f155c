#pragma once
// What a press on a control of the colour (lighting) page does to the current profile: entries
// 0..6 switch a lighting colour in or out of the cycle, 7..10 choose the mode, 11..16 the speed
// (16 is the slowest). Any other entry does nothing. The caller repaints afterwards.

#include "config/Profile.h"

namespace orbo {

void onColourPageClick(Profile& profile, int id);

} // namespace orbo
