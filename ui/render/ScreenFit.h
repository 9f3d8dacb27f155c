#pragma once
// Where a popup goes so that the user can reach all of it: wholly on the screen that holds the
// pointer, whatever corner of that screen the pointer or the owning box is near.

#include "platform/Geometry.h"

namespace orbo {

// A menu opened at `anchor` (its top-left corner, usually the pointer): it opens rightwards and
// downwards where it fits, and leftwards or upwards from the anchor where it would leave `screen`.
// A popup larger than the screen keeps its top-left corner on the screen.
Point openPopupAt(Size popup, Point anchor, Rect screen);

// A window placed with its top-left at `wanted`, moved the least distance that puts it wholly on
// `screen` (its top-left corner wins when it is larger than the screen).
Point keepOnScreen(Size window, Point wanted, Rect screen);

} // namespace orbo
