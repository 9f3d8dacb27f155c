#pragma once
// The values a person would otherwise have to count, told in a tooltip over the control: a DPI
// step cell's resolution, the desktop value of a speed row, the rapid-fire interval under the
// pointer on the slider. In the UI language.

#include "app/UiLanguage.h"
#include "config/Profile.h"
#include "platform/Geometry.h"
#include "ui/pages/PageState.h"
#include "ui/skin/Skin.h"

#include <string>

namespace orbo {

struct ToolTip {
    std::string text; // empty: no tip here
    Rect area;        // where the tip holds, window coordinates
    friend bool operator==(const ToolTip&, const ToolTip&) = default;
};

// The tip for the pointer at `point`, whose hot ids `pages` holds.
ToolTip toolTipAt(const PageState& pages, const Skin& skin, Point point, UiLanguage language);

} // namespace orbo
