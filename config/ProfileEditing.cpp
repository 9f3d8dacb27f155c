/*
 * Applies single edits to a profile, each checking its arguments before it writes. Most edits are
 * a range check and one store; those on buttons, DPI levels and cycle colours also look at the
 * neighbouring entries, because one change there can break a rule about the whole set. They repair
 * the set or refuse the change before returning, so callers need no follow-up call.
 */
#include "config/ProfileEditing.h"

#include "device/ButtonFunctions.h"

#include <algorithm>

namespace orbo {

namespace {

// Both ends are included, so callers pass the last valid index, not the count.
bool inRange(int value, int last) {
    return value >= 0 && value <= last;
}

} // namespace

void assignButtonFunction(Profile& profile, int slot, std::int32_t code) {
    if (!inRange(slot, kButtonSlots - 1) || !inRange(code, kButtonFunctionCount - 1))
        return;
    profile.buttonFunction[slot] = code;
    // The edit is stored first and the slots are searched afterwards, so the search sees the new
    // state, including an edit that itself assigns the primary click.
    for (int i = kButtonSlots - 1; i >= 0; --i)
        if (profile.buttonFunction[i] == kPrimaryClick)
            return;
    // Never leave the mouse without a primary click; the repair never moves it below the edit.
    const int repaired = slot == kButtonSlots - 1 ? slot : slot + 1;
    // This overwrites whatever that slot held. If slot 0 had the only primary click and gets code
    // 2, slot 1 becomes the primary click; in the last slot the edit itself is replaced, so the
    // assignment has no effect.
    profile.buttonFunction[repaired] = kPrimaryClick;
}

// Must run once per deletion, since each run shifts the later codes again. With `deleted` 2, a
// button at firstUserMacroFunction + 3 moves to + 2, and one at + 2 takes its function from
// `reset`. Codes above lastUserMacroFunction are not user macros and stay.
void followDeletedMacro(Profile& profile, int deleted, const Profile& reset) {
    const std::int32_t deletedCode = firstUserMacroFunction + deleted;
    for (int slot = 0; slot < kButtonSlots; ++slot) {
        const std::int32_t code = profile.buttonFunction[slot];
        if (code == deletedCode)
            profile.buttonFunction[slot] = reset.buttonFunction[slot].load();
        else if (code > deletedCode && code <= lastUserMacroFunction)
            profile.buttonFunction[slot] = code - 1;
    }
}

// Looks only at the other slots and relies on the invariant: if none of them holds the primary
// click, this slot must.
bool isOnlyPrimaryClick(const Profile& profile, int slot) {
    for (int i = 0; i < kButtonSlots; ++i)
        if (i != slot && profile.buttonFunction[i] == kPrimaryClick)
            return false;
    return true;
}

void toggleDpiLevel(Profile& profile, int level) {
    if (!inRange(level, kDpiLevels - 1))
        return;
    if (!profile.dpiLevelEnabled[level]) {
        profile.dpiLevelEnabled[level] = true;
        return;
    }
    // Switched off before the search, so that the search cannot settle on this level when it wraps
    // round to it.
    profile.dpiLevelEnabled[level] = false;
    // Another level is active and therefore enabled, so at least one enabled level remains.
    if (profile.dpiLevel != level)
        return;
    int active = level;
    // Takes the next enabled level upwards, wrapping at the end: switching off active level 4 with
    // only 0 and 1 also enabled tries 5, then settles on 0.
    for (int tries = 0; tries < kDpiLevels; ++tries) {
        active = (active + 1) % kDpiLevels;
        if (profile.dpiLevelEnabled[active]) {
            profile.dpiLevel = active;
            return;
        }
    }
    // It was the only enabled level: it stays enabled and active.
    profile.dpiLevel = level;
    profile.dpiLevelEnabled[level] = true;
}

// A disabled level is refused, because the active level has to be an enabled one.
void selectDpiLevel(Profile& profile, int level) {
    if (inRange(level, kDpiLevels - 1) && profile.dpiLevelEnabled[level])
        profile.dpiLevel = level;
}

void setDpiStep(Profile& profile, int level, int step) {
    if (inRange(level, kDpiLevels - 1) && inRange(step, kDpiSteps - 1))
        profile.dpiStep[level] = static_cast<std::uint8_t>(step);
}

void setDpiColourFromRgb(Profile& profile, int level, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue) {
    if (!inRange(level, kDpiLevels - 1))
        return;
    // The LED takes inverted 4-bit intensities; dpiSwatch shows what that keeps of the choice.
    profile.dpiColour[level].r = (255 - red) / 16;
    // Integer division maps 255 to 0, 200 to 3 and 0 to 15, so the result always fits the 4-bit
    // range.
    profile.dpiColour[level].g = (255 - green) / 16;
    profile.dpiColour[level].b = (255 - blue) / 16;
}

void setWheelStatus(Profile& profile, int status) {
    if (inRange(status, 1))
        profile.wheelStatus = status;
}

void setPointerSpeed(Profile& profile, int speed) {
    if (inRange(speed, kMaxSystemSpeed))
        profile.pointerSpeed = static_cast<std::uint8_t>(speed);
}

void setWheelSpeed(Profile& profile, int speed) {
    if (inRange(speed, kMaxSystemSpeed))
        profile.wheelSpeed = static_cast<std::uint8_t>(speed);
}

void setUsbSpeed(Profile& profile, int speed) {
    if (inRange(speed, kMaxUsbSpeed))
        profile.usbSpeed = static_cast<std::uint8_t>(speed);
}

// Rounds down, and the last pixel lies one short of the width: at width 150, offset 75 gives 150
// ms and offset 149 gives 298. The full 300 ms is reached only by stepping. The width check also
// prevents a division by zero.
void setFireIntervalFromSlider(Profile& profile, int clickX, int sliderX, int sliderWidth) {
    const int offset = clickX - sliderX;
    if (sliderWidth <= 0 || !inRange(offset, sliderWidth - 1))
        return;
    profile.fireInterval = offset * kMaxFireInterval / sliderWidth;
}

void stepFireInterval(Profile& profile, int step) {
    profile.fireInterval = std::clamp(profile.fireInterval + step, 0, kMaxFireInterval);
}

void toggleCycleColour(Profile& profile, int colour) {
    if (!inRange(colour, kCycleColours - 1))
        return;
    if (!profile.cycleColourEnabled[colour]) {
        profile.cycleColourEnabled[colour] = true;
        return;
    }
    // The colour being switched off is still counted here, so two are needed for one to remain;
    // the last enabled colour ignores the click.
    const auto enabled = std::count(profile.cycleColourEnabled.begin(),
                                    profile.cycleColourEnabled.end(), SharedWord<bool>(true));
    if (enabled >= 2)
        profile.cycleColourEnabled[colour] = false;
}

void setLedMode(Profile& profile, int mode) {
    if (inRange(mode, kMaxLedMode))
        profile.ledMode = static_cast<std::uint8_t>(mode);
}

void setLedCycleTime(Profile& profile, int time) {
    if (inRange(time, kMaxLedCycleTime))
        profile.ledCycleTime = static_cast<std::uint8_t>(time);
}

} // namespace orbo
