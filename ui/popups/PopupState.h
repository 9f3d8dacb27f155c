#pragma once
// The state of the function pickers and the warning dialog that outlives a single popup. UI
// thread only.

#include "platform/Geometry.h"
#include "ui/skin/LayoutEntry.h"

#include <cstdint>

namespace orbo {

struct PopupState {
    int32_t editedButtonId = 0; // the main-page function box (20..26) whose picker is open
    Point popupOrigin;          // bottom-left corner of that box on the screen
    bool pickerOpen = false;
    int32_t pickerHotRow = NO_HIT; // 1..10
    int32_t lastPickerHotRow = NO_HIT;
    bool pickerPressed = false;
    bool subPickerOpen = false;
    int32_t subPickerRows = 0;
    int32_t lastSubPickerHotRow = NO_HIT;
    // A picker chose a function or was dismissed; it closes at the next turn of the event loop,
    // once its own event handler has returned.
    bool pickerClosePending = false;
    int32_t lastWarningHotId = 0;
};

} // namespace orbo
