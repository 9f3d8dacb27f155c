#pragma once
// Checks that every text of the design fits the rectangle it is drawn in, in the fonts the
// program draws it with, so a skin whose texts would spill over its controls is never shipped.

#include "tools/skin/Design.h"

#include <string>
#include <vector>

namespace orbo::skin {

// One line per text that does not fit; empty when all fit.
std::vector<std::string> textsThatDoNotFit(const Design& design);

} // namespace orbo::skin
