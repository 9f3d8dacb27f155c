#pragma once
// What a desktop says of the window in front comes from outside the program (a script, an
// extension, a compositor's socket): each text is taken only when it is valid UTF-8 of a bounded
// length, so nothing that arrives can grow the program's memory or reach a rule unchecked.

#include "platform/FocusedWindow.h"

#include <optional>
#include <string>
#include <string_view>

namespace orbo::linux_os {

// Longest class or executable name taken; a longer one names no program a rule could hold.
constexpr std::size_t kFocusNameBytes = 255;
// Longest title kept; a longer one is cut at a character boundary.
constexpr std::size_t kFocusTitleBytes = 512;

// The name, when it is valid UTF-8 of at most kFocusNameBytes without control characters.
std::optional<std::string> focusName(std::string_view text);

// The title cut to kFocusTitleBytes; empty when it is no valid UTF-8.
std::string focusTitle(std::string_view text);

// The window as the desktop named it: nothing when its class is no acceptable name (a window
// that cannot be named is then in front). The executable is learnt from the pid.
std::optional<FocusedWindow> focusedWindowOf(std::string_view windowClass, int pid,
                                             std::string_view title);

// Whether two reports name the same window, as a way tells only changes.
bool sameWindow(const FocusedWindow& a, const FocusedWindow& b);

} // namespace orbo::linux_os
