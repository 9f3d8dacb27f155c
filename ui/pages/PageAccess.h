#pragma once
// The controls of the page shown as assistive technology reads them: the keyboard's stops, with
// a role, a name made of the layout's texts in the UI language, and the state the painter draws.
// The speed rows of the macro page are read as one spin value each.

#include "app/UiLanguage.h"
#include "platform/Accessibility.h"
#include "ui/pages/PageFocus.h"
#include "ui/skin/Skin.h"

#include <array>
#include <string>
#include <vector>

namespace orbo {

struct AccessPage {
    const PageState& state;
    const Skin& skin;
    const Profile& profile;
    // The name shown in each button slot's function box.
    const std::array<std::string, kButtonSlots>& slotNames;
    int currentConfig = 1;
    UiLanguage uiLanguage = UiLanguage::English;
    bool recording = false;
    int selectedMacroMode = 0;
};

struct AccessibleControls {
    std::vector<AccessControl> controls;
    // The stop each control stands for; a spin value's is its selected cell.
    std::vector<FocusStop> stops;
};

AccessibleControls accessibleControls(const AccessPage& page);

} // namespace orbo
