#pragma once
// The controls of the page shown as assistive technology reads them: the keyboard's stops, with
// a role, a name made of the layout's texts in the UI language, and the state the painter draws.
// The speed rows of the macro page are read as one spin value each.

#include "platform/Accessibility.h"
#include "ui/pages/PageFocus.h"

#include <vector>

namespace orbo {

struct AccessibleControls {
    std::vector<AccessControl> controls;
    // The stop each control stands for; a spin value's is its selected cell.
    std::vector<FocusStop> stops;
};

AccessibleControls accessibleControls(const PageSnapshot& page);

} // namespace orbo
