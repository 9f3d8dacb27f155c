#pragma once
// The entries of the advanced layout file (skin_advance*.ini) that the code gives a meaning to:
// the macro page's buttons, the speed rows, the rapid-fire controls and the titles beside them.

#include "ui/skin/Skin.h"

namespace orbo {

// The macro page's buttons, entries 0..7.
enum MacroButton {
    MACRO_LOAD = 0,
    MACRO_SAVE = 1,
    MACRO_ADD = 2,
    MACRO_DELETE = 3,
    MACRO_RECORD = 4,
    MACRO_APPLY = 5,
    MACRO_REPEAT_TOGGLE = 6,
    MACRO_HOLD_TOGGLE = 7,
};
inline constexpr int MACRO_BUTTONS = 8;

namespace advancedEntry {
inline constexpr int POINTER_FIRST = 8;      // pointer speed 0..9
inline constexpr int WHEEL_SPEED_FIRST = 18; // wheel speed 0..9
inline constexpr int SLIDER = 30;
inline constexpr int PLUS = 31;
inline constexpr int MINUS = 32;
inline constexpr int FIRE_INTERVAL_TEXT = 33;
inline constexpr int USB_FIRST = 34; // USB speed 0..3
inline constexpr int HOT_LAST = 37;  // the entries after it are texts only
inline constexpr int MACROS_TITLE = 38;
inline constexpr int EVENTS_TITLE = 39;
inline constexpr int NAME_LABEL = 40;
inline constexpr int COUNT_LABEL = 41;
inline constexpr int POINTER_TITLE = 42;
inline constexpr int WHEEL_SPEED_TITLE = 43;
inline constexpr int USB_TITLE = 44;
inline constexpr int FIRE_TITLE = 45;
inline constexpr int TEXTS = ADVANCED_ENTRIES; // the page draws every entry's text
} // namespace advancedEntry

} // namespace orbo
