/*
 * Finds which control the pointer is on and decides what a left press there does. trackPointer and
 * leavePointer write the three hot ids in PageState and report those that differ from the last
 * ones reported; pressAction reads the ids together with the current page. It is given no point,
 * so the hot ids must be up to date before it is called.
 */
#include "ui/pages/PageHits.h"

#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

using namespace mainEntry;

bool takeChange(int32_t hot, int32_t& last) {
    if (hot == last)
        return false;
    last = hot;
    return true;
}

// Three separate tests, so each last id is brought up to date even when an earlier layer changed
// too.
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
    // Off the main page the search ends at COMMON_LAST, so the main page's own entries cannot
    // become hot where they are not shown.
    state.mainHotId = hitTest(point, skin.mainLayout, onMain ? MAIN_ENTRIES - 1 : COMMON_LAST);
    state.colourHotId = hitTest(point, skin.colourLayout,
                                ledModeHasSpeed(ledMode) ? colourEntry::HOT_LAST
                                                         : colourEntry::HOT_LAST_WITHOUT_SPEED);
    state.advHotId = hitTest(point, skin.advancedLayout, advancedEntry::HOT_LAST);
    return takeChanges(state);
}

std::vector<HotLayer> leavePointer(PageState& state) {
    state.mainHotId = NO_HIT;
    state.colourHotId = NO_HIT;
    state.advHotId = NO_HIT;
    return takeChanges(state);
}

// The < and <= tests below count on NO_HIT being greater than any entry id; a smaller value would
// pass for a macro button or a colour entry. Tabs are tested first, so they win over the page's
// entries.
PressAction pressAction(const PageState& state) {
    const int main = state.mainHotId;
    switch (state.currentPage.load()) {
    case SkinPage::Main:
        if (main == TAB_ADVANCED)
            return {PressAction::EnterPage, 0, SkinPage::Advanced};
        if (main == TAB_COLOUR)
            return {PressAction::EnterPage, 0, SkinPage::Colour};
        if (main >= SLOT_BOX_FIRST && main <= SLOT_BOX_LAST)
            return {PressAction::OpenPicker, main - SLOT_BOX_FIRST};
        if (main > SLOT_BOX_LAST && main != NO_HIT)
            return {PressAction::MainSettings, main};
        if (main == NO_HIT)
            return {PressAction::MoveWindow};
        return {};
    case SkinPage::Advanced:
        if (main == TAB_MAIN)
            return {PressAction::EnterPage, 0, SkinPage::Main};
        if (main == TAB_COLOUR)
            return {PressAction::EnterPage, 0, SkinPage::Colour};
        if (state.advHotId < MACRO_BUTTONS)
            return {PressAction::MacroButton, state.advHotId};
        if (state.advHotId <= advancedEntry::HOT_LAST)
            return {PressAction::AdvancedSettings, state.advHotId};
        if (main == NO_HIT)
            return {PressAction::MoveWindow};
        return {};
    case SkinPage::Colour:
        if (main == TAB_MAIN)
            return {PressAction::EnterPage, 0, SkinPage::Main};
        if (main == TAB_ADVANCED)
            return {PressAction::EnterPage, 0, SkinPage::Advanced};
        if (state.colourHotId <= colourEntry::CONTROL_LAST)
            return {PressAction::ColourSettings, state.colourHotId};
        // A hot colour entry above CONTROL_LAST starts nothing, neither a setting nor a window
        // move.
        if (state.colourHotId == NO_HIT && main == NO_HIT)
            return {PressAction::MoveWindow};
        return {};
    }
    return {};
}

} // namespace orbo
