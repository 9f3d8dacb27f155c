#pragma once
// Checks that every common control carries its label on every page of the design. The program
// draws the labels of common controls 0..18 on every page but that of 19 on the main page only,
// so another page must label a later common control with a text of its own layout at the
// control's place.

#include "tools/skin/Design.h"

#include <string>
#include <vector>

namespace orbo::skin {

// One line per common control that goes without its label on a page; empty when all have one.
std::vector<std::string> unlabelledCommonControls(const Design& design);

} // namespace orbo::skin
