#pragma once
// The one process-wide state record. The application creates it and hands it to its parts; tests
// make their own. Worker threads read it directly, so members they share say how they are guarded.

#include "app/Paths.h"
#include "device/DeviceLink.h"
#include "macros/EventList.h"
#include "macros/MacroSet.h"

namespace orbo {

struct AppState {
    Paths paths;
    DeviceLink deviceLink;

    // Guarded by their own locks: the player and the input listener read them on their threads.
    MacroSet macroSet;
    ConstantMacros constantMacros;
    EventListCounters eventListCounters; // UI thread only
};

} // namespace orbo
