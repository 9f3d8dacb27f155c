/*
 * Turns a pointer position into the hot ids of the three layouts, and the hot ids into what a
 * press does. trackPointer and leavePointer write the ids into the shared PageState and report
 * which of them differ from the values last reported. pressAction makes no hit test of its own: it
 * acts on the ids as they stand, so trackPointer has to run for the press's position first.
 */
#include "ui/pages/PageHits.h"

namespace orbo {
namespace {

constexpr int MAIN_LAST = 149;
constexpr int ADVANCED_LAST = 37;
constexpr int COLOUR_LAST = 17;
// With the steady lighting modes (2 and up) the speed controls 12..17 are not offered.
constexpr int COLOUR_LAST_WITHOUT_SPEED = 11;
constexpr int LAST_SLOT_BOX = 26;
constexpr int FIRST_SLOT_BOX = 20;
constexpr int LAST_MACRO_BUTTON = 7;
constexpr int LAST_COLOUR_CONTROL = 16;

// Storing the value as it is reported makes each change count once: a second call with the same id
// returns false.
bool takeChange(int32_t hot, int32_t& last) {
    if (hot == last)
        return false;
    last = hot;
    return true;
}

std::vector<HotLayer> takeChanges(PageState& state) {
    std::vector<HotLayer> changed;
    if (takeChange(state.mainHotId, state.lastMainHotId))
        changed.push_back(HotLayer::Main);
    if (takeChange(state.colourHotId, state.lastColourHotId))
        changed.push_back(HotLayer::Colour);
    if (takeChange(state.advHotId, state.lastAdvHotId))
        changed.push_back(HotLayer::Advanced);
    return changed;
}

} // namespace

std::vector<HotLayer> trackPointer(PageState& state, Point point, const Skin& skin, int ledMode) {
    const bool onMain = state.currentPage == SkinPage::Main;
    // Off the main page the test stops at entry 19, so the main page's own entries cannot become
    // hot beneath another page's controls.
    state.mainHotId = hitTest(point, skin.mainLayout, onMain ? MAIN_LAST : COMMON_LAST);
    state.colourHotId =
        hitTest(point, skin.colourLayout, ledMode < 2 ? COLOUR_LAST : COLOUR_LAST_WITHOUT_SPEED);
    state.advHotId = hitTest(point, skin.advancedLayout, ADVANCED_LAST);
    return takeChanges(state);
}

std::vector<HotLayer> leavePointer(PageState& state) {
    state.mainHotId = NO_HIT;
    state.colourHotId = NO_HIT;
    state.advHotId = NO_HIT;
    return takeChanges(state);
}

PressAction pressAction(const PageState& state) {
    const int main = state.mainHotId;
    switch (state.currentPage.load()) {
    case SkinPage::Main:
        if (main == TAB_ADVANCED)
            return {PressAction::EnterPage, 0, SkinPage::Advanced};
        if (main == TAB_COLOUR)
            return {PressAction::EnterPage, 0, SkinPage::Colour};
        // Entry 23, for example, opens the picker of slot 3.
        if (main >= FIRST_SLOT_BOX && main <= LAST_SLOT_BOX)
            return {PressAction::OpenPicker, main - FIRST_SLOT_BOX};
        if (main > LAST_SLOT_BOX && main != NO_HIT)
            return {PressAction::MainSettings, main};
        if (main == NO_HIT)
            return {PressAction::MoveWindow};
        // Common controls other than the two tabs end here, the current page's own tab among them.
        return {};
    case SkinPage::Advanced:
        if (main == TAB_MAIN)
            return {PressAction::EnterPage, 0, SkinPage::Main};
        if (main == TAB_COLOUR)
            return {PressAction::EnterPage, 0, SkinPage::Colour};
        // The range tests on this page do not exclude NO_HIT, so they rely on its value being
        // above ADVANCED_LAST.
        if (state.advHotId <= LAST_MACRO_BUTTON)
            return {PressAction::MacroButton, state.advHotId};
        if (state.advHotId <= ADVANCED_LAST)
            return {PressAction::AdvancedSettings, state.advHotId};
        if (main == NO_HIT)
            return {PressAction::MoveWindow};
        return {};
    case SkinPage::Colour:
        if (main == TAB_MAIN)
            return {PressAction::EnterPage, 0, SkinPage::Main};
        if (main == TAB_ADVANCED)
            return {PressAction::EnterPage, 0, SkinPage::Advanced};
        if (state.colourHotId <= LAST_COLOUR_CONTROL)
            return {PressAction::ColourSettings, state.colourHotId};
        // Entry 17 can be hot yet lies past LAST_COLOUR_CONTROL; testing colourHotId here as well
        // keeps a press on it from moving the window.
        if (state.colourHotId == NO_HIT && main == NO_HIT)
            return {PressAction::MoveWindow};
        return {};
    }
    return {};
}

} // namespace orbo
