#pragma once
// Where the settings controls sit in the layout tables of the three pages: the entry numbers that
// the click handlers and the state painters share.

#include "config/Profile.h"

namespace orbo {

namespace mainEntry {
inline constexpr int WHEEL_FIRST = 32; // wheel state 0; 33 is state 1
inline constexpr int SWATCH_FIRST = 41; // colour swatch of level 0
inline constexpr int ENABLE_FIRST = 47; // enable box of level 0
inline constexpr int MARKER_FIRST = 60; // active-level marker of level 0
inline constexpr int STEP_FIRST = 66;   // step 0 of level 0; 12 cells per level
inline constexpr int SLOT_BOX_FIRST = 20; // function box of slot 0; 26 is slot 6's
inline constexpr int SLOT_LABEL_FIRST = 138; // hover light of slot 0's label

inline constexpr int swatch(int level) { return SWATCH_FIRST + level; }
inline constexpr int enableBox(int level) { return ENABLE_FIRST + level; }
inline constexpr int marker(int level) { return MARKER_FIRST + level; }
inline constexpr int stepCell(int level, int step) { return STEP_FIRST + kDpiSteps * level + step; }
} // namespace mainEntry

namespace advancedEntry {
inline constexpr int POINTER_FIRST = 8; // pointer speed 0..9
inline constexpr int WHEEL_SPEED_FIRST = 18; // wheel speed 0..9
inline constexpr int SLIDER = 30;
inline constexpr int PLUS = 31;
inline constexpr int MINUS = 32;
inline constexpr int USB_FIRST = 34; // USB speed 0..3
} // namespace advancedEntry

namespace colourEntry {
inline constexpr int COLOUR_FIRST = 0; // lighting colour 0..6
inline constexpr int MODE_FIRST = 7;   // lighting mode 0..3
inline constexpr int SPEED_LAST = 16;  // speed s sits at 16 - s: 16 is speed 0, 11 speed 5
inline constexpr int DPI_TEXT = 18;
inline constexpr int PREVIEW = 32;

inline constexpr int mode(int m) { return MODE_FIRST + m; }
inline constexpr int speed(int s) { return SPEED_LAST - s; }
} // namespace colourEntry

} // namespace orbo
