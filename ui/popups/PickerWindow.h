#pragma once
// What the function picker and its second-level picker share: their surroundings, how a picker's
// window is sized and placed, and how its rows are drawn.

#include "config/Profile.h"
#include "macros/MacroSet.h"
#include "platform/Images.h"
#include "platform/PopupWindows.h"
#include "ui/popups/PopupState.h"
#include "ui/render/ImageSet.h"
#include "ui/render/PickerGeometry.h"
#include "ui/skin/Skin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbo {

// The pickers' windows are of a fixed size; rows of a larger picker image are cut off.
inline constexpr Size PICKER_WINDOW_LIMIT{300, 300};
inline constexpr Size SUB_PICKER_WINDOW_LIMIT{300, 400};

struct PickerEnvironment {
    PopupState& state;
    Profile& profile;
    const MacroSet& macros;
    const Skin& skin;
    std::string skinsDir;
    FontSpec font;
    Images& images;
    PopupWindows& windows;
    // Both pickers are to close: a function was chosen, or the main window went out of sight.
    // The owner closes them once the event being handled is done.
    std::function<void()> close;
};

// The part of a picker that shows: its rows and the line below them, cut to `limit`.
Size pickerWindowSize(const PickerGeometry& geometry, Size limit);

// A picker's shaped window, shown with its top-left corner at `at`.
std::unique_ptr<PopupWindow> openPickerWindow(PopupWindows& windows, PopupClient& client,
                                              const PopupWindow* owner, Size size, Point at);


// One paint of a picker: the normal image, the hovered row's band from the down image while the
// button is down or else from the over image, then the row texts (texts[0] is row 1), white and
// centred in their bands.
void paintPicker(Canvas& canvas, const ImageSet& images, const PickerGeometry& geometry, Size size,
                 int hotRow, bool pressed, const std::vector<std::string>& texts,
                 const FontSpec& font);

} // namespace orbo
