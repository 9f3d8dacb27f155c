/*
 * Repairs a loaded profile in place, field by field. Independent numbers are clamped, while the
 * buttons, the DPI levels and the cycle colours are also checked as sets, after their single
 * values where these need it. A profile that already keeps the rules comes out unchanged.
 */
#include "config/ProfileSanitiser.h"

#include <algorithm>

namespace orbo {

namespace {

template <class T> void clampField(SharedWord<T>& field, int last) {
    field = static_cast<T>(std::clamp<int>(field, 0, last));
}

void sanitiseButtons(Profile& profile) {
    bool primary = false;
    for (auto& code : profile.buttonFunction) {
        if (code < 0 || code >= kButtonFunctionCount)
            code = 0;
        // Tested after the replacement above, so a code just reset to 0 cannot count as the
        // primary click.
        primary = primary || code == kPrimaryClick;
    }
    if (!primary)
        profile.buttonFunction[0] = kPrimaryClick;
}

void sanitiseDpiLevels(Profile& profile) {
    for (int level = 0; level < kDpiLevels; ++level) {
        clampField(profile.dpiStep[level], kDpiSteps - 1);
        clampField(profile.dpiColour[level].r, kMaxColourValue);
        clampField(profile.dpiColour[level].g, kMaxColourValue);
        clampField(profile.dpiColour[level].b, kMaxColourValue);
    }
    int active = profile.dpiLevel;
    if (active < 0 || active >= kDpiLevels)
        active = 0;
    // Starts at the active level itself: with 3 active and only 1 enabled it goes through 4, 5 and
    // 0 to 1. With none enabled, six steps lead back to the start, which the next line enables.
    for (int tries = 0; tries < kDpiLevels && !profile.dpiLevelEnabled[active]; ++tries)
        active = (active + 1) % kDpiLevels;
    profile.dpiLevelEnabled[active] = true;
    profile.dpiLevel = active;
}

} // namespace

void sanitiseLoadedProfile(Profile& profile) {
    sanitiseButtons(profile);
    sanitiseDpiLevels(profile);
    // Not clamped, because that would turn an unknown mode into mode 3.
    if (profile.ledMode > kMaxLedMode)
        profile.ledMode = 1;
    clampField(profile.ledCycleTime, kMaxLedCycleTime);
    if (cycleColourMask(profile) == 0)
        setCycleColourMask(profile, 0x7F);
    clampField(profile.pointerSpeed, kMaxSystemSpeed);
    clampField(profile.wheelSpeed, kMaxSystemSpeed);
    clampField(profile.usbSpeed, kMaxUsbSpeed);
    clampField(profile.fireInterval, kMaxFireInterval);
}

} // namespace orbo
