/*
 * Sorts a pressed entry into colour, mode or speed by its range and passes the zero-based value on
 * to the profile's editing functions.
 */
#include "config/ColourPage.h"

#include "config/ProfileEditing.h"
#include "ui/skin/ColourEntries.h"

namespace orbo {

void onColourPageClick(Profile& profile, int id) {
    using namespace colourEntry;
    if (id >= COLOUR_FIRST && id < COLOUR_FIRST + kCycleColours)
        toggleCycleColour(profile, id - COLOUR_FIRST);
    else if (id >= MODE_FIRST && id <= mode(kMaxLedMode))
        setLedMode(profile, id - MODE_FIRST);
    else if (id >= speed(kMaxLedCycleTime) && id <= SPEED_LAST)
        setLedCycleTime(profile, SPEED_LAST - id);
}

} // namespace orbo
