#pragma once
// The pointer speed on the 1..20 scale a profile asks for, as the Linux desktops take it: an
// acceleration speed from -1 (slowest) to 1 (fastest), 0 being the pointer's own speed (GSettings'
// org.gnome.desktop.peripherals.mouse "speed", libinput's "Accel Speed").
//
// 10, the middle of the scale and the speed a pointer has untouched, is 0; from there each step
// down is 1/9 and each step up 1/10, so that both ends of the scale reach the ends of the range:
//
//   scale  1     2      4      6      8      10  12   14   16   18   20
//   accel  -1    -0.889 -0.667 -0.444 -0.222 0   0.2  0.4  0.6  0.8  1
//
// Values outside 1..20 count as the nearest end. Reading back rounds to the nearest step.

#include <string>

namespace orbo {

double accelSpeedOf(int pointerSpeed);
int pointerSpeedOf(double accelSpeed);

// The value as decimal text with a point, whatever the locale, as settings tools expect it.
std::string accelSpeedText(double accelSpeed);

} // namespace orbo
