#pragma once
// The one process-wide state record. The application creates it and hands it to its parts; tests
// make their own. Worker threads read it directly, so members they share say how they are guarded.

#include "app/Paths.h"
#include "device/DeviceLink.h"

namespace orbo {

struct AppState {
    Paths paths;
    DeviceLink deviceLink;
};

} // namespace orbo
