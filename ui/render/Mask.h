#pragma once
// Window shapes from mask images: dark pixels are window, light pixels are holes.

#include "platform/Images.h"
#include "ui/render/Region.h"

namespace orbo {

// A pixel with red, green or blue at or below this value belongs to the window. JPEG shifts
// colours a little, so masks are drawn in black and white, well away from it.
inline constexpr int LIGHT_THRESHOLD = 100;

Region maskToRegion(const Image& mask);

// Whether the mask shapes a window at all: one without a dark pixel would make a window nobody
// can see, so it counts as no mask.
bool hasWindowPixel(const Image& mask);

} // namespace orbo
