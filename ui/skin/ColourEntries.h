#pragma once
// The entries of the colour layout file (skin_color*.ini) that the code gives a meaning to.

#include "config/Profile.h"

namespace orbo {

namespace colourEntry {
inline constexpr int COLOUR_FIRST = 0; // lighting colour 0..6
inline constexpr int MODE_FIRST = 7;   // lighting mode 0..3
inline constexpr int SPEED_LAST = 16;  // speed s sits at 16 - s: 16 is speed 0, 11 speed 5
inline constexpr int CONTROL_LAST = SPEED_LAST;
inline constexpr int HOT_LAST = 17;
inline constexpr int DPI_TEXT = 18;
inline constexpr int SPEED_TITLE = 21;
inline constexpr int PREVIEW = 32;
inline constexpr int TEXTS = PREVIEW; // the page draws the texts of the entries before the preview

inline constexpr int mode(int m) { return MODE_FIRST + m; }
inline constexpr int speed(int s) { return SPEED_LAST - s; }
// With a lighting mode that has no speed the speed entries after the fastest are not hit.
inline constexpr int HOT_LAST_WITHOUT_SPEED = speed(kMaxLedCycleTime);
} // namespace colourEntry

} // namespace orbo
