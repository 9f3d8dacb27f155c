/*
 * Turns the number of a clicked layout entry into one edit of the profile: the ranges are tested
 * in turn, and the offset from a range's first entry becomes the level, step or speed to set. The
 * ranges of one page do not overlap, so the order of the tests does not matter. The two pages
 * reuse numbers (32 is a wheel state on one and minus on the other), so each needs its own
 * handler.
 */
#include "config/SettingsControls.h"

#include "config/ProfileEditing.h"
#include "platform/Dialogs.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

bool within(int id, int first, int count) {
    return id >= first && id < first + count;
}

// The dialog opens at black whatever the level's colour: the chooser has no notion of the
// inverted 4-bit form.
void chooseLevelColour(Profile& profile, Dialogs& dialogs, int level) {
    // A chooser that returns no colour leaves the level as it was.
    if (const auto chosen = dialogs.chooseColour({0, 0, 0}))
        setDpiColourFromRgb(profile, level, chosen->r, chosen->g, chosen->b);
}

} // namespace

void onMainPageSettingsClick(Profile& profile, Dialogs& dialogs, int id) {
    using namespace mainEntry;
    // For a step cell, 95 - 66 = 29 gives level 29 / 12 = 2 and step 29 % 12 = 5.
    if (within(id, WHEEL_FIRST, 2))
        setWheelStatus(profile, id - WHEEL_FIRST);
    else if (within(id, SWATCH_FIRST, kDpiLevels))
        chooseLevelColour(profile, dialogs, id - SWATCH_FIRST);
    else if (within(id, ENABLE_FIRST, kDpiLevels))
        toggleDpiLevel(profile, id - ENABLE_FIRST);
    else if (within(id, MARKER_FIRST, kDpiLevels))
        selectDpiLevel(profile, id - MARKER_FIRST);
    else if (within(id, STEP_FIRST, kDpiLevels * kDpiSteps))
        setDpiStep(profile, (id - STEP_FIRST) / kDpiSteps, (id - STEP_FIRST) % kDpiSteps);
}

void onAdvancedPageSettingsClick(Profile& profile, const Skin& skin, int id, int clickX) {
    using namespace advancedEntry;
    // Speeds count from 0, hence the + 1: without it entry 17, speed 9, would do nothing.
    if (within(id, POINTER_FIRST, kMaxSystemSpeed + 1)) {
        setPointerSpeed(profile, id - POINTER_FIRST);
    } else if (within(id, WHEEL_SPEED_FIRST, kMaxSystemSpeed + 1)) {
        setWheelSpeed(profile, id - WHEEL_SPEED_FIRST);
    } else if (id == SLIDER) {
        const LayoutEntry& slider = skin.advancedLayout[SLIDER];
        setFireIntervalFromSlider(profile, clickX, slider.x, slider.width);
    } else if (id == PLUS) {
        stepFireInterval(profile, +1);
    } else if (id == MINUS) {
        stepFireInterval(profile, -1);
    } else if (within(id, USB_FIRST, kMaxUsbSpeed + 1)) {
        setUsbSpeed(profile, id - USB_FIRST);
    }
}

} // namespace orbo
