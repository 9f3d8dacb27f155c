#pragma once
// Writes the layout files of one UI language from the design.

#include "tools/skin/Design.h"

#include <string>

namespace orbo::skin {

// The text of one layout file: one section per line group, one key per entry.
std::string layoutFileText(const Surface& surface, UiLanguage language);
// The main layout file also carries the function names.
std::string mainLayoutFileText(const Design& design, UiLanguage language);

} // namespace orbo::skin
