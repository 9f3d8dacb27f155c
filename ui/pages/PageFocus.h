#pragma once
// The keyboard's way through a page: its controls in reading order, gathered in groups. Tab and
// Shift+Tab move between groups, the arrow keys within one (the profiles, the DPI levels, a DPI
// bar's cells, a row of speeds); a group is entered at its selected member. The macro page's
// child controls are stops of their own, so the keyboard goes into and out of them in order.

#include "platform/ListControls.h"
#include "ui/pages/PageHits.h"
#include "ui/pages/PageSnapshot.h"

#include <span>
#include <vector>

namespace orbo {

inline FocusStop childStop(ChildControl control) {
    return {FocusLayer::Child, static_cast<int>(control)};
}

struct FocusGroup {
    std::vector<FocusStop> stops;
    int selected = 0; // the member Tab lands on
    bool enabled = true; // a greyed control: Tab passes it by
};

std::vector<FocusGroup> focusGroups(const PageSnapshot& page);

// Tab (forward) or Shift+Tab from `from`: the selected member of the next or previous enabled
// group, round the end. From a stop the page does not have, the first or the last group.
FocusStop tabFocus(const std::vector<FocusGroup>& groups, FocusStop from, bool forward);
// An arrow key: the neighbour of `from` in its group, by `step` (-1 or +1); at the group's end,
// or from a stop the page does not have, `from` itself.
FocusStop arrowFocus(const std::vector<FocusGroup>& groups, FocusStop from, int step);
bool hasStop(const std::vector<FocusGroup>& groups, FocusStop stop);

// The press the pointer would make on the stop's control, by the same rules.
PressAction focusPressAction(SkinPage page, FocusStop stop);
// The layout whose entries a stop of the layer names (the main one for the child controls).
std::span<const LayoutEntry> layoutOf(const Skin& skin, FocusLayer layer);

} // namespace orbo
