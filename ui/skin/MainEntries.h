#pragma once
// The entries of the main layout file (skin_main*.ini) that the code gives a meaning to. Entries
// 0..19 are the common controls shown on every page; the rest belong to the main page.

#include "base/UiLanguage.h"
#include "config/ConfigFile.h"
#include "config/Profile.h"

namespace orbo {

namespace mainEntry {
inline constexpr int SAVE = 0;
inline constexpr int HIDE_APPLIED = 2; // hide to the tray with the applied profile
inline constexpr int APPLY = 3;
inline constexpr int FIRST_CONFIG = 4; // selector of configuration 1
inline constexpr int LAST_CONFIG = FIRST_CONFIG + kUserConfigs - 1;
inline constexpr int TAB_MAIN = 9;
inline constexpr int TAB_ADVANCED = 10;
inline constexpr int TAB_COLOUR = 11;
inline constexpr int MINIMISE = 12;
inline constexpr int HIDE = 13;
inline constexpr int IMPORT = 14;
inline constexpr int EXPORT = 15;
inline constexpr int RESET = 16;
inline constexpr int SECOND_LANGUAGE = 17;
inline constexpr int ENGLISH = 18;
inline constexpr int WEB_PAGE = 19;
inline constexpr int COMMON_LAST = 19;
// The other pages draw the texts of the common controls up to this one.
inline constexpr int COMMON_TEXTS_LAST = 18;

inline constexpr int SLOT_BOX_FIRST = 20; // function box of slot 0; 26 is slot 6's
inline constexpr int SLOT_BOX_LAST = SLOT_BOX_FIRST + kButtonSlots - 1;
inline constexpr int WHEEL_TITLE = 29;
inline constexpr int WHEEL_FIRST = 32;       // wheel state 0; 33 is state 1
inline constexpr int SLOT_NAME_FIRST = 34;   // the text beside slot 0's function box
inline constexpr int SWATCH_FIRST = 41;      // colour swatch of level 0
inline constexpr int ENABLE_FIRST = 47;      // enable box of level 0
inline constexpr int SMALL_TEXT_FIRST = 53;  // the step scale: in English in the small font
inline constexpr int TEXTS_LAST = 58;        // the main page draws the texts up to this one
inline constexpr int MARKER_FIRST = 60;      // active-level marker of level 0
inline constexpr int STEP_FIRST = 66;        // step 0 of level 0; 12 cells per level
inline constexpr int SLOT_LABEL_FIRST = 138; // hover light of slot 0's label

// The selector of the UI language `language`.
inline constexpr int languageSelector(UiLanguage language) {
    return LanguagePair<int>{ENGLISH, SECOND_LANGUAGE}.in(language);
}
// The selector of configuration 1..kUserConfigs.
inline constexpr int configSelector(int config) { return FIRST_CONFIG + config - 1; }
inline constexpr int slotBox(int slot) { return SLOT_BOX_FIRST + slot; }
inline constexpr int swatch(int level) { return SWATCH_FIRST + level; }
inline constexpr int enableBox(int level) { return ENABLE_FIRST + level; }
inline constexpr int marker(int level) { return MARKER_FIRST + level; }
inline constexpr int stepCell(int level, int step) { return STEP_FIRST + kDpiSteps * level + step; }
} // namespace mainEntry

} // namespace orbo
