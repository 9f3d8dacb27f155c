#pragma once
// Why the mouse could not be linked: it is not plugged in, or it is but this user may not open
// its nodes (the device rule is missing), which plugging it in again would not mend.

#include "base/UiLanguage.h"

#include <string_view>

namespace orbo {

class HidAccess;

// True when a node with the mouse's identity is present, whether this user may open it or not.
bool mousePlugged(HidAccess& hid);

// True when a node with the mouse's identity is present that this user may not open.
bool mouseWithoutAccess(HidAccess& hid);

// The start-up's message for a mouse that discovery did not find, in the UI language.
std::string_view mouseMissingText(HidAccess& hid, UiLanguage language);

} // namespace orbo
